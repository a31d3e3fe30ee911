#pragma once

#include "store/record.h"

#include <QString>

#include <optional>

namespace tessaly {

class Database;
struct AiCallResult;

// The stored answers of the AI checks (table aiReports): one record per answered run, never
// replaced, so earlier answers stay.
namespace AiReports {

// A report of an answer: the answer text unchanged, the provider's raw reply as JSON text, and
// createdAt = updatedAt = now (the moment the answer is stored).
Record make(const QString &bookId, const QString &kind, const std::optional<QString> &targetId,
            const QString &title, const AiCallResult &answer);

// The book's report of the kind with the greatest createdAt; none without one.
std::optional<Record> newest(const Database &db, const QString &bookId, const QString &kind);

// The display name of the provider that answered (the stored id when unknown).
QString providerName(const Record &report);
// The report's updatedAt as year年month月day日 with two-digit month and day, in every language;
// "—" when missing.
QString dateText(const Record &report);

} // namespace AiReports

} // namespace tessaly
