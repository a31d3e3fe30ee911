// The parser of the AI's reply to entity detection, over any reply text.
// Invariant: every list it gives is clean: each entry of its own category, a non-empty name,
// one entry per name, the most frequent first (ties by name), and the record form reads back
// with as many entries.
#include "fuzzsupport.h"
#include "import/entitydetection.h"

#include <QSet>

using namespace tessaly;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const std::optional<DetectionResult> result = parseDetectionReply(fuzz::textOf(data, size));
    if (!result)
        return 0;
    const Record record = result->toRecord();
    for (const EntityCategory category : kEntityCategories) {
        const QList<DetectedEntity> &entities = result->of(category);
        QSet<QString> names;
        for (qsizetype i = 0; i < entities.size(); ++i) {
            const DetectedEntity &entity = entities.at(i);
            FUZZ_CHECK(entity.category == category);
            FUZZ_CHECK(!entity.name.trimmed().isEmpty());
            FUZZ_CHECK(!names.contains(entity.name));
            names.insert(entity.name);
            if (i > 0) {
                const DetectedEntity &previous = entities.at(i - 1);
                FUZZ_CHECK(previous.count > entity.count ||
                           (previous.count == entity.count && previous.name < entity.name));
            }
        }
        const Record &list = record.at(toUtf8(entityCategoryKey(category)));
        FUZZ_CHECK(list.is_array() && qsizetype(list.size()) == entities.size());
    }
    return 0;
}
