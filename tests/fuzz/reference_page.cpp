// The reference library's reading of a fetched page or saved file: any bytes under any of the
// content types a server may send. Invariants: a read gives a failure code or a source whose
// content is cut at 12,000 characters, its full length kept, its white space tidied.
#include "fuzzsupport.h"
#include "reference/pagefetcher.h"

#include <QUrl>

using namespace tessaly;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::ensureApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > 256 * 1024)
        return 0;
    static const char *const types[] = {
        "text/html", "text/html; charset=gbk", "text/html; charset=big5",  "text/plain; charset=utf-8",
        "",          "application/xhtml+xml",  "text/html; charset=bogus", "image/png"};
    const QString type = QString::fromLatin1(types[data[0] % std::size(types)]);
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const ReferenceRead read =
        PageFetcher::sourceOf(QUrl(QStringLiteral("https://example.org/page")), body, type);
    if (!read.source) {
        FUZZ_CHECK(read.error == QLatin1String("no_content"));
        return 0;
    }
    const QString &content = read.source->content;
    FUZZ_CHECK(!content.isEmpty() && content.size() <= ReferenceSource::maxReferenceContent);
    FUZZ_CHECK(read.source->contentLength >= content.size());
    FUZZ_CHECK(!content.contains(QStringLiteral("\n\n\n")) || type.startsWith(QLatin1String("text/plain")));
    FUZZ_CHECK(!read.source->title.isEmpty());
    return 0;
}
