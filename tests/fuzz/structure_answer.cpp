// The reading of the full-book check's answer into plot contradictions, over any answer text.
// Invariant: one new unresolved contradiction per entry of the answer's problems array, each with
// one of the three severities, text fields and empty lists.
#include "fuzzsupport.h"
#include "storybible/structureanswers.h"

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
    const QString answer = fuzz::textOf(data, size);
    const Record parsed = StructureAnswers::parse(answer);
    const bool listed = parsed.is_object() && parsed.contains("problems") && parsed["problems"].is_array();
    const std::vector<Record> found = StructureAnswers::contradictions(QStringLiteral("b1"), answer);
    FUZZ_CHECK(found.size() == (listed ? parsed["problems"].size() : 0));
    for (const Record &contradiction : found) {
        const QString severity = textField(contradiction, "severity");
        FUZZ_CHECK(severity == QLatin1String("severe") || severity == QLatin1String("minor") ||
                   severity == QLatin1String("review"));
        FUZZ_CHECK(contradiction["status"] == "unresolved");
        FUZZ_CHECK(contradiction["description"].is_string() && contradiction["suggestion"].is_string());
        FUZZ_CHECK(contradiction["chapterIds"].empty() && contradiction["characterIds"].empty());
    }
    return 0;
}
