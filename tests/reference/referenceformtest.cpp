/*
 * Checks the form's own rules without a database, reader or window: how reading, summarising and
 * failing change its fields, and what note record it builds. Each test gets a fresh form and a
 * fixed clock, so the timestamps in a note can be compared exactly. The last test turns such a
 * record into the plain copy kept among the ideas.
 */
#include "reference/referenceform.h"

#include "app/i18n.h"
#include "store/clock.h"

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

class ReferenceFormTest : public ::testing::Test
{
protected:
    // The clock is shared by the whole process, so TearDown must reset it or later tests would see
    // this fixed time.
    void SetUp() override { Clock::setFixedNow(QDateTime::fromString(kNow, Qt::ISODateWithMs)); }
    void TearDown() override { Clock::reset(); }

    static constexpr const char *kNow = "2026-05-01T08:00:00.000Z";
    ReferenceForm m_form;
};

TEST_F(ReferenceFormTest, SavedNoteCarriesTheSelectedTagsThenTheSourceNames)
{
    m_form.title = QStringLiteral("  Sect rules ");
    m_form.content = QStringLiteral("\n Disciples may not duel. \n");
    m_form.selectedTags = {QStringLiteral("magic")};
    // The source name is split at commas for the tags, each part is trimmed and the empty part
    // between the two commas is dropped, leaving Baidu Baike, wiki and magic.
    m_form.sourceName = QStringLiteral(" Baidu Baike ,, wiki ,magic");
    m_form.linkedCharacters = {QStringLiteral("c1")};
    m_form.linkedChapters = {QStringLiteral("ch1"), QStringLiteral("ch2")};
    m_form.address = QStringLiteral(" https://example.org/sect ");
    const std::optional<Record> note = m_form.referenceNote(QStringLiteral("book-1"));
    ASSERT_TRUE(note.has_value());
    // Duplicates between the selection and the source name are kept: magic appears once from each.
    EXPECT_EQ(textListField(*note, "tags"),
              (QStringList{"ai-reference", "magic", "Baidu Baike", "wiki", "magic"}));
    EXPECT_EQ(textField(*note, "title"), QStringLiteral("Sect rules"));
    EXPECT_EQ(textField(*note, "content"), QStringLiteral("Disciples may not duel."));
    EXPECT_EQ(textField(*note, "bookId"), QStringLiteral("book-1"));
    EXPECT_TRUE(boolField(*note, "pinned"));
    EXPECT_EQ(textListField(*note, "linkedCharacterIds"), QStringList{"c1"});
    EXPECT_EQ(textListField(*note, "linkedChapterIds"), (QStringList{"ch1", "ch2"}));
    EXPECT_EQ(textField(*note, "sourceUrl"), QStringLiteral("https://example.org/sect"));
    // The stored name is trimmed at its ends only; the inner commas and spaces stay as typed.
    EXPECT_EQ(textField(*note, "sourceName"), QStringLiteral("Baidu Baike ,, wiki ,magic"));
    EXPECT_EQ(textField(*note, "createdAt"), QString::fromLatin1(kNow));
    EXPECT_EQ(textField(*note, "updatedAt"), QString::fromLatin1(kNow));
    // A UUID in text form without braces has 32 hex digits and 4 hyphens, 36 characters.
    EXPECT_EQ(textField(*note, "id").size(), 36);
}

TEST_F(ReferenceFormTest, NothingIsSavedWithoutContentAndAnEmptyTitleStaysEmpty)
{
    m_form.title = QStringLiteral("Title");
    // Content made of spaces, a line break and a tab counts as empty, so a title does not save it.
    m_form.content = QStringLiteral(" \n\t ");
    EXPECT_FALSE(m_form.referenceNote(std::nullopt).has_value());

    m_form.title.clear();
    m_form.content = QStringLiteral("Text");
    const std::optional<Record> note = m_form.referenceNote(std::nullopt);
    ASSERT_TRUE(note.has_value());
    // The empty title is stored as it is; the replacement text for untitled references is left to
    // display and to the ideas copy.
    EXPECT_EQ(textField(*note, "title"), QString());
    // Without a book the field reads as empty text, which marks a reference that belongs to no
    // book.
    EXPECT_EQ(textField(*note, "bookId"), QString());
    EXPECT_EQ(textListField(*note, "tags"), QStringList{"ai-reference"});
}

