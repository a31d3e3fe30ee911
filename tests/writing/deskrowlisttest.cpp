#include "writing/ui/deskrowlist.h"

#include <QImage>

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

// Rows are spaced as the desk's labels are, and a row too long for the width wraps onto more lines.
TEST(DeskRowList, StacksRowsAndWrapsOnlyTheLongOnes)
{
    const QString longRow = QString(60, QChar(u'長'));
    DeskRowList rows({QStringLiteral("沈青崖 · 主角"), longRow, QStringLiteral("林晚")});
    const QFontMetrics metrics = rows.fontMetrics();
    const int line = metrics.height();
    const int wide = metrics.horizontalAdvance(longRow) + 10;
    EXPECT_EQ(rows.heightForWidth(wide), 3 * line + 2 * DeskRowList::rowSpacing);

    const int narrow = metrics.horizontalAdvance(longRow) / 3;
    EXPECT_GE(rows.heightForWidth(narrow), 5 * line + 2 * DeskRowList::rowSpacing);
    EXPECT_EQ(rows.heightForWidth(wide), 3 * line + 2 * DeskRowList::rowSpacing); // back again
}

TEST(DeskRowList, DrawsItsText)
{
    DeskRowList rows({QStringLiteral("沈青崖")});
    rows.resize(200, rows.heightForWidth(200));
    QImage image(rows.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    rows.render(&image);
    bool inked = false;
    for (int y = 0; y < image.height() && !inked; ++y)
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(inked);
}

} // namespace
} // namespace tessaly::test
