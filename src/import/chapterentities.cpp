/*
 * Chooses between two ways of finding names and hands the outcome to done. With the AI ready, one
 * call goes out and its callback reads the reply; otherwise the local search is queued on
 * receiver's event loop, so done does not run before this function returns.
 */
#include "import/chapterentities.h"

#include "ai/aiclient.h"
#include "ai/aisettingsstore.h"

namespace tessaly {

void detectChapterEntities(AiClient &client, AiSettingsStore &settings, const QString &text,
                           const std::optional<QString> &bookId, QObject *receiver,
                           std::function<void(const DetectionResult &)> done)
{
    if (!settings.getAiAvailability().ready) {
        QMetaObject::invokeMethod(
            receiver, [text, done] { done(detectEntitiesLocally(text)); }, Qt::QueuedConnection);
        return;
    }
    AiCallContext context;
    context.bookId = bookId;
    client.callAi(text.left(kDetectionPromptLimit), entityDetectionSystemPrompt(), context, receiver,
                  [text, done](const AiCallOutcome &outcome) {
                      std::optional<DetectionResult> result;
                      if (outcome.ok())
                          result = parseDetectionReply(outcome.result->text);
                      // The fallback searches the whole text, not the cut part that was sent. A
                      // reply that parses to empty lists still counts as a result.
                      done(result ? *result : detectEntitiesLocally(text));
                  });
}

} // namespace tessaly
