#pragma once

#include "store/record.h"
#include "store/storeresult.h"
#include "storybible/relationgroups.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tessaly {

class Database;
class LiveQuery;
class OwnedRecords;

// Every relation of the current book (the graph draws them all), read on their own so that a
// write of a character does not read them again. A change of a relation's description or chapters
// updates the one record in place and tells nobody: the field that made it already shows it.
class CharacterRelations final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CharacterRelations)

public:
    CharacterRelations(Database &db, QObject *parent = nullptr);
    ~CharacterRelations() override;

    LiveQuery *query() const;
    void setBook(const std::optional<QString> &bookId);

    // In id order.
    const std::vector<Record> &all() const;
    const Record *relation(const QString &id) const;
    // The relations listed on the character's page.
    std::vector<Record> of(const QString &characterId) const;

    StoreResult add(const QString &characterId, const QString &relatedId, const QStringList &types,
                    const QString &description = {}, const QStringList &chapterIds = {});
    StoreResult removeType(const QString &relationId, const QString &type);
    // Changes the description or chapters of one relation.
    StoreResult edit(const QString &relationId, const std::function<void(Record &)> &change);
    StoreResult remove(const QStringList &relationIds);

Q_SIGNALS:
    // Relations came, went or changed their ends or types.
    void changed();

private:
    Database &m_db;
    std::optional<QString> m_bookId;
    OwnedRecords *m_records = nullptr;
};

} // namespace tessaly
