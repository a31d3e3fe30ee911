#pragma once

#include <QIODevice>

#include <memory>

namespace tessaly {

// Reads a gzip stream from another device, decompressed as it goes. A damaged or cut-short
// stream ends in a read error (-1), never in silently short text.
class GzipReader final : public QIODevice
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GzipReader)

public:
    explicit GzipReader(QIODevice &source, QObject *parent = nullptr);
    ~GzipReader() override;

    bool isSequential() const override { return true; }
    bool atEnd() const override;

    // Whether a device starts like gzip; reads without consuming.
    static bool looksLikeGzip(QIODevice &device);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    struct Stream;
    QIODevice &m_source;
    std::unique_ptr<Stream> m_stream;
};

} // namespace tessaly
