#include "ai/aicheckrunner.h"

#include "ai/aiclient.h"
#include "app/i18n.h"
#include "store/backgroundconnection.h"
#include "store/database.h"

#include <QFuture>

namespace tessaly {

namespace {

using Request = std::optional<AiCheckRequest>;

} // namespace

AiCheckRunner::AiCheckRunner(Database &db, AiClient &client, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_client(client)
{}

// Waits for a request still being built; an answer still on its way is dropped with the runner.
AiCheckRunner::~AiCheckRunner() = default;

bool AiCheckRunner::run(const AiCheck &check, const AiCheckSubject &subject, const QString &language)
{
    if (m_running)
        return false;
    m_check = check;
    m_subject = subject;
    m_running = true;
    Q_EMIT runningChanged(true);
    // A workspace without a file (tests in memory) is read here; a book's whole library can take
    // long enough to be felt, so a file is read on a connection of its own.
    if (m_db.path().isEmpty()) {
        QMetaObject::invokeMethod(
            this, [this, request = check.request(m_db, subject, language)] { send(request); },
            Qt::QueuedConnection);
        return true;
    }
    if (!m_reader)
        m_reader = std::make_unique<BackgroundConnection>(m_db.path(), BackgroundConnection::Access::Read);
    m_reader
        ->run<Request>(
            [build = check.request, subject, language](Database &db) { return build(db, subject, language); })
        .then(this, [this](const Request &request) {
            // A request built before then() was attached would be taken in at once, inside run().
            QMetaObject::invokeMethod(
                this, [this, request] { send(request); }, Qt::QueuedConnection);
        });
    return true;
}

void AiCheckRunner::send(const std::optional<AiCheckRequest> &request)
{
    if (!request) {
        end();
        Q_EMIT failed(translate(QStringLiteral("aiReport.subjectGone")));
        return;
    }
    m_client.callAi(request->prompt, request->systemPrompt, {}, this, [this](const AiCallOutcome &outcome) {
        if (!outcome.ok()) {
            end();
            Q_EMIT failed(outcome.error);
            return;
        }
        const AiCheckStored stored = storeAiCheckAnswer(m_db, m_check, m_subject, *outcome.result);
        end();
        Q_EMIT finished(stored);
    });
}

void AiCheckRunner::end()
{
    m_running = false;
    Q_EMIT runningChanged(false);
}

} // namespace tessaly
