/*
 * Checks a searchable list of tickable choices. Searching hides rows without removing them, and
 * the chosen ids are kept apart from what is visible. The chosenChanged signal is expected for a
 * tick made in the list, but not for a search, new choices or setChosen.
 */
#include "app/ui/linkchecklist.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

// Hidden rows still count in count(), so a row keeps its number during a search.
int shownRows(const QListWidget &list)
{
    int shown = 0;
    for (int row = 0; row < list.count(); ++row)
        shown += list.isRowHidden(row) ? 0 : 1;
    return shown;
}

TEST(LinkChecklistTest, TheSearchNarrowsTheRowsAndKeepsWhatIsChosen)
{
    LinkChecklist checklist;
    std::vector<LinkChoice> choices;
    for (int n = 1; n <= 300; ++n)
        choices.push_back({QStringLiteral("c%1").arg(n), QStringLiteral("Chapter %1 · Rain").arg(n)});
    checklist.setChoices(choices);
    checklist.setChosen({QStringLiteral("c7")});
    QSignalSpy changed(&checklist, &LinkChecklist::chosenChanged);

    // Both words have to occur, in any case and not side by side: "Chapter 12 · Rain" matches.
    QTest::keyClicks(checklist.search(), QStringLiteral("rain 12"));
    EXPECT_EQ(shownRows(*checklist.list()), 13); // 12, 112, 120 to 129, 212
    // Rows start at 0, so row 11 is chapter 12.
    QListWidgetItem *twelve = checklist.list()->item(11);
    ASSERT_FALSE(checklist.list()->isRowHidden(11));
    twelve->setCheckState(Qt::Checked);
    // The hidden chosen chapter stays chosen.
    EXPECT_EQ(checklist.chosen(), (QStringList{QStringLiteral("c7"), QStringLiteral("c12")}));

    // New choices (a chapter added elsewhere) keep the search.
    choices.push_back({QStringLiteral("c301"), QStringLiteral("Chapter 301 · Rain 12")});
    // The new title contains both words, so 13 shown rows become 14.
    checklist.setChoices(choices);
    EXPECT_EQ(shownRows(*checklist.list()), 14);

    checklist.search()->clear();
    EXPECT_EQ(shownRows(*checklist.list()), 301);
    EXPECT_EQ(checklist.list()->item(6)->checkState(), Qt::Checked);
    EXPECT_EQ(checklist.list()->item(11)->checkState(), Qt::Checked);
    // The one signal is from ticking chapter 12.
    EXPECT_EQ(changed.count(), 1);
}

TEST(LinkChecklistTest, InChoiceOrderReportsTheChoicesOrderWithUnknownIdsLast)
{
    LinkChecklist checklist;
    // With this on, chosen() follows the order of the choices, not the order of ticking.
    checklist.setChoiceOrder(true);
    checklist.setChoices({{QStringLiteral("a"), QStringLiteral("A")},
                          {QStringLiteral("b"), QStringLiteral("B")},
                          {QStringLiteral("c"), QStringLiteral("C")}});
    // No choice has the id gone. It has no row, but it is kept and reported last.
    checklist.setChosen({QStringLiteral("gone"), QStringLiteral("c")});
    EXPECT_EQ(checklist.list()->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(checklist.list()->item(0)->checkState(), Qt::Unchecked);
    QSignalSpy changed(&checklist, &LinkChecklist::chosenChanged);
    // Ticking a after c still puts it first: a, c, gone.
    checklist.list()->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(checklist.chosen(),
              (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("gone")}));
    // Marks shown again from a stored list are no choice of the author's.
    checklist.setChosen({QStringLiteral("b")});
    EXPECT_EQ(checklist.list()->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(checklist.list()->item(0)->checkState(), Qt::Unchecked);
    // Still 1 from the tick on a, although setChosen changed the marks of several rows.
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
} // namespace tessaly::test
