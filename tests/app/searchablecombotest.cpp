/*
 * Drives a combo box made searchable the way a user would: typing into its line edit filters the
 * completer's entries, while the combo's own index changes only when an entry is chosen. Key
 * clicks and hand-sent signals stand in for typing, leaving and choosing.
 */
#include "app/ui/searchablecombo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

TEST(SearchableComboTest, TypingNarrowsTheEntriesWithoutChangingTheChoice)
{
    QComboBox combo;
    for (int n = 1; n <= 3000; ++n)
        combo.addItem(QStringLiteral("Chapter %1 · The Road").arg(n), n);
    makeSearchable(&combo);
    // Row 41 holds Chapter 42, as the numbering starts at 1.
    combo.setCurrentIndex(41);
    combo.show();
    combo.lineEdit()->setFocus();
    QSignalSpy activated(&combo, &QComboBox::activated);

    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("299"));
    QCompleter *completer = combo.completer();
    // Any part of an entry: 299, 1299, 2299 and 2990 to 2999.
    EXPECT_EQ(completer->completionCount(), 13);
    combo.lineEdit()->selectAll();
    // Letter case does not matter to the filter.
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("CHAPTER 2999"));
    EXPECT_EQ(completer->completionCount(), 1);
    EXPECT_EQ(combo.currentIndex(), 41);

    // Cleared, every entry is offered again; leaving shows the chosen entry, still chosen.
    combo.lineEdit()->clear();
    // clear() is no key press, so the completer is given the empty prefix directly.
    completer->setCompletionPrefix(QString());
    EXPECT_EQ(completer->completionCount(), 3000);
    Q_EMIT combo.lineEdit()->editingFinished();
    EXPECT_EQ(combo.currentIndex(), 41);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Chapter 42 · The Road"));
    EXPECT_TRUE(activated.isEmpty());

    // Choosing a narrowed entry chooses it in the combo.
    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("2999"));
    ASSERT_EQ(completer->completionCount(), 1);
    // Row 0 of the filtered list is Chapter 2999, while row 0 of the combo is Chapter 1; the
    // choice has to be mapped back.
    Q_EMIT completer->activated(completer->completionModel()->index(0, 0));
    EXPECT_EQ(combo.currentData().toInt(), 2999);
}

} // namespace
} // namespace tessaly::test
