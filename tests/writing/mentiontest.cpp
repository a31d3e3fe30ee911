/*
 * Checks when an '@' before the cursor opens a mention, which reference notes its query finds, how
 * those notes are labelled and which links may open. The stages are tested apart: detection on
 * plain strings, reading back from a position on a QTextDocument, and the search on notes put into
 * a workspace database. The search tests build their notes through addNote and compare ids in
 * order, so they check the sorting as well as the matches.
 */
#include "writing/mentionrule.h"
#include "writing/referencementions.h"
#include "writing/weblinks.h"

#include "app/i18n.h"
#include "store/recorddefaults.h"
#include "testsupport.h"

#include <QTextDocument>
#include <QUrl>

namespace tessaly {
namespace {

struct MentionCase
{
    const char *name;
    const char *text;
    bool open;
    // Compared only when open is true; the closed cases leave it empty.
    const char *query;
};

class MentionDetection : public ::testing::TestWithParam<MentionCase>
{
};

TEST_P(MentionDetection, FollowsTheRule)
{
    const MentionCase &c = GetParam();
    const std::optional<Mention> mention = detectMention(QString::fromUtf8(c.text));
    ASSERT_EQ(mention.has_value(), c.open);
    if (mention) {
        EXPECT_EQ(mention->query, QString::fromUtf8(c.query));
        // The length covers the '@' as well: "The spell @Mag" gives the query "mag" and length 4,
        // and a bare '@' gives an empty query and length 1.
        EXPECT_EQ(mention->length, mention->query.size() + 1);
    }
}

// The last '@' counts, so "a@b@c" asks for "c" and "@@" is open with an empty query. A space, a
// no-break space or a line feed after the '@' closes the mention, and so does a 41st character.
// The case names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, MentionDetection,
    ::testing::Values(
        MentionCase{"Query", "The spell @Mag", true, "mag"}, MentionCase{"BareAt", "x @", true, ""},
        MentionCase{"Chinese", "他想起@魔法", true, "魔法"}, MentionCase{"SpaceCloses", "@mag ", false, ""},
        MentionCase{"NonBreakingSpaceCloses", "@ma\u00A0g", false, ""},
        MentionCase{"SecondAt", "a@b@c", true, "c"}, MentionCase{"DoubleAt", "@@", true, ""},
        MentionCase{"FortyCharacters", "@aaaaaaaaaabbbbbbbbbbccccccccccdddddddddd", true,
                    "aaaaaaaaaabbbbbbbbbbccccccccccdddddddddd"},
        MentionCase{"FortyOneCharacters", "@aaaaaaaaaabbbbbbbbbbccccccccccddddddddddX", false, ""},
        MentionCase{"LineFeedCloses", "@ma\ng", false, ""}),
    [](const ::testing::TestParamInfo<MentionCase> &info) { return std::string(info.param.name); });

TEST(MentionText, BlockBoundariesReadAsLineFeedsAndLookBackIsLimited)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("first\n@mag"));
    // The text has 10 characters and the document counts 11 with its final separator, so this
    // position is the end. The block boundary comes back as a line feed, which closes a mention,
    // so none can reach over two paragraphs.
    EXPECT_EQ(textBeforePosition(document, document.characterCount() - 1), QStringLiteral("first\n@mag"));
    EXPECT_EQ(textBeforePosition(document, 8), QStringLiteral("first\n@m"));
    document.setPlainText(QString(100, QLatin1Char('x')) + QStringLiteral("@q"));
    // Position 102 is the end of 100 letters plus "@q"; the result is cut to the limit instead of
    // holding all 102 characters.
    EXPECT_EQ(textBeforePosition(document, 102).size(), mentionLookBack);
}

class ReferenceMentions : public test::WorkspaceTest
{
protected:
    // An empty bookId makes a note that belongs to no book, which a search within a book finds
    // too. The update time is passed in so that the expected order does not depend on the clock.
    QString addNote(const QString &bookId, const QString &title, const QStringList &tags,
                    const QString &updatedAt, bool pinned = false)
    {
        Record note = RecordDefaults::note(bookId);
        note["title"] = toUtf8(title);
        note["tags"] = textList(tags);
        note["pinned"] = pinned;
        note["updatedAt"] = toUtf8(updatedAt);
        // An ASSERT cannot be used in a function that returns a value, so a failed put is recorded
        // and the test goes on.
        EXPECT_TRUE(m_db.put(QStringLiteral("notes"), note).ok());
        return textField(note, "id");
    }

