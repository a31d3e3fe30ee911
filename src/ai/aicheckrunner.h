#pragma once

#include "ai/aicheck.h"
#include "store/record.h"
#include "store/storeresult.h"

#include <QObject>
#include <QString>

#include <memory>

namespace tessaly {

class AiClient;
class BackgroundConnection;
class Database;

// Runs AI checks one at a time without holding up the interface thread: the request is built on
// a connection of its own, the call goes out through the AI client, and the answer is stored the
// moment it arrives, whether or not its view is still shown. Results come back as signals; the
// runner shows nothing.
class AiCheckRunner final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AiCheckRunner)

public:
    AiCheckRunner(Database &db, AiClient &client, QObject *parent = nullptr);
    ~AiCheckRunner() override;

    bool isRunning() const { return m_running; }
    // The kind of the check running; empty while none runs.
    QString runningKind() const { return m_running ? m_check.kind : QString(); }
    // Starts a run with the prompts of the language; false (nothing started) while one runs.
    bool run(const AiCheck &check, const AiCheckSubject &subject, const QString &language);

Q_SIGNALS:
    void runningChanged(bool running);
    // The answer arrived; stored.result says whether it was stored (the report holds the answer
    // either way, so a failed write loses nothing the author can still see).
    void finished(const tessaly::AiCheckStored &stored);
    // No answer: AI is off, a key is missing, the network or the provider failed, or the subject
    // is gone. Nothing was stored.
    void failed(const QString &message);

private:
    void send(const std::optional<AiCheckRequest> &request);
    void end();

    Database &m_db;
    AiClient &m_client;
    std::unique_ptr<BackgroundConnection> m_reader;
    AiCheck m_check;
    AiCheckSubject m_subject;
    bool m_running = false;
};

} // namespace tessaly
