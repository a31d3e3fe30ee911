#include "ai/aireports.h"

#include "ai/aicallresult.h"
#include "ai/aiprovider.h"
#include "app/dateformat.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"

namespace tessaly {

namespace AiReports {

Record make(const QString &bookId, const QString &kind, const std::optional<QString> &targetId,
            const QString &title, const AiCallResult &answer)
{
    const std::string now = toUtf8(Clock::nowIso());
    Record report = Record::object();
    report["id"] = toUtf8(newRecordId());
    report["bookId"] = toUtf8(bookId);
    report["kind"] = toUtf8(kind);
    report["provider"] = toUtf8(answer.provider);
    report["targetId"] = targetId ? Record(toUtf8(*targetId)) : Record();
    report["title"] = toUtf8(title);
    report["rendered"] = toUtf8(answer.text);
    report["raw"] = answer.raw.dump(-1, ' ', false, Record::error_handler_t::replace);
    report["createdAt"] = now;
    report["updatedAt"] = now;
    return report;
}

std::optional<Record> newest(const Database &db, const QString &bookId, const QString &kind)
{
    std::optional<Record> found;
    for (Record &report : db.where(Tables::aiReports, QStringLiteral("bookId"), toUtf8(bookId))) {
        if (textField(report, "kind") != kind)
            continue;
        // Timestamps compare as text; the first of equal ones stays.
        if (!found || textField(report, "createdAt") > textField(*found, "createdAt"))
            found = std::move(report);
    }
    return found;
}

QString providerName(const Record &report)
{
    const QString id = textField(report, "provider");
    const AiProvider *provider = findAiProvider(id);
    return provider ? provider->displayName : id;
}

QString dateText(const Record &report)
{
    // The Chinese date form is the one every language shows here.
    return formatDate(textField(report, "updatedAt"), QStringLiteral("zh-TW"));
}

} // namespace AiReports

} // namespace tessaly
