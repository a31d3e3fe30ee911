#pragma once

#include "import/entitydetection.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace tessaly {

class AiClient;
class AiSettingsStore;
class BackgroundConnection;
class Database;

// The names recurring in a whole book, found without holding up the window: the book's chapters
// are read on a connection of its own, the AI is asked when it is ready (the first 120,000
// characters), and otherwise — or when the call fails or its reply cannot be read — the rules go
// through the text on that connection's thread, without a message. Progress comes as it goes;
// cancel() stops the work at its next step and nothing of it is delivered.
class BookDetection final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookDetection)

public:
    BookDetection(Database &db, AiClient &client, AiSettingsStore &settings, QObject *parent = nullptr);
    ~BookDetection() override;

    // Starts over the book's chapters, cancelling a detection still running. An unsaved database
    // (no file) is read here and now.
    void start(const QString &bookId);
    void cancel();
    bool isRunning() const { return m_running; }

    // The book's manuscript text as manuscriptText gives it, read one chapter at a time; nothing
    // once control says stop.
    static std::optional<QString> readManuscript(const Database &db, const QString &bookId,
                                                 const DetectionControl &control);

Q_SIGNALS:
    void progressed(int percent);
    void finished(const tessaly::DetectionResult &result);
    // The chapters hold no text once trimmed.
    void nothingToRead();

private:
    struct Outcome
    {
        bool blank = false;
        std::optional<DetectionResult> result;
        QString text; // the manuscript, for the AI when it is ready
    };

    void take(quint64 generation, const Outcome &outcome);
    void askAi(quint64 generation, const QString &text);
    void detectLocally(quint64 generation, QString text);
    void watch(quint64 generation, QFuture<Outcome> future);

    Database &m_db;
    AiClient &m_client;
    AiSettingsStore &m_settings;
    std::unique_ptr<BackgroundConnection> m_connection; // made at the first detection of a file
    QFuture<Outcome> m_future;
    QString m_bookId;
    quint64 m_generation = 0;
    bool m_running = false;
};

} // namespace tessaly
