// The DOCX import reader: the input is a whole file (first byte even) or, to reach the body
// reader quickly, the body XML that a well-formed archive then carries (first byte odd).
// Invariant: the text is never longer than the unpacked body, so the size limit on the body
// bounds what an import holds; a body over the limit gives no text at all.
#include "fuzzsupport.h"
#include "import/docxtext.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>

using namespace tessaly;

namespace {

constexpr qint64 kBodyLimit = 1024 * 1024;

QByteArray archiveWithBody(const QByteArray &body)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    FUZZ_CHECK(zip.open(QuaZip::mdCreate));
    QuaZipFile entry(&zip);
    FUZZ_CHECK(entry.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("word/document.xml"))));
    FUZZ_CHECK(entry.write(body) == body.size());
    entry.close();
    zip.close();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > 512 * 1024)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if ((data[0] & 1) == 0) {
        const std::optional<QString> text = extractDocxText(input, kBodyLimit);
        if (text)
            FUZZ_CHECK(text->size() <= kBodyLimit);
        return 0;
    }
    const QByteArray archive = archiveWithBody(input);
    if (const std::optional<QString> text = extractDocxText(archive, kBodyLimit))
        FUZZ_CHECK(text->size() <= input.size());
    FUZZ_CHECK(!extractDocxText(archive, input.size() - 1));
    return 0;
}
