#pragma once

#include "store/record.h"

#include <QString>

namespace tessaly {

// Creators of new records with the defaults of each table, a new id and the current moment.
// A stored record missing a field reads as that field's default through withDefaults().
class RecordDefaults final
{
public:
    static Record series();
    static Record book(const QString &seriesId);
    static Record project(const QString &bookId);
    static Record chapter(const QString &bookId, int sortOrder);
    static Record storyAct(const QString &bookId, const QString &act);
    static Record characterArc(const QString &bookId, const QString &characterId);
    static Record characterRelation(const QString &bookId, const QString &characterId);
    static Record platformStat(const QString &bookId, const QString &platformId);
    static Record worldEntry(const QString &bookId, const QString &kind = QStringLiteral("location"));
    static Record note(const QString &bookId = QString());
    static Record inspirationCard(const QString &bookId, const QString &type = QStringLiteral("text"));
    static Record foreshadowing(const QString &bookId);
    static Record character(const QString &bookId);
    static Record platform(const QString &bookId);
    static Record ability(const QString &bookId);
    static Record item(const QString &bookId);

    // The stored record with every missing default field added after its own fields. Tables
    // without creators are returned as stored.
    static Record withDefaults(const QString &table, const Record &stored);
};

} // namespace tessaly
