/*
 * Stores, lists and fetches workspace backups as rows of one table. Each operation checks the
 * configuration and the user, builds a query, and turns the reply of callRest into a result for
 * the callback. The document is not rebuilt from parsed JSON: it is spliced into the upload and
 * cut out of the download as bytes, which keeps its text unchanged. When a check ends an operation
 * early, the callback runs before the method returns.
 */
#include "cloud/cloudbackups.h"

#include "cloud/cloudclient.h"
#include "cloud/rawjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace tessaly {

namespace {

const QString table = QStringLiteral("/rest/v1/workspace_backups");

// The list needs only the document's exportedAt; the service picks it out instead of sending
// every whole document.
const QString columns = QStringLiteral("id,label,version,created_at,exportedAt:payload_json->>exportedAt");

// Builds an equality condition. Percent encoding keeps special characters inside the value: a&b
// becomes eq.a%26b.
QString filter(const QString &value)
{
    return QStringLiteral("eq.") + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Missing or unreadable text gives an invalid time, which summariesOf tests for. Offsets are
// applied: 10:00+02:00 becomes 08:00 UTC.
QDateTime timeOf(const QJsonValue &value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs).toUTC();
}

// Leaves quoting and escaping to Qt by writing a one-element array and dropping its brackets: a"b
// gives ["a\"b"], 8 bytes, of which the middle 6 are kept.
QByteArray jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

// columns must stay defined above this line, because constants in one source file are initialized
// in order of definition.
const QString CloudBackups::summaryColumns = columns;

CloudBackups::CloudBackups(CloudClient &client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{}

QList<CloudBackupSummary> CloudBackups::summariesOf(const QByteArray &rows)
{
    QList<CloudBackupSummary> summaries;
    // A reply that is not a JSON array has no rows here, so the result is empty, not an error.
    for (const QJsonValue &value : QJsonDocument::fromJson(rows).array()) {
        const QJsonObject row = value.toObject();
        CloudBackupSummary summary{
            row.value(QLatin1String("id")).toString(), row.value(QLatin1String("label")).toString(),
            row.value(QLatin1String("version")).toInt(), timeOf(row.value(QLatin1String("created_at"))),
            timeOf(row.value(QLatin1String("exportedAt")))};
        if (!summary.exportedAt.isValid())
            summary.exportedAt = summary.createdAt;
        summaries.append(summary);
    }
    return summaries;
}

void CloudBackups::createCloudBackup(const QByteArray &document, const QString &label, QObject *receiver,
                                     CloudCallback<CloudBackupSummary> done)
{
    using Result = CloudResult<CloudBackupSummary>;
    if (!m_client.isConfigured())
        return done(Result::failure(CloudError::notConfigured));
    const auto user = m_client.user();
    if (!user)
        return done(Result::failure(CloudError::notSignedIn));
    // Copied from the document as raw JSON, or null if it has none, so that the column agrees with
    // the payload.
    const auto version = objectMember(document, "version");
    QByteArray body;
    body.reserve(document.size() + 256);
    body += "{\"user_id\":" + jsonString(user->id) + ",\"label\":" + jsonString(label) +
            ",\"version\":" + (version ? version->toByteArray() : QByteArray("null")) +
            ",\"payload_json\":" + document + "}";
    m_client.callRest(CloudClient::Method::Post, table + QStringLiteral("?select=") + columns, body, receiver,
                      [done](const CloudResult<QByteArray> &result) {
                          if (!result.ok())
                              return done(Result::failure(result.error));
                          const auto rows = summariesOf(result.value);
                          done(rows.isEmpty() ? Result::failure(QStringLiteral("The service kept no backup"))
                                              : Result{rows.first(), {}});
                      });
}

void CloudBackups::listCloudBackups(QObject *receiver, CloudCallback<QList<CloudBackupSummary>> done)
{
    using Result = CloudResult<QList<CloudBackupSummary>>;
    if (!m_client.isConfigured())
        return done(Result::failure(CloudError::notConfigured));
    const auto user = m_client.user();
    // No user means an empty list here, while the other two operations fail with notSignedIn.
    if (!user)
        return done(Result{});
    m_client.callRest(
        CloudClient::Method::Get,
        table + QStringLiteral("?select=") + columns + QStringLiteral("&user_id=") + filter(user->id) +
            QStringLiteral("&order=created_at.desc"),
        {}, receiver, [done](const CloudResult<QByteArray> &result) {
            done(result.ok() ? Result{summariesOf(result.value), {}} : Result::failure(result.error));
        });
}

void CloudBackups::fetchCloudBackup(const QString &id, QObject *receiver, CloudCallback<QByteArray> done)
{
    using Result = CloudResult<QByteArray>;
    if (!m_client.isConfigured())
        return done(Result::failure(CloudError::notConfigured));
    const auto user = m_client.user();
    if (!user)
        return done(Result::failure(CloudError::notSignedIn));
    m_client.callRest(
        CloudClient::Method::Get,
        table + QStringLiteral("?select=id,user_id,label,version,payload_json,created_at&id=") + filter(id) +
            QStringLiteral("&user_id=") + filter(user->id),
        {}, receiver, [done](const CloudResult<QByteArray> &result) {
            if (!result.ok())
                return done(result);
            // The query matches both id and user, so another user's backup gives no row; a missing
            // row or payload ends as backupNotFound.
            const auto row = firstArrayElement(result.value);
            const auto payload = row ? objectMember(*row, "payload_json") : std::nullopt;
            done(payload ? Result{payload->toByteArray(), {}} : Result::failure(CloudError::backupNotFound));
        });
}

} // namespace tessaly
