// The desktop client's reading of the cloud service's replies (first byte chooses: a backup
// listing, or a fetched backup's row sliced for its document).
// Invariants: slices lie inside the reply; in a reply that is valid JSON, a sliced member is
// itself valid JSON; every listed backup has a time whenever it has a creation time.
#include "cloud/cloudbackups.h"
#include "cloud/rawjson.h"
#include "fuzzsupport.h"

#include <QJsonDocument>

using namespace tessaly;

namespace {

bool inside(QByteArrayView part, QByteArrayView whole)
{
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

bool parses(QByteArrayView value)
{
    QJsonParseError error;
    QJsonDocument::fromJson("[" + value.toByteArray() + "]", &error);
    return error.error == QJsonParseError::NoError;
}

void checkSlices(const QByteArray &reply)
{
    const bool valid = parses(reply);
    const auto row = firstArrayElement(reply);
    if (!row)
        return;
    FUZZ_CHECK(inside(*row, reply));
    FUZZ_CHECK(!valid || parses(*row));
    const auto payload = objectMember(*row, "payload_json");
    if (!payload)
        return;
    FUZZ_CHECK(inside(*payload, *row));
    FUZZ_CHECK(!valid || parses(*payload));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray reply(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] % 2 == 0) {
        for (const CloudBackupSummary &summary : CloudBackups::summariesOf(reply))
            FUZZ_CHECK(!summary.createdAt.isValid() || summary.exportedAt.isValid());
    } else {
        checkSlices(reply);
    }
    return 0;
}