    static QStringList ids(const std::vector<ReferenceMention> &mentions)
    {
        QStringList result;
        for (const ReferenceMention &mention : mentions)
            result << mention.id;
        return result;
    }
};

TEST_F(ReferenceMentions, MatchesTitleAndTagsInLibraryOrder)
{
    const QString ref = QStringLiteral("ai-reference");
    const QString rules = addNote("b1", "Magic rules", {ref, "magic"}, "2026-03-01T00:00:00.000Z");
    const QString town = addNote("b1", "Town", {"mage-guild", ref}, "2026-03-03T00:00:00.000Z");
    const QString global = addNote("", "Imagery", {ref}, "2026-01-01T00:00:00.000Z", true);
    addNote("b2", "Other book magic", {ref}, "2026-03-04T00:00:00.000Z");
    addNote("b1", "Magazine", {"idea"}, "2026-03-04T00:00:00.000Z");
    addNote("b1", "Plain", {ref, "history"}, "2026-03-04T00:00:00.000Z");

    // The pinned note comes first although it is the oldest, then the newer of the other two.
    // Imagery matches inside its title and Town only through its tag "mage-guild". The note of the
    // other book, Magazine without the reference tag and Plain without a match stay out.
    EXPECT_EQ(ids(findReferenceMentions(m_db, "b1", "mag")), (QStringList{global, town, rules}));
    // An empty query takes every reference note in reach, so Plain joins the three above.
    EXPECT_EQ(findReferenceMentions(m_db, "b1", QString()).size(), 4u);
    // The tag that marks a note as a reference is not searched itself, or this query would match
    // all of them.
    EXPECT_TRUE(findReferenceMentions(m_db, "b1", "ai-reference").empty());
    // The hyphen rules out Imagery, which contains "mage" but not "mage-".
    const std::vector<ReferenceMention> found = findReferenceMentions(m_db, "b1", "mage-");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].category, QStringLiteral("mage-guild"));
}

TEST_F(ReferenceMentions, AtMostEight)
{
    for (int i = 0; i < 10; ++i)
        addNote("b1", QStringLiteral("ref %1").arg(i), {"ai-reference"}, "2026-03-01T00:00:00.000Z");
    EXPECT_EQ(findReferenceMentions(m_db, "b1", QString()).size(), 8u);
}

TEST(ReferenceLabels, PresetTagsShowTheirNames)
{
    // The labels follow the language of a shared instance, so it is set before they are compared.
    I18n::instance().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(referenceCategoryLabel(QStringLiteral("magic")), QStringLiteral("Magic System"));
    // A tag that is not a preset is shown as it stands, while an empty one becomes "Other".
    EXPECT_EQ(referenceCategoryLabel(QStringLiteral("lore")), QStringLiteral("lore"));
    EXPECT_EQ(referenceCategoryLabel(QString()), QStringLiteral("Other"));
    EXPECT_EQ(referenceMentionTitle({QStringLiteral("id"), QString(), QString()}),
              QStringLiteral("Untitled reference"));
}

TEST(WebLinks, OnlyWebAndMailAddressesOpen)
{
    EXPECT_TRUE(isOpenableLink(QUrl(QStringLiteral("https://example.com/x"))));
    EXPECT_TRUE(isOpenableLink(QUrl(QStringLiteral("mailto:me@example.com"))));
    // The last of these has no scheme at all and is refused like the schemes that are not web or
    // mail.
    for (const char *url : {"file:///etc/passwd", "javascript:alert(1)", "smb://host/share", "relative/path"})
        EXPECT_FALSE(isOpenableLink(QUrl(QString::fromLatin1(url)))) << url;
    EXPECT_EQ(webAddressHref(QStringLiteral("www.example.com")), QStringLiteral("https://www.example.com"));
    EXPECT_FALSE(webAddressHref(QStringLiteral("example")).has_value());
    EXPECT_FALSE(webAddressHref(QStringLiteral("https://")).has_value());
}

} // namespace
} // namespace tessaly
