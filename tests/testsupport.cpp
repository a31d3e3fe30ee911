#include "testsupport.h"

#include "store/clock.h"

namespace tessaly::test {

void WorkspaceTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    setNow(QStringLiteral("2026-03-05T10:00:00.000Z"));
    Clock::setLocalZone(QTimeZone::utc());
    ASSERT_TRUE(m_db.open(pathInTemp(QStringLiteral("TessalyDb.sqlite"))).ok());
}

void WorkspaceTest::TearDown()
{
    m_db.close();
    Clock::reset();
}

QString WorkspaceTest::pathInTemp(const QString &name) const
{
    return m_dir.filePath(name);
}

void WorkspaceTest::setNow(const QString &iso)
{
    Clock::setFixedNow(QDateTime::fromString(iso, Qt::ISODateWithMs));
}

} // namespace tessaly::test
