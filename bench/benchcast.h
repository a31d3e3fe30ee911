#pragma once

#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "storybible/characterwrites.h"

#include <QStringList>

#include <string>
#include <vector>

namespace tessaly::bench {

// A book's cast for the benches: characters named 角色0, 角色1 … of two factions (with an alias
// each), and relations among them in a fixed pattern. Returns the characters' ids in order.
inline QStringList addCast(Database &db, const QString &bookId, int characters, int relations)
{
    std::vector<Record> cast;
    QStringList ids;
    for (int i = 0; i < characters; ++i) {
        Record character = RecordDefaults::character(bookId);
        character["name"] = "角色" + std::to_string(i);
        character["faction"] = i % 2 ? "青雲門" : "Shadow Sect";
        character["aliases"] = Record::array({"別名" + std::to_string(i)});
        ids.append(textField(character, "id"));
        cast.push_back(std::move(character));
    }
    db.putMany(Tables::characters, cast);
    std::vector<Record> links;
    for (int i = 0; i < relations; ++i)
        links.push_back(CharacterWrites::newRelation(bookId, ids[i % characters],
                                                     ids[(i * 7 + 1) % characters], {"friend"}));
    db.putMany(Tables::characterRelations, links);
    return ids;
}

} // namespace tessaly::bench
