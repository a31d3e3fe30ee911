// The plain text of a chapter's stored HTML (the input, as text).
// Invariant: the one-pass walk gives exactly what the patterns applied in turn give.
#include "fuzzsupport.h"
#include "writing/wordcount.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QString html = fuzz::textOf(data, size);
    FUZZ_CHECK(decodeChapterHtml(html) == decodeChapterHtmlByPatterns(html));
    return 0;
}
