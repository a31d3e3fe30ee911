#include "import/pdftext.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include <QStringList>
#include <QThread>

#include <algorithm>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tessaly {

namespace {

// Flaws the reader reported on this thread. Pages are read on several threads at once.
thread_local int readerFlaws = 0;

// The reader reports every flaw of a damaged file on standard error; they are counted instead,
// so that a page whose text was lost to them is told from a page without text.
void silenceReader()
{
    static std::once_flag once;
    std::call_once(once, [] {
        poppler::set_debug_error_function([](const std::string &, void *) { ++readerFlaws; }, nullptr);
    });
}

bool radicalOrCompatibility(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x2F800 && c <= 0x2FA1F);
}

// PDF fonts often map ideographs to the look-alike Kangxi radicals or compatibility ideographs
// (⾒ for 見), which no search or count takes for the character. Only those blocks are folded:
// the rest of the text (full-width punctuation above all) stays as written.
QString unifiedIdeographs(const QString &text)
{
    const auto folded = [](QChar c) {
        return (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) ||
               (c.unicode() >= 0xF900 && c.unicode() <= 0xFAFF) || c.unicode() == 0xD87E;
    };
    if (std::none_of(text.cbegin(), text.cend(), folded))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : text.at(i).unicode();
        const qsizetype width = QChar::requiresSurrogates(c) ? 2 : 1;
        const QString character = text.mid(i, width);
        result += radicalOrCompatibility(c) ? character.normalized(QString::NormalizationForm_KC) : character;
        i += width;
    }
    return result;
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
    return unifiedIdeographs(QString::fromStdString(text));
}

// A document opened for one thread: poppler's documents are not shared between threads. None when
// it cannot be opened or needs a password.
std::unique_ptr<poppler::document> openDocument(const QByteArray &bytes)
{
    std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(bytes.constData(), static_cast<int>(bytes.size())));
    if (!document || document->is_locked())
        return nullptr;
    return document;
}

// None when a page cannot be made, or came back empty after the reader found flaws in it: its
// text was lost, and an import must not pass that off as a blank page.
std::optional<QStringList> pageTexts(const poppler::document &document, int from, int to)
{
    QStringList pages;
    for (int index = from; index < to; ++index) {
        const int flawsBefore = readerFlaws;
        const std::unique_ptr<poppler::page> page(document.create_page(index));
        if (!page)
            return std::nullopt;
        QString text = pageText(*page);
        if (readerFlaws != flawsBefore && text.trimmed().isEmpty())
            return std::nullopt;
        pages.append(std::move(text));
    }
    return pages;
}

// A long document is read in as many parts as there are cores, up to four, each part at least a
// few dozen pages so opening another copy of the document pays off.
int partCount(int pages)
{
    constexpr int pagesPerPart = 32;
    constexpr int maximumParts = 4;
    return std::clamp(std::min(QThread::idealThreadCount(), pages / pagesPerPart), 1, maximumParts);
}

} // namespace

std::optional<QString> extractPdfText(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<int>::max())
        return std::nullopt;
    silenceReader();
    const std::unique_ptr<poppler::document> document = openDocument(bytes);
    if (!document)
        return std::nullopt;
    const int count = document->pages();
    if (count <= 0)
        return std::nullopt;
    const int parts = partCount(count);
    std::vector<std::future<std::optional<QStringList>>> laterParts;
    for (int part = 1; part < parts; ++part) {
        laterParts.push_back(std::async(
            std::launch::async, [&bytes, from = count * part / parts, to = count * (part + 1) / parts] {
                const std::unique_ptr<poppler::document> own = openDocument(bytes);
                return own ? pageTexts(*own, from, to) : std::nullopt;
            }));
    }
    const std::optional<QStringList> firstPart = pageTexts(*document, 0, count / parts);
    QStringList pages = firstPart.value_or(QStringList());
    bool complete = firstPart.has_value();
    for (std::future<std::optional<QStringList>> &part : laterParts) {
        const std::optional<QStringList> texts = part.get();
        if (texts)
            pages += *texts;
        else
            complete = false;
    }
    if (!complete)
        return std::nullopt;
    return pages.join(QStringLiteral("\n\n"));
}

} // namespace tessaly
