/*
 * Checks that an import session keeps the whole text of a long source: the preferences hold a cut
 * copy, and files in a folder per book hold the full text. A later session on the same preferences
 * and folder plays the restart. showBook comes first, as it picks the book whose draft is used.
 */
#include "import/importsession.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>

namespace tessaly {
namespace {

class ImportSessionTest : public test::ViewTest
{
protected:
    QString folder() const { return pathInTemp(QStringLiteral("import-sources")); }

    const QString m_book = newRecordId();
    // Longer than the 80000 characters a stored draft keeps, with a different last character, so a
    // cut text cannot pass for the whole.
    const ImportSource m_long{newRecordId(), QStringLiteral("novel.txt"), QStringLiteral("novel"),
                              QString(90000, QChar(u'字')) + QStringLiteral("終")};
};

TEST_F(ImportSessionTest, ALongSourceIsWholeAgainAfterARestart)
{
    {
        ImportSession session(*m_preferences, folder());
        session.showBook(m_book);
        session.appendSources({m_long});
    }
    ImportSession restarted(*m_preferences, folder());
    restarted.showBook(m_book);
    ASSERT_EQ(restarted.draft().sources.size(), 1);
    EXPECT_EQ(restarted.draft().sources.first().content, m_long.content);

    // Without the folder only the stored start is left, as before.
    ImportSession forgetful(*m_preferences, QString());
    forgetful.showBook(m_book);
    EXPECT_NE(forgetful.draft().sources.first().content, m_long.content);

    restarted.clearSources();
    EXPECT_TRUE(QDir(folder() + QLatin1Char('/') + m_book).entryList(QDir::Files).isEmpty());
}

TEST_F(ImportSessionTest, AnIdThatIsNoRecordIdNamesNoFile)
{
    ImportSession session(*m_preferences, folder());
    session.showBook(m_book);
    ImportSource outside = m_long;
    // Taken as a path from the book's folder, this id leads two levels up, to the place where
    // escape.txt is looked for.
    outside.id = QStringLiteral("../../escape");
    session.appendSources({outside});
    EXPECT_FALSE(QFile::exists(pathInTemp(QStringLiteral("escape.txt"))));
    EXPECT_FALSE(QDir(folder()).exists());
}

} // namespace
} // namespace tessaly
