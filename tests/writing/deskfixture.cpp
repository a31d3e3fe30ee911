/*
 * Adds preferences to the workspace fixture and puts chapters straight into the store, without
 * going through the chapter operations.
 */
#include "deskfixture.h"

#include "store/recorddefaults.h"

namespace tessaly::test {

void DeskTest::SetUp()
{
    WorkspaceTest::SetUp();
    m_store = std::make_unique<PreferenceStore>(pathInTemp(QStringLiteral("preferences.ini")));
    m_preferences = std::make_unique<Preferences>(*m_store);
}

// Returns the id that RecordDefaults gave the record; creation and update time start out equal.
QString DeskTest::addChapter(const QString &bookId, int sortOrder, const QString &content,
                             const QString &createdAt)
{
    Record chapter = RecordDefaults::chapter(bookId, sortOrder);
    chapter["content"] = toUtf8(content);
    chapter["createdAt"] = toUtf8(createdAt);
    chapter["updatedAt"] = toUtf8(createdAt);
    EXPECT_TRUE(m_db.put(QStringLiteral("chapters"), chapter).ok());
    return textField(chapter, "id");
}

// An unknown id gives an empty record, not a failure.
Record DeskTest::chapter(const QString &id) const
{
    return m_db.get(QStringLiteral("chapters"), id).value_or(Record());
}

} // namespace tessaly::test
