/*
 * Gives each test its own preferences file in the temporary folder and short ways to write and
 * read chapter records.
 */
#include "deskfixture.h"

namespace tessaly::test {

void DeskTest::SetUp()
{
    WorkspaceTest::SetUp();
    m_store = std::make_unique<PreferenceStore>(pathInTemp(QStringLiteral("preferences.ini")));
    m_preferences = std::make_unique<Preferences>(*m_store);
}

// Uses createdAt for updatedAt too, so a new chapter looks never edited.
QString DeskTest::addChapter(const QString &bookId, int sortOrder, const QString &content,
                             const QString &createdAt)
{
    return m_build.chapter(bookId, {{"sortOrder", sortOrder},
                                    {"content", toUtf8(content)},
                                    {"createdAt", toUtf8(createdAt)},
                                    {"updatedAt", toUtf8(createdAt)}});
}

Record DeskTest::chapter(const QString &id) const
{
    // An unknown id gives an empty record instead of stopping the test.
    return m_db.get(QStringLiteral("chapters"), id).value_or(Record());
}

} // namespace tessaly::test
