#include "import/pdftext.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include <QStringList>

#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace tessaly {

namespace {

// The reader reports every flaw of a damaged file on standard error; the caller learns of a
// failure from the result instead.
void silenceReader()
{
    static std::once_flag once;
    std::call_once(once,
                   [] { poppler::set_debug_error_function([](const std::string &, void *) {}, nullptr); });
}

// The page's text items in reading order, one space between them, gathered as UTF-8 and decoded
// once per page rather than once per item.
QString pageText(const poppler::page &page)
{
    std::string text;
    bool first = true;
    for (const poppler::text_box &box : page.text_list()) {
        const poppler::byte_array item = box.text().to_utf8();
        if (!std::exchange(first, false))
            text += ' ';
        text.append(item.begin(), item.end());
    }
    return QString::fromStdString(text);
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
