/*
 * Checks how notes are ordered, filtered and turned into row texts, and how tag text is split and
 * joined, by calling the functions on hand-built records with no database. Only the row text test
 * touches shared state, the language and the clock's zone.
 */
#include "notes/notelist.h"
#include "app/tagtext.h"

#include "app/i18n.h"
#include "store/clock.h"

#include <QCollator>
#include <QLocale>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// The title doubles as the id, and the dates go in as given, so bare days or empty strings will
// do.
Record note(const char *title, bool pinned, const char *createdAt, const char *updatedAt,
            const char *content = "")
{
    return Record{
        {"id", title},      {"title", title},         {"content", content},    {"tags", Record::array()},
        {"pinned", pinned}, {"createdAt", createdAt}, {"updatedAt", updatedAt}};
}

QStringList titles(const std::vector<Record> &notes)
{
    QStringList result;
    for (const Record &n : notes)
        result.append(textField(n, "title"));
    return result;
}

std::vector<Record> sample()
{
    return {note("Beta", false, "2026-01-02", "2026-03-09"), note("alpha", true, "2026-01-05", "2026-01-06"),
            note("Gamma", false, "2026-01-01", "2026-03-01"),
            note("Delta", true, "2026-01-03", "2026-02-01")};
}

struct OrderCase
{
    NoteSort sort;
    QStringList expected;
};

class NoteOrder : public ::testing::TestWithParam<OrderCase>
{
};

// Pinned notes lead whatever the sort, newer unpinned ones included; each group follows the sort.
TEST_P(NoteOrder, PinnedFirstThenTheSortChoice)
{
    const QCollator collator{QLocale(QStringLiteral("en"))};
    EXPECT_EQ(titles(arrangeNotes(sample(), {QString(), QString(), GetParam().sort}, collator)),
              GetParam().expected);
}

// Latest goes by updatedAt: Delta (02-01) before alpha (01-06), then Beta (03-09) before Gamma
// (03-01). Oldest goes by createdAt: Delta (01-03) before alpha (01-05), though alpha has the
// older update. Title ignores case here, or Delta would come before alpha.
INSTANTIATE_TEST_SUITE_P(Sorts, NoteOrder,
                         ::testing::Values(OrderCase{NoteSort::Latest, {"Delta", "alpha", "Beta", "Gamma"}},
                                           OrderCase{NoteSort::Oldest, {"Delta", "alpha", "Gamma", "Beta"}},
                                           OrderCase{NoteSort::Title, {"alpha", "Delta", "Beta", "Gamma"}}));

// By code point é (U+00E9) comes after Z, which would put étude last. The collator ranks it with
// e, and then c before t puts Echo first.
TEST(NoteList, TitleSortFollowsTheLocaleNotCodePoints)
{
    std::vector<Record> notes = {note("Zeta", false, "", ""), note("étude", false, "", ""),
                                 note("Echo", false, "", "")};
    const QCollator collator{QLocale(QStringLiteral("en"))};
    EXPECT_EQ(titles(arrangeNotes(notes, {QString(), QString(), NoteSort::Title}, collator)),
              QStringList({"Echo", "étude", "Zeta"}));
}

TEST(NoteList, SearchReadsTheStoredHtmlAndIsNotTrimmed)
{
    const Record tagged = note("Plan", false, "", "", "<p>The <strong>duel</strong> at dawn</p>");
    const auto passes = [&](const char *search) {
        return notePasses(tagged, {QString::fromUtf8(search), {}, {}});
    };
    EXPECT_TRUE(passes("STRONG"));      // only inside a tag of the markup
    EXPECT_TRUE(passes("plan <p>the")); // title and content joined by a space
    EXPECT_TRUE(passes("DUEL"));
    EXPECT_FALSE(passes(" duel ")); // the spaces count: "duel" is followed by markup
    EXPECT_TRUE(passes(""));
}

TEST(NoteList, TagFilterIsACaseSensitivePartOfSomeTag)
{
    Record tagged = note("Plan", false, "", "");
    tagged["tags"] = textList({"ai-reference", "Sect"});
    const auto passes = [&](const char *tag) { return notePasses(tagged, {{}, QString::fromUtf8(tag), {}}); };
    EXPECT_TRUE(passes("refer"));
    EXPECT_TRUE(passes("Sec"));
    EXPECT_FALSE(passes("sect"));
    // Plan is the note's title, which the tag filter does not look at.
    EXPECT_FALSE(passes("Plan"));
}

TEST(NoteList, ExcerptDropsMarkupAndStopsAtFiftyCharacters)
{
    // Markup has to go before the entities are decoded, or the decoded <run> would be dropped as a
    // tag. Nothing is put between the two paragraphs.
    EXPECT_EQ(noteExcerpt(QStringLiteral("<p>Tom &amp; <em>Jerry</em></p><p>&lt;run&gt;</p>")),
              QStringLiteral("Tom & Jerry<run>"));
    // Each of these characters takes three bytes in UTF-8, so the limit counts characters, not
    // bytes, and no ellipsis is added.
    const QString long60 = QString(60, QChar(0x5B57));
    EXPECT_EQ(noteExcerpt(QStringLiteral("<p>") + long60 + QStringLiteral("</p>")),
              QString(50, QChar(0x5B57)));
}

TEST(NoteList, RowTexts)
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    // The zone is shared by the whole process, so the test fixes it for the date texts and resets
    // the clock at its end.
    Clock::setLocalZone(QTimeZone::utc());
    Record untitled = note("", true, "2026-01-01T00:00:00.000Z", "2026-03-05T10:00:00.000Z");
    untitled["tags"] = textList({"a", "b", "c", "d"});
    const NoteRow row = noteRow(untitled, QStringLiteral("en"));
    EXPECT_EQ(row.title, QStringLiteral("Untitled note"));
    EXPECT_EQ(row.excerpt, QStringLiteral("No content yet"));
    EXPECT_EQ(row.tags, QStringList({"#a", "#b", "#c"}));
    EXPECT_TRUE(row.pinned);
    EXPECT_EQ(row.date, QStringLiteral("Mar 05, 2026"));
    EXPECT_EQ(noteRow(untitled, QStringLiteral("zh-CN")).date, QStringLiteral("2026年03月05日"));
    Clock::reset();
}

TEST(TagText, SplitsAtAsciiCommasOnly)
{
    // The ASCII commas give " plot ", " ", "hero，villain" and an empty last part; parts are
    // trimmed and empty ones dropped, while the full-width comma stays inside its tag.
    EXPECT_EQ(splitTags(QStringLiteral(" plot , ,hero，villain,")), QStringList({"plot", "hero，villain"}));
    EXPECT_EQ(joinTags({"plot", "hero"}), QStringLiteral("plot, hero"));
}

} // namespace
} // namespace tessaly
