/*
 * Checks how imported text is cut at lines that read as chapter headings: first the rule for a
 * single line, then the sections of a whole source, then the suggestions prepared from a queue.
 */
#include "import/chaptersplit.h"
#include "import/suggestionpreparation.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(ChapterSplitTest, RecognisesChapterHeadingLines)
{
    for (const char *line :
         {"第一章 出山", "  第12回", "第二十三節：風起", "Chapter 3", "CHAPTER 10 The Gate", "第１２章"})
        EXPECT_TRUE(isChapterHeading(QString::fromUtf8(line))) << line;
    // None of these has the whole form at its start: 第一章 inside a sentence, a plural, 幾 where a
    // number belongs, no 第, a word before "chapter".
    for (const char *line : {"他在第一章就說過了，這件事情一直沒有人知道，直到很多年以後的某一天他才終於明白",
                             "Chapters 3", "第幾章", "章一", "The chapter 3"})
        EXPECT_FALSE(isChapterHeading(QString::fromUtf8(line))) << line;
}

TEST(ChapterSplitTest, OneSectionPerChapterInOrderWithThePrefaceFirst)
{
    const ImportSource novel{
        QStringLiteral("s"), QStringLiteral("novel.txt"), QStringLiteral("novel"),
        QStringLiteral("序言\n\n第一章 出山\n下山。\n第二章 入城\n\n入城。\n第三章 終\n")};
    const QList<ImportSection> sections = splitAtChapterHeadings(novel);
    ASSERT_EQ(sections.size(), 4);
    // Text before the first heading has no heading of its own, so it takes the source's title.
    EXPECT_EQ(sections[0], (ImportSection{QStringLiteral("novel"), QStringLiteral("序言")}));
    EXPECT_EQ(sections[1], (ImportSection{QStringLiteral("第一章 出山"), QStringLiteral("下山。")}));
    EXPECT_EQ(sections[2], (ImportSection{QStringLiteral("第二章 入城"), QStringLiteral("入城。")}));
    // A heading with nothing under it still gives a section, with empty content.
    EXPECT_EQ(sections[3], (ImportSection{QStringLiteral("第三章 終"), QString()}));
}

TEST(ChapterSplitTest, PreparingSplitsOnlyWhenAskedAndMarkdownHeadingsComeFirst)
{
    ImportPreparation input;
    input.queue = {{QStringLiteral("a"), QStringLiteral("a.txt"), QStringLiteral("a"),
                    QStringLiteral("第一章 甲\n一\n第二章 乙\n二")},
                   {QStringLiteral("b"), QStringLiteral("b.md"), QStringLiteral("b"),
                    QStringLiteral("# 上\n第一章 甲\n一\n# 下\n第二章 乙\n二")}};
    // One suggestion for a.txt as a whole and one for each Markdown heading of b.md.
    EXPECT_EQ(prepareSuggestions(input).size(), 3);
    input.defaults.splitChapters = true;
    const QList<ImportSuggestion> split = prepareSuggestions(input);
    // Now a.txt gives two, while b.md keeps its two Markdown sections and is not cut again at 第一章
    // and 第二章.
    ASSERT_EQ(split.size(), 4);
    EXPECT_EQ(split[0].title, QStringLiteral("第一章 甲"));
    EXPECT_EQ(split[0].target, QStringLiteral("chapter"));
    EXPECT_EQ(split[2].title, QStringLiteral("上"));
}

} // namespace
} // namespace tessaly
