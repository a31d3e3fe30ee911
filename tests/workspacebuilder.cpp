/*
 * Builds test records by laying the given fields over a table's defaults and storing the result
 * through put(), which the other methods share.
 */
#include "workspacebuilder.h"

#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <gtest/gtest.h>

namespace tessaly::test {

QString WorkspaceBuilder::put(const QString &table, Record record, const Record &fields)
{
    // Given fields replace defaults of the same name, the id included, which is why the id is read
    // from the merged record.
    record.update(fields);
    const StoreResult stored = m_db.put(table, record);
    // EXPECT rather than ASSERT, which cannot be used in a method that returns a value; the id
    // comes back even after a refusal.
    EXPECT_TRUE(stored.ok()) << "a " << table.toStdString() << " record was refused";
    return textField(record, "id");
}

QString WorkspaceBuilder::series(const Record &fields)
{
    return put(Tables::series, RecordDefaults::series(), fields);
}

QString WorkspaceBuilder::book(const Record &fields)
{
    return put(Tables::books, RecordDefaults::book(QString()), fields);
}

QString WorkspaceBuilder::chapter(const QString &bookId, const Record &fields)
{
    // A book not seen before starts at 0, so its chapters get 0, 1, 2. The counter also moves on
    // when fields bring their own sortOrder.
    return put(Tables::chapters, RecordDefaults::chapter(bookId, m_chapters[bookId]++), fields);
}

QString WorkspaceBuilder::character(const QString &bookId, const Record &fields)
{
    return put(Tables::characters, RecordDefaults::character(bookId), fields);
}

QString WorkspaceBuilder::note(const QString &bookId, const Record &fields)
{
    return put(Tables::notes, RecordDefaults::note(bookId), fields);
}

QString WorkspaceBuilder::card(const QString &bookId, const Record &fields)
{
    return put(Tables::inspirationCards, RecordDefaults::inspirationCard(bookId), fields);
}

} // namespace tessaly::test
