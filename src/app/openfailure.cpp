/*
 * Builds the message in two translation steps: the error picks a reason text, which takes in the
 * result's detail, and the finished reason then goes into the outer sentence beside the path.
 */
#include "app/openfailure.h"

#include "app/i18n.h"

namespace tessaly {

QString describeOpenFailure(const QString &path, const Database::OpenResult &result)
{
    QString reasonKey;
    switch (result.error) {
    case Database::OpenError::NotWorkspace:
        reasonKey = QStringLiteral("host.reason.notWorkspace");
        break;
    case Database::OpenError::Damaged:
        reasonKey = QStringLiteral("host.reason.damaged");
        break;
    case Database::OpenError::NewerVersion:
        reasonKey = QStringLiteral("host.reason.newerVersion");
        break;
    case Database::OpenError::ReadOnlyOutdated:
        reasonKey = QStringLiteral("host.reason.readOnlyOutdated");
        break;
    // None shares the general reason, so a result without an error still gives a full sentence.
    // The switch has no default: an error value not listed here would leave the key empty.
    case Database::OpenError::CannotOpen:
    case Database::OpenError::None:
        reasonKey = QStringLiteral("host.reason.cannotOpen");
        break;
    }
    const QString reason = translate(reasonKey, {{QStringLiteral("detail"), result.detail}});
    return translate(QStringLiteral("host.openFailed"),
                     {{QStringLiteral("path"), path}, {QStringLiteral("reason"), reason}});
}

} // namespace tessaly
