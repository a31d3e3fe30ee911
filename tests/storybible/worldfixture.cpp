/*
 * Prepares a workspace with one book and gives the world tests short ways to store entries, read
 * them back and make picture files.
 */
#include "worldfixture.h"

#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QImage>

namespace tessaly::test {

void WorldTest::SetUp()
{
    ViewTest::SetUp();
    m_bookId = m_build.book({{"title", "Azure Sky"}});
}

// The given fields are laid over the defaults of the kind.
QString WorldTest::addEntry(const QString &kind, const Record &fields)
{
    return m_build.put(Tables::worldEntries, RecordDefaults::worldEntry(m_bookId, kind), fields);
}

Record WorldTest::stored(const QString &table, const QString &id) const
{
    // A missing record reads as an empty one.
    return m_db.get(table, id).value_or(Record());
}

QString WorldTest::pictureFile(const QString &name, int width, Qt::GlobalColor colour) const
{
    QImage image(width, width / 2, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = pathInTemp(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

} // namespace tessaly::test
