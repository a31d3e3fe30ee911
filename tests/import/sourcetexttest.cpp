/*
 * Checks the text functions used on an imported source: guessing a title, splitting at headings,
 * shortening a summary and cutting a draft. They take strings or a source and return new values,
 * so the tests share no state.
 */
#include "import/sourcetext.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Id and name are fixed; the name notes.md serves as the title of last resort when there is
// neither a title nor any text.
ImportSource source(const QString &content, const QString &title = {})
{
    return {QStringLiteral("s1"), QStringLiteral("notes.md"), title, content};
}

TEST(SourceTextTest, GuessesTheFirstHeadingElseTheFirstLine)
{
    // The heading wins over the line before it and loses its marks and outer spaces.
    EXPECT_EQ(guessSourceTitle(QStringLiteral("intro\n## 第一章 起點 \nx")), QStringLiteral("第一章 起點"));
    EXPECT_EQ(guessSourceTitle(QStringLiteral("\n  \n  First line  \n#### deep")),
              QStringLiteral("First line"));
    // Four marks, or no space after the mark, make no heading, so the line is kept as it stands.
    EXPECT_EQ(guessSourceTitle(QStringLiteral("#### deep\nnext")), QStringLiteral("#### deep"));
    EXPECT_EQ(guessSourceTitle(QStringLiteral("#NoSpace")), QStringLiteral("#NoSpace"));
    EXPECT_EQ(guessSourceTitle(QStringLiteral(" \n\t\n")), QString());
}

TEST(SourceTextTest, SplitsAtHeadingsOfLevelOneToThree)
{
    const QList<ImportSection> two = splitSourceSections(source(QStringLiteral("# A\nx\n# B\ny")));
    EXPECT_EQ(two, (QList<ImportSection>{{QStringLiteral("A"), QStringLiteral("x")},
                                         {QStringLiteral("B"), QStringLiteral("y")}}));

    // Text before the first heading is titled by the source.
    const QList<ImportSection> lead = splitSourceSections(
        source(QStringLiteral("lead\n### A\nx\n#### not a heading"), QStringLiteral("Src")));
    // A level four line does not split and stays in the body of A.
    EXPECT_EQ(lead, (QList<ImportSection>{{QStringLiteral("Src"), QStringLiteral("lead")},
                                          {QStringLiteral("A"), QStringLiteral("x\n#### not a heading")}}));
}

TEST(SourceTextTest, FewerThanTwoPartsGiveTheWholeText)
{
    // Heading A has no body of its own: one section titled by the last heading, headings kept.
    EXPECT_EQ(splitSourceSections(source(QStringLiteral("# A\n# B\nx\n"))),
              (QList<ImportSection>{{QStringLiteral("B"), QStringLiteral("# A\n# B\nx")}}));
    EXPECT_EQ(splitSourceSections(source(QStringLiteral("  plain\ntext  "), QStringLiteral("Title"))),
              (QList<ImportSection>{{QStringLiteral("Title"), QStringLiteral("plain\ntext")}}));
    // Without a heading or a source title the first line names the section and stays in its text
    // too.
    EXPECT_EQ(splitSourceSections(source(QStringLiteral("\nfirst line\nmore"))),
              (QList<ImportSection>{{QStringLiteral("first line"), QStringLiteral("first line\nmore")}}));
    EXPECT_EQ(splitSourceSections(source(QStringLiteral("#### x\ny"))).size(), 1);
    EXPECT_EQ(splitSourceSections(source(QString())),
              (QList<ImportSection>{{QStringLiteral("notes.md"), QString()}}));
    // Chapter markers do not split.
    EXPECT_EQ(splitSourceSections(source(QStringLiteral("第一章\na\n第二章\nb"))).size(), 1);
}

TEST(SourceTextTest, ShortSummaryCollapsesSpaceAndCutsAtTheLimit)
{
    const QString exact(140, QLatin1Char('a'));
    EXPECT_EQ(shortSummary(exact), exact);
    // The ellipsis comes on top of the limit: 141 characters give the first 140 and the ellipsis.
    EXPECT_EQ(shortSummary(exact + QLatin1Char('b')), exact + QStringLiteral("…"));
    EXPECT_EQ(shortSummary(QStringLiteral("  a \n\t b  ")), QStringLiteral("a b"));
    EXPECT_EQ(shortSummary(QStringLiteral("一二三四"), 3), QStringLiteral("一二三…"));
    // Only the start of a long text is looked at; the result is that of the whole text simplified.
    const QString cases[] = {QStringLiteral("ab   \n"),    QStringLiteral("ab cd"),
                             QStringLiteral(" \t abc  d"), QStringLiteral("abc"),
                             QStringLiteral("ab\n\n\nc"),  QString()};
    for (const QString &text : cases) {
        // For "ab cd" and a limit of 3 the expected text is "ab …": the space is not trimmed after
        // the cut. For "ab" with trailing white space it is "ab" without an ellipsis, as that
        // space counts for nothing.
        const QString simple = text.simplified();
        const QString expected = simple.size() <= 3 ? simple : simple.left(3) + QStringLiteral("…");
        EXPECT_EQ(shortSummary(text, 3), expected) << text.toStdString();
    }
}

TEST(SourceTextTest, DraftTextIsCutAtTheLimitWithAMarker)
{
    const QString whole(120000, QChar(0x5b57));
    EXPECT_EQ(truncateForDraft(whole, 120000), whole);
    // Of 130000 characters the first 120000 are kept; the marker is added after them, so the
    // result is longer than the limit.
    const QString cut = truncateForDraft(whole + QString(10000, QLatin1Char('x')), 120000);
    EXPECT_EQ(cut, whole + QStringLiteral("\n\n[content truncated for local draft persistence]"));
}

} // namespace
} // namespace tessaly
