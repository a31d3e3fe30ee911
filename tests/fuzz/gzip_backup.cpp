// Reading a gzip backup file (the input) as the restore reads it.
// Invariants: a stream that reads to its end gives back, compressed again and read, the same
// bytes; a damaged or cut-short stream ends in a read error, never in silently short text.
#include "export/gzipreader.h"
#include "export/gzipwriter.h"
#include "fuzzsupport.h"

#include <QBuffer>

using namespace tessaly;

namespace {

// The whole decompressed text; nothing when the stream is damaged or cut short.
std::optional<QByteArray> readAll(const QByteArray &compressed)
{
    QBuffer source;
    source.setData(compressed);
    source.open(QIODevice::ReadOnly);
    GzipReader reader(source);
    QByteArray text;
    char block[4096];
    for (qint64 read; (read = reader.read(block, sizeof block)) != 0;) {
        if (read < 0)
            return std::nullopt;
        text.append(block, read);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const std::optional<QByteArray> text =
        readAll(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!text)
        return 0;
    QBuffer again;
    again.open(QIODevice::WriteOnly);
    {
        GzipWriter writer(again);
        FUZZ_CHECK(writer.write(*text) == text->size());
        FUZZ_CHECK(writer.finish());
    }
    FUZZ_CHECK(readAll(again.data()) == text);
    return 0;
}
