// The PDF import reader over any bytes.
// Invariant: the reader keeps nothing from one file to the next, so reading the same bytes twice
// gives the same text (or refuses both times).
#include "fuzzsupport.h"
#include "import/pdftext.h"

using namespace tessaly;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QString> first = extractPdfText(bytes);
    FUZZ_CHECK(extractPdfText(bytes) == first);
    return 0;
}
