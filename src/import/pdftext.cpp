#include "import/pdftext.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include <QRegularExpression>
#include <QStringList>

#include <limits>
#include <memory>
#include <mutex>

namespace tessaly {

namespace {

QString fromUstring(const poppler::ustring &text)
{
    const poppler::byte_array utf8 = text.to_utf8();
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The reader reports every flaw of a damaged file on standard error; the caller learns of a
// failure from the result instead.
void silenceReader()
{
    static std::once_flag once;
    std::call_once(once,
                   [] { poppler::set_debug_error_function([](const std::string &, void *) {}, nullptr); });
}

// The page's words in reading order, one space between them: the reader lays them out in lines,
// and every break between lines becomes a single space. Asking for the page's text at once costs
// far less than building a box for every word.
QString pageText(const poppler::page &page)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[ \\t]*[\\r\\n\\f][ \\t\\r\\n\\f]*"));
    QString text = fromUstring(page.text(poppler::rectf(), poppler::page::non_raw_non_physical_layout));
    text.replace(lineBreaks, QStringLiteral(" "));
    if (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    if (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    return text;
}

} // namespace

std::optional<QString> extractPdfText(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<int>::max())
        return std::nullopt;
    silenceReader();
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(bytes.constData(), static_cast<int>(bytes.size())));
    if (!document || document->is_locked())
        return std::nullopt;
    QStringList pages;
    const int count = document->pages();
    for (int index = 0; index < count; ++index) {
        const std::unique_ptr<poppler::page> page(document->create_page(index));
        pages.append(page ? pageText(*page) : QString());
    }
    return pages.join(QStringLiteral("\n\n"));
}

} // namespace tessaly