TEST_F(ReferenceFormTest, AReadSourceGivesTheAddressAndTheName)
{
    ReferenceSource source;
    source.title = QStringLiteral("Azure Cloud Sect");
    source.sourceName = QStringLiteral("Wikipedia");
    source.url = QStringLiteral("https://en.wikipedia.org/wiki/Azure");
    // This address is typed before the source arrives, and the note below must carry the source's
    // own address instead.
    m_form.address = QStringLiteral("https://typed.example");
    m_form.takeSource(source);
    EXPECT_EQ(m_form.stage, ReferenceForm::Stage::Analyzing);
    EXPECT_EQ(m_form.title, source.title);
    // Set between the source and its summary to show that takeSummary() replaces the selection.
    m_form.selectedTags = {QStringLiteral("history")};
    m_form.takeSummary(QStringLiteral("A sect."), {QStringLiteral("faction")});
    EXPECT_EQ(m_form.stage, ReferenceForm::Stage::Done);
    EXPECT_EQ(m_form.selectedTags, QStringList{"faction"});
    const std::optional<Record> note = m_form.referenceNote(std::nullopt);
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(textField(*note, "sourceUrl"), source.url);
    EXPECT_EQ(textListField(*note, "tags"), (QStringList{"ai-reference", "faction", "Wikipedia"}));

    m_form.clear();
    EXPECT_FALSE(m_form.source.has_value());
    // Clearing must drop the typed address along with the source, or the next note would inherit
    // it.
    EXPECT_TRUE(m_form.title.isEmpty() && m_form.selectedTags.isEmpty() && m_form.address.isEmpty());
    EXPECT_EQ(m_form.stage, ReferenceForm::Stage::Idle);
}

TEST_F(ReferenceFormTest, TagsAreAddedOnceAndExtractsJoinTheSelection)
{
    // Tags are trimmed before they are compared, so the second wiki is a duplicate, and the blank
    // one is ignored.
    ReferenceForm::addTag(m_form.selectedTags, QStringLiteral("  wiki "));
    ReferenceForm::addTag(m_form.selectedTags, QStringLiteral("wiki"));
    ReferenceForm::addTag(m_form.selectedTags, QStringLiteral("   "));
    EXPECT_EQ(m_form.selectedTags, QStringList{"wiki"});
    m_form.takeExtract(QStringLiteral("Short."), {QStringLiteral("magic"), QStringLiteral("wiki")});
    // Extracted tags join behind the existing ones without repeats, unlike those of a summary.
    EXPECT_EQ(m_form.selectedTags, (QStringList{"wiki", "magic"}));
    EXPECT_EQ(m_form.content, QStringLiteral("Short."));
    // Toggling removes a value that is present, which leaves magic alone.
    ReferenceForm::toggle(m_form.selectedTags, QStringLiteral("wiki"));
    EXPECT_EQ(m_form.selectedTags, QStringList{"magic"});
    // An empty code falls back to fetch_failed, so a failure always leaves a message to show.
    m_form.fail({});
    EXPECT_EQ(m_form.stageError, QStringLiteral("fetch_failed"));
}

TEST_F(ReferenceFormTest, TheIdeasCopyIsAnOrdinaryNote)
{
    // The language is global to the process. It is set to English for the expected title and put
    // back at the end.
    const QString language = I18n::instance().language();
    I18n::instance().setLanguage(QStringLiteral("en"));
    m_form.content = QStringLiteral("Text");
    m_form.linkedCharacters = {QStringLiteral("c1")};
    const std::optional<Record> copy = ideasNoteOf(*m_form.referenceNote(QStringLiteral("b")));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(textField(*copy, "title"), QStringLiteral("Untitled reference"));
    // The copy loses the reference tag and the pin, so it no longer counts as a reference, but
    // keeps its book and links.
    EXPECT_TRUE(textListField(*copy, "tags").isEmpty());
    EXPECT_FALSE(boolField(*copy, "pinned"));
    EXPECT_EQ(textField(*copy, "bookId"), QStringLiteral("b"));
    EXPECT_EQ(textListField(*copy, "linkedCharacterIds"), QStringList{"c1"});
    EXPECT_FALSE(ideasNoteOf(Record{{"content", "  "}}).has_value());
    I18n::instance().setLanguage(language);
}

} // namespace
} // namespace tessaly::test
