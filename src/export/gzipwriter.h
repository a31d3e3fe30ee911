#pragma once

#include <QIODevice>

#include <memory>

namespace tessaly {

// Compresses what is written to it as gzip into another device, as it goes. close() (or
// finish()) writes the end of the stream; until then the output is not a whole gzip file.
class GzipWriter final : public QIODevice
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GzipWriter)

public:
    explicit GzipWriter(QIODevice &target, QObject *parent = nullptr);
    ~GzipWriter() override;

    // Writes the end of the stream; false when the target could not take it.
    bool finish();
    void close() override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool deflateInto(int flush);

    struct Stream;
    QIODevice &m_target;
    std::unique_ptr<Stream> m_stream;
    bool m_finished = false;
};

} // namespace tessaly
