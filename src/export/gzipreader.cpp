/*
 * Inflates a gzip stream on demand behind QIODevice's read interface. The constructor opens the
 * device only once zlib is set up. Reads pull compressed blocks from the source into a buffer kept
 * with the zlib state, so input left over from one read serves the next. The end counts as reached
 * when zlib sees the stream's own end, not when the source runs dry.
 */
#include "export/gzipreader.h"

#include <zlib.h>

#include <array>

namespace tessaly {

struct GzipReader::Stream
{
    z_stream z{};
    bool ready = false;
    bool ended = false;
    std::array<char, 64 * 1024> input;
};

GzipReader::GzipReader(QIODevice &source, QObject *parent)
    : QIODevice(parent)
    , m_source(source)
    , m_stream(std::make_unique<Stream>())
{
    m_stream->ready = inflateInit2(&m_stream->z, 15 + 16) == Z_OK;
    if (m_stream->ready)
        QIODevice::open(QIODevice::ReadOnly);
}

GzipReader::~GzipReader()
{
    if (m_stream->ready)
        inflateEnd(&m_stream->z);
}

bool GzipReader::looksLikeGzip(QIODevice &device)
{
    const QByteArray start = device.peek(2);
    return start.size() == 2 && quint8(start[0]) == 0x1f && quint8(start[1]) == 0x8b;
}

bool GzipReader::atEnd() const
{
    // QIODevice may still hold inflated bytes in its own buffer after zlib has finished, so both
    // must be done.
    return m_stream->ended && QIODevice::atEnd();
}

qint64 GzipReader::readData(char *data, qint64 maxSize)
{
    if (!m_stream->ready)
        return -1;
    z_stream &z = m_stream->z;
    z.next_out = reinterpret_cast<Bytef *>(data);
    const uInt room = uInt(std::min<qint64>(maxSize, 1 << 30));
    z.avail_out = room;
    while (!m_stream->ended && z.avail_out > 0) {
        if (z.avail_in == 0) {
            const qint64 got = m_source.read(m_stream->input.data(), qint64(m_stream->input.size()));
            if (got <= 0)
                return -1; // the stream stops before its end
            z.next_in = reinterpret_cast<Bytef *>(m_stream->input.data());
            z.avail_in = uInt(got);
        }
        const int rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_STREAM_END)
            m_stream->ended = true;
        else if (rc != Z_OK)
            return -1;
        // Returning early also keeps a later source or data error from discarding bytes already
        // produced.
        if (z.avail_out < room)
            break; // hand over what is there
    }
    return qint64(room - z.avail_out);
}

qint64 GzipReader::writeData(const char *, qint64)
{
    return -1;
}

} // namespace tessaly
