/*
 * Compresses written bytes with zlib and passes the result on to the target device. writeData()
 * and finish() both set the zlib input and let deflateInto() drain the output; finish() also asks
 * for the end of the stream and bars later writes. The target must stay writable until finish()
 * has run.
 */
#include "export/gzipwriter.h"

#include <zlib.h>

#include <array>

namespace tessaly {

struct GzipWriter::Stream
{
    z_stream z{};
    bool ready = false;
};

GzipWriter::GzipWriter(QIODevice &target, QObject *parent)
    : QIODevice(parent)
    , m_target(target)
    , m_stream(std::make_unique<Stream>())
{
    // 15 window bits plus 16: a gzip header and trailer instead of zlib's.
    m_stream->ready = deflateInit2(&m_stream->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8,
                                   Z_DEFAULT_STRATEGY) == Z_OK;
    if (m_stream->ready)
        QIODevice::open(QIODevice::WriteOnly);
}

GzipWriter::~GzipWriter()
{
    if (m_stream->ready)
        deflateEnd(&m_stream->z);
}

bool GzipWriter::deflateInto(int flush)
{
    std::array<char, 64 * 1024> buffer;
    int rc = Z_OK;
    // A full buffer means zlib may hold more, so 150 KiB of output takes two full rounds and one
    // of 22 KiB. With Z_FINISH the rounds go on until zlib reports the end.
    do {
        m_stream->z.next_out = reinterpret_cast<Bytef *>(buffer.data());
        m_stream->z.avail_out = uInt(buffer.size());
        rc = deflate(&m_stream->z, flush);
        // Z_BUF_ERROR is not a failure here: it comes back when the round before filled the buffer
        // exactly and nothing was left.
        if (rc == Z_STREAM_ERROR)
            return false;
        const qint64 produced = qint64(buffer.size() - m_stream->z.avail_out);
        if (produced > 0 && m_target.write(buffer.data(), produced) != produced)
            return false;
    } while (m_stream->z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    return true;
}

qint64 GzipWriter::writeData(const char *data, qint64 size)
{
    if (!m_stream->ready || m_finished)
        return -1;
    qint64 done = 0;
    while (done < size) {
        // zlib counts its input in a uInt, so a write of 3 GiB goes through in three chunks.
        const uInt chunk = uInt(std::min<qint64>(size - done, 1 << 30));
        m_stream->z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data + done));
        m_stream->z.avail_in = chunk;
        if (!deflateInto(Z_NO_FLUSH))
            return -1;
        done += chunk;
    }
    return size;
}

qint64 GzipWriter::readData(char *, qint64)
{
    return -1;
}

bool GzipWriter::finish()
{
    if (m_finished)
        return true;
    m_finished = true;
    m_stream->z.next_in = nullptr;
    m_stream->z.avail_in = 0;
    return m_stream->ready && deflateInto(Z_FINISH);
}

void GzipWriter::close()
{
    finish();
    QIODevice::close();
}

} // namespace tessaly
