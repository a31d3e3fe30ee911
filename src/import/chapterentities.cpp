#include "import/chapterentities.h"

#include "ai/aiclient.h"
#include "ai/aisettingsstore.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace tessaly {

namespace {

// A whole book takes seconds to go through, so the rules run off the interface thread; done runs
// on the receiver's thread, and not at all once the receiver is gone.
void detectLocally(const QString &text, QObject *receiver, std::function<void(const DetectionResult &)> done)
{
    auto *watcher = new QFutureWatcher<DetectionResult>(receiver);
    QObject::connect(watcher, &QFutureWatcher<DetectionResult>::finished, receiver,
                     [watcher, done = std::move(done)] {
                         watcher->deleteLater();
                         done(watcher->result());
                     });
    watcher->setFuture(QtConcurrent::run(&detectEntitiesLocally, text));
}

} // namespace

void detectChapterEntities(AiClient &client, AiSettingsStore &settings, const QString &text,
                           const std::optional<QString> &bookId, QObject *receiver,
                           std::function<void(const DetectionResult &)> done)
{
    if (!settings.getAiAvailability().ready) {
        detectLocally(text, receiver, std::move(done));
        return;
    }
    AiCallContext context;
    context.bookId = bookId;
    client.callAi(text.left(kDetectionPromptLimit), entityDetectionSystemPrompt(), context, receiver,
                  [text, receiver, done](const AiCallOutcome &outcome) {
                      std::optional<DetectionResult> result;
                      if (outcome.ok())
                          result = parseDetectionReply(outcome.result->text);
                      if (result)
                          done(*result);
                      else
                          detectLocally(text, receiver, done);
                  });
}

} // namespace tessaly
