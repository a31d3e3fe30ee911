#pragma once

#include "import/entitydetection.h"

#include <QObject>

#include <functional>

namespace tessaly {

class AiClient;
class AiSettingsStore;

// The recurring names of the given chapter text: asked of the AI when it is ready (the first
// 120,000 characters), else — or when the call fails or the reply cannot be read — found by
// detectEntitiesLocally off the interface thread, without a message. done runs later, only while
// receiver lives.
void detectChapterEntities(AiClient &client, AiSettingsStore &settings, const QString &text,
                           const std::optional<QString> &bookId, QObject *receiver,
                           std::function<void(const DetectionResult &)> done);

} // namespace tessaly
