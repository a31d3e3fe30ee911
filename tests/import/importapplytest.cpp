/*
 * Applies import suggestions to a book in a test workspace and checks the records that result. A
 * suggestion is built in memory, then written in one of two ways: by destination, where an
 * ImportChoice decides the place as on a card, or by target, where the suggestion's own target and
 * a How value decide. Before an Update or a run over several suggestions, duplicates are matched
 * against the stored book and put on the suggestion, so matching has to come before writing. The
 * last tests check the matching alone, with a table of titles and openings.
 */
#include "import/duplicatematcher.h"
#include "import/importapplier.h"
#include "import/importbook.h"
#include "import/reviewrun.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "testsupport.h"

namespace tessaly {
namespace {

// Applies by target put this after the imported text, parted from it by a blank line; the ability
// written by destination below is stored without it.
const QString kNote = QStringLiteral("Generated from imported file");

// Each call takes a new record id, so tests can tell suggestions apart by id. The summary is the
// first 20 characters of the content, which for the short texts used here is the whole content.
ImportSuggestion suggestion(const char *target, const QString &title, const QString &content)
{
    ImportSuggestion made;
    made.id = newRecordId();
    made.sourceId = QStringLiteral("s1");
    made.sourceName = QStringLiteral("sheet.md");
    made.target = QString::fromLatin1(target);
    made.title = title;
    made.content = content;
    made.summary = content.left(20);
    return made;
}

class ImportApplyTest : public test::WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        m_book = m_build.book();
    }

    // Two applies made through this helper share no applier object, so what the second one builds
    // on, such as the notes of a story act, has to come from the stored records.
    ImportApplier applier() { return ImportApplier(m_db, m_book, kNote); }

    std::vector<Record> ofBook(const QString &table) const
    {
        return m_db.where(table, QStringLiteral("bookId"), toUtf8(m_book));
    }

    // Meant for tables that should hold exactly one record of the book. It uses EXPECT because
    // gtest's ASSERT macros need a void function, and it returns an empty object when nothing was
    // stored so that front() is not called on an empty vector.
    Record only(const QString &table) const
    {
        const std::vector<Record> records = ofBook(table);
        EXPECT_EQ(records.size(), 1u) << table.toStdString();
        return records.empty() ? Record::object() : records.front();
    }

    // Reads the book again on each call, so records a test has just built take part in the match.
    // Call it before applying the suggestion, or the suggestion can match the record it has itself
    // become.
    std::optional<SuggestionDuplicate> duplicateOf(const ImportSuggestion &made) const
    {
        return DuplicateMatcher(ImportBook::read(m_db, m_book).value()).match(made);
    }

    QString m_book;
};

// The same suggestion takes both ways in turn. The default choice turns an item into a pinned note
// tagged as reference, while the target way stores a real item whose content goes to the effect
// field.
TEST_F(ImportApplyTest, AnItemFromItsCardIsAReferenceNoteAndByTargetAnItem)
{
    ImportSuggestion item = suggestion("item", QStringLiteral("玄鐵劍"), QStringLiteral("重劍無鋒"));
    item.itemType = QStringLiteral("weapon");
    ASSERT_TRUE(applier().applyByDestination(item, ImportChoice::defaultFor(item)).ok());
    const Record note = only(Tables::notes);
    EXPECT_TRUE(boolField(note, "pinned"));
    EXPECT_EQ(textListField(note, "tags").value(0), QStringLiteral("ai-reference"));
    EXPECT_EQ(textField(note, "sourceName"), QStringLiteral("sheet.md"));
    // This has to be checked before the apply by target, which adds an item.
    EXPECT_TRUE(ofBook(Tables::items).empty());

    ASSERT_TRUE(applier().applyByTarget(item, ImportApplier::How::New).ok());
    const Record stored = only(Tables::items);
    EXPECT_EQ(textField(stored, "type"), QStringLiteral("weapon"));
    EXPECT_EQ(textField(stored, "effect"), QStringLiteral("重劍無鋒\n\n") + kNote);
}

// Both applies make a character of the same name, since neither the default choice nor How::New
// merges into an existing one. Only the role differs: the card leaves the one from RecordDefaults,
// the target way takes "antagonist". Tags become aliases both ways.
TEST_F(ImportApplyTest, ACardKeepsTheNewCharacterRoleAndTheTargetTakesTheSuggestedOne)
{
    ImportSuggestion character = suggestion("character", QStringLiteral("林平"), QStringLiteral("沉穩"));
    character.role = QStringLiteral("antagonist");
    character.tags = {QStringLiteral("小平")};
    ASSERT_TRUE(applier().applyByDestination(character, ImportChoice::defaultFor(character)).ok());
    ASSERT_TRUE(applier().applyByTarget(character, ImportApplier::How::New).ok());
    const std::vector<Record> characters = ofBook(Tables::characters);
    ASSERT_EQ(characters.size(), 2u);
    QStringList roles;
    for (const Record &stored : characters) {
        roles.append(textField(stored, "role"));
        EXPECT_EQ(textListField(stored, "aliases"), QStringList{QStringLiteral("小平")});
    }
    // Sorting makes the check independent of the order in which the records are returned. The
    // expected list has to be in sorted order too, so a default role that sorts before
    // "antagonist" would need the two entries swapped.
    roles.sort();
    EXPECT_EQ(roles, (QStringList{QStringLiteral("antagonist"),
                                  textField(RecordDefaults::character(m_book), "role")}));
}

// Runs the same append on a chapter without text and on one with text. The empty one gets just the
// new text and takes over the suggestion's summary; the written one gets a blank line between old
// and new, and its own summary stays.
TEST_F(ImportApplyTest, AppendingToAChapterJoinsWithABlankLineOnlyAfterText)
{
    const QString empty = m_build.chapter(m_book, {{"title", "空"}});
    const QString written =
        m_build.chapter(m_book, {{"title", "有"}, {"content", "舊文"}, {"summary", "舊"}});
    ImportSuggestion part = suggestion("chapter", QStringLiteral("續"), QStringLiteral("新文"));
    ImportChoice choice = ImportChoice::defaultFor(part);
    choice.chapterMode = QStringLiteral("append");
    for (const QString &id : {empty, written}) {
        choice.chapterId = id;
        const ApplyOutcome outcome = applier().applyByDestination(part, choice);
        ASSERT_TRUE(outcome.ok());
        ASSERT_TRUE(outcome.previous); // what an undo puts back
        EXPECT_EQ(textField(*outcome.previous, "content"), id == empty ? QString() : QStringLiteral("舊文"));
    }
    EXPECT_EQ(textField(*m_db.get(Tables::chapters, empty), "content"), QStringLiteral("新文"));
    EXPECT_EQ(textField(*m_db.get(Tables::chapters, empty), "summary"), part.summary);
    const Record joined = *m_db.get(Tables::chapters, written);
    EXPECT_EQ(textField(joined, "content"), QStringLiteral("舊文\n\n新文"));
    EXPECT_EQ(textField(joined, "summary"), QStringLiteral("舊"));
    // Two old and two new characters make 4; the blank line between them adds nothing to the
    // count.
    EXPECT_EQ(integerField(joined, "wordCount"), 4);
}

// When the stored content is HTML, the plain imported text is escaped and wrapped in a paragraph
// of its own. Without the escaping, "<文>" would be read as a tag instead of text.
TEST_F(ImportApplyTest, AppendingToARichTextChapterAddsParagraphs)
{
    const QString chapter = m_build.chapter(m_book, {{"content", "<p>舊文</p>"}});
    ImportSuggestion part = suggestion("chapter", QStringLiteral("續"), QStringLiteral("新<文>"));
    ImportChoice choice = ImportChoice::defaultFor(part);
    choice.chapterMode = QStringLiteral("append");
    choice.chapterId = chapter;
    ASSERT_TRUE(applier().applyByDestination(part, choice).ok());
    EXPECT_EQ(textField(*m_db.get(Tables::chapters, chapter), "content"),
              QStringLiteral("<p>舊文</p><p>新&lt;文&gt;</p>"));
}

// The choice can hold an id whose record is gone by the time it is applied. The failure code then
// names the kind of record that was missing.
TEST_F(ImportApplyTest, ARecordDeletedMeanwhileIsNamedOnTheCard)
{
    ImportSuggestion part = suggestion("chapter", QStringLiteral("續"), QStringLiteral("新文"));
    ImportChoice choice = ImportChoice::defaultFor(part);
    choice.chapterMode = QStringLiteral("append");
    choice.chapterId = QStringLiteral("gone");
    EXPECT_EQ(applier().applyByDestination(part, choice).failure, QStringLiteral("missing_chapter"));
    // The chapter fields still hold their old values here; the destination decides which id is
    // looked up, so the failure is now about the character.
    choice.destination = QStringLiteral("character");
    choice.characterMode = QStringLiteral("update");
    choice.characterId = QStringLiteral("gone");
    EXPECT_EQ(applier().applyByDestination(part, choice).failure, QStringLiteral("missing_character"));
    // A missing chapter is not replaced by a new one.
    EXPECT_TRUE(ofBook(Tables::chapters).empty());
}

// The destination and section in the choice outweigh the suggestion's own target: a "note" ends up
// in the abilities table, tied to the character by characterId. The outcome carries the
// character's name, not the title of the ability.
TEST_F(ImportApplyTest, AnAbilityGoesToTheChosenCharacter)
{
    const QString lin = m_build.character(m_book, {{"name", "林平"}});
    ImportSuggestion skill = suggestion("note", QStringLiteral("天罡劍法"), QStringLiteral("三十六式"));
    ImportChoice choice = ImportChoice::defaultFor(skill);
    choice.destination = QStringLiteral("character");
    choice.characterMode = QStringLiteral("update");
    choice.characterId = lin;
    choice.characterSection = QStringLiteral("abilitiesItems");
    const ApplyOutcome outcome = applier().applyByDestination(skill, choice);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.name, QStringLiteral("林平"));
    const Record ability = only(Tables::abilities);
    EXPECT_EQ(textField(ability, "characterId"), lin);
    EXPECT_EQ(textField(ability, "description"), QStringLiteral("三十六式"));
}

// Update does not touch notes that exist, even when a duplicate was found. The contents differ, so
// the match comes from the title, and the book ends up with two notes of that title.
TEST_F(ImportApplyTest, UpdatingANoteStillMakesANewOne)
{
    const QString existing = m_build.note(m_book, {{"title", "設定"}, {"content", "舊"}});
    ImportSuggestion note = suggestion("note", QStringLiteral("設定"), QStringLiteral("新"));
    note.duplicate = duplicateOf(note);
    ASSERT_TRUE(note.duplicate);
    EXPECT_EQ(note.duplicate->id, existing);
    ASSERT_TRUE(applier().applyByTarget(note, ImportApplier::How::Update).ok());
    EXPECT_EQ(ofBook(Tables::notes).size(), 2u);
    EXPECT_EQ(textField(*m_db.get(Tables::notes, existing), "content"), QStringLiteral("舊"));
}

// An update merges instead of replacing. The alias 阿平 is on both sides and is kept once, 林少俠 is
// added after it, and the new text follows the old backstory, with the import note last.
TEST_F(ImportApplyTest, UpdatingACharacterKeepsItsFactionAndAddsAliases)
{
    const QString lin = m_build.character(
        m_book, {{"name", "林平"}, {"faction", "青雲門"}, {"aliases", {"阿平"}}, {"backstory", "出身寒微"}});
    ImportSuggestion character = suggestion("character", QStringLiteral("林平"), QStringLiteral("後來成名"));
    character.tags = {QStringLiteral("阿平"), QStringLiteral("林少俠")};
    // Set before the apply, so that the update has a stored character to go to.
    character.duplicate = duplicateOf(character);
    ASSERT_TRUE(character.duplicate);
    const ApplyOutcome outcome = applier().applyByTarget(character, ImportApplier::How::Update);
    ASSERT_TRUE(outcome.ok());
    EXPECT_TRUE(outcome.updated);
    // Fails as well if the update had added a second character beside the first.
    const Record stored = only(Tables::characters);
    EXPECT_EQ(textField(stored, "id"), lin);
    EXPECT_EQ(textField(stored, "faction"), QStringLiteral("青雲門"));
    EXPECT_EQ(textListField(stored, "aliases"),
              (QStringList{QStringLiteral("阿平"), QStringLiteral("林少俠")}));
    EXPECT_EQ(textField(stored, "backstory"), QStringLiteral("出身寒微\n\n後來成名\n\n") + kNote);
}

// Both applies go to the same act, whose id is the book id followed by "-opening". Each adds its
// title, a line break and its content, and a blank line parts the second from the first.
TEST_F(ImportApplyTest, TwoStoryStructureAppliesAddTwoParagraphs)
{
    ImportChoice choice;
    choice.destination = QStringLiteral("storyStructure");
    ASSERT_TRUE(applier()
                    .applyByDestination(suggestion("note", QStringLiteral("A"), QStringLiteral("x")), choice)
                    .ok());
    ASSERT_TRUE(applier()
                    .applyByDestination(suggestion("note", QStringLiteral("B"), QStringLiteral("y")), choice)
                    .ok());
    const std::optional<Record> act = m_db.get(Tables::storyActs, m_book + QStringLiteral("-opening"));
    ASSERT_TRUE(act);
    EXPECT_EQ(textField(*act, "notes"), QStringLiteral("A\nx\n\nB\ny"));
}

// The owner's name is looked up among aliases too: 林平 is an alias of 林平之, so that character owns
// the item although 張三 is linked. A name that no character has falls back to the linked character.
TEST_F(ImportApplyTest, AnOwnerNamedByAliasWinsOverTheLinkedCharacter)
{
    const QString linked = m_build.character(m_book, {{"name", "張三"}});
    const QString owner = m_build.character(m_book, {{"name", "林平之"}, {"aliases", {"林平"}}});
    ImportSuggestion item = suggestion("item", QStringLiteral("辟邪劍譜"), QStringLiteral("劍譜"));
    item.ownerName = QStringLiteral("林平");
    item.linkedCharacterIds = {linked};
    ASSERT_TRUE(applier().applyByTarget(item, ImportApplier::How::New).ok());
    EXPECT_EQ(textField(only(Tables::items), "ownerCharacterId"), owner);

    item.ownerName = QStringLiteral("無此人");
    ASSERT_TRUE(applier().applyByTarget(item, ImportApplier::How::New).ok());
    // There are two items now, so only() no longer fits. The first belongs to the named owner, so
    // finding the linked id in the list speaks for the second.
    QStringList owners;
    for (const Record &stored : ofBook(Tables::items))
        owners.append(textField(stored, "ownerCharacterId"));
    EXPECT_TRUE(owners.contains(linked));
}

// The chapter built first makes the imported one come second, with sortOrder 1. Linked characters
// are given as ids but stored in the tags by name.
TEST_F(ImportApplyTest, ChaptersByTargetNameTheirSourceAndLinkedCharacters)
{
    const QString lin = m_build.character(m_book, {{"name", "林平"}});
    m_build.chapter(m_book);
    ImportSuggestion chapter = suggestion("chapter", QStringLiteral("第一章"), QStringLiteral("林平下山"));
    chapter.linkedCharacterIds = {lin};
    ASSERT_TRUE(applier().applyByTarget(chapter, ImportApplier::How::New).ok());
    const std::vector<Record> chapters = m_db.chaptersOfBook(m_book);
    ASSERT_EQ(chapters.size(), 2u);
    const Record &stored = chapters.back();
    EXPECT_EQ(integerField(stored, "sortOrder"), 1);
    EXPECT_EQ(textListField(stored["tags"], "characters"), QStringList{QStringLiteral("林平")});
    EXPECT_EQ(textField(stored["sourceMeta"], "type"), QStringLiteral("import"));
    EXPECT_EQ(textField(stored["sourceMeta"], "parser"), QStringLiteral("import-center"));
    EXPECT_EQ(textField(stored["sourceMeta"], "fileName"), QStringLiteral("sheet.md"));
    // An exact time can be expected here only while the test workspace keeps its clock at this
    // moment.
    EXPECT_EQ(textField(stored["sourceMeta"], "importedAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));
}

// A skip counts as a success, so ok() alone does not tell whether a record was stored; written
// does.
TEST_F(ImportApplyTest, ASkipWritesNothing)
{
    const ImportSuggestion note = suggestion("note", QStringLiteral("x"), QStringLiteral("y"));
    const ApplyOutcome outcome = applier().applyByTarget(note, ImportApplier::How::Skip);
    EXPECT_TRUE(outcome.ok());
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(ofBook(Tables::notes).empty());
}

// Of four suggestions the second repeats a stored character. The run writes the chapter, reports
// the character's id as the duplicate and returns, so the world entry behind it is not written
// yet.
TEST_F(ImportApplyTest, AddSelectedStopsAtTheFirstDuplicate)
{
    m_build.character(m_book, {{"name", "林平"}});
    QList<ImportSuggestion> suggestions{suggestion("chapter", QStringLiteral("第一章"), QStringLiteral("甲")),
                                        suggestion("character", QStringLiteral("林平"), QStringLiteral("乙")),
                                        suggestion("world", QStringLiteral("青雲山"), QStringLiteral("丙")),
                                        suggestion("note", QStringLiteral("未選"), QStringLiteral("丁"))};
    suggestions[3].selected = false;
    // All are matched before anything is written, so the chapter does not count as a duplicate of
    // itself.
    for (ImportSuggestion &made : suggestions)
        made.duplicate = duplicateOf(made);
    ImportApplier writer = applier();
    ReviewRunResult run = addSelected(writer, suggestions);
    EXPECT_EQ(run.applied, QStringList{suggestions[0].id});
    EXPECT_EQ(run.duplicateId, suggestions[1].id);
    EXPECT_EQ(run.chapters, 1);
    EXPECT_TRUE(ofBook(Tables::worldEntries).empty());

    // Once the duplicate is answered, the next run goes on with the rest; notes are not counted.
    suggestions.removeFirst();
    suggestions.removeFirst();
    // With the first two removed, the list holds the world entry at 0 and the note that was left
    // out at 1. Selecting the note makes two applied suggestions, of which the counters show only
    // the world entry.
    suggestions[1].selected = true;
    run = addSelected(writer, suggestions);
    EXPECT_EQ(run.applied.size(), 2);
    EXPECT_FALSE(run.duplicateId);
    EXPECT_EQ(run.world, 1);
    EXPECT_EQ(run.characters + run.chapters + run.items, 0);
}

// One row of the table below. The name becomes part of the gtest name, so it has to be unique and
// made of letters and digits; duplicate is the expected result.
struct DuplicateCase
{
    const char *name;
    const char *target;
    QString title;
    QString content;
    bool duplicate;
};

class DuplicateMatchTest : public ImportApplyTest, public ::testing::WithParamInterface<DuplicateCase>
{
};

// Titles are compared ignoring case and extra spaces, and chapters also by the first 220
// characters of their text. The stored chapters cover a long opening, an empty title, and text
// that begins with 1000 spaces. The opening has to be taken after white space is reduced: cut
// first, it would hold nothing but spaces.
TEST_P(DuplicateMatchTest, MatchesByTitleOrOpening)
{
    const QString opening(230, QChar(u'文'));
    m_build.chapter(m_book, {{"title", "第一章  Start"},
                             {"content", toUtf8(opening.left(220) + QString(2000, QChar(u'甲')))}});
    m_build.chapter(m_book, {{"title", ""}, {"content", "別的"}});
    m_build.chapter(m_book, {{"title", "空白開頭"},
                             {"content", toUtf8(QString(1000, u' ') + QStringLiteral("Opening  Line") +
                                                QString(300, QChar(u'乙')))}});
    m_build.character(m_book, {{"name", "Lin Ping"}});
    const DuplicateCase &c = GetParam();
    const std::optional<SuggestionDuplicate> found = duplicateOf(suggestion(c.target, c.title, c.content));
    EXPECT_EQ(found.has_value(), c.duplicate);
}

// The same run of characters as the opening in the test body, which the table cannot reach. Only
// the parts cut from it matter, so any length from 220 up would do.
const QString kLong(230, QChar(u'文'));

// The stored opening is 220 times 文. A text with 220 of them matches whatever follows; with 219,
// character 220 is 乙 and the match fails. "opening line" has 12 characters, so the next 208 of 乙
// fill up the rest of that opening. The note row finds nothing because just a chapter has this
// title; a note of the same title would match.
INSTANTIATE_TEST_SUITE_P(
    Rules, DuplicateMatchTest,
    ::testing::Values(
        DuplicateCase{"TitleIgnoringCaseAndSpaces", "chapter", QStringLiteral(" 第一章 start "),
                      QStringLiteral("x"), true},
        DuplicateCase{"Same220Characters", "chapter", QStringLiteral("另一章"),
                      kLong.left(220) + QStringLiteral("乙"), true},
        DuplicateCase{"Only219Characters", "chapter", QStringLiteral("另一章"),
                      kLong.left(219) + QStringLiteral("乙"), false},
        DuplicateCase{"EmptyTitleMatchesTheUntitledChapter", "chapter", QString(), QStringLiteral("新"),
                      true},
        DuplicateCase{"OpeningAfterLongWhiteSpace", "chapter", QStringLiteral("另一章"),
                      QStringLiteral("opening line") + QString(300, QChar(u'乙')), true},
        DuplicateCase{"CharacterByName", "character", QStringLiteral("lin  ping"), QString(), true},
        DuplicateCase{"CharacterTextIsNotCompared", "character", QStringLiteral("Other"), QString(), false},
        DuplicateCase{"OtherKindsAreNotCompared", "note", QStringLiteral("第一章 Start"), QStringLiteral("x"),
                      false}),
    [](const ::testing::TestParamInfo<DuplicateCase> &info) { return std::string(info.param.name); });

// The texts differ, so the match rests on both titles being empty. The result carries a readable
// title in place of the empty one that is stored.
TEST_F(ImportApplyTest, AnEmptyTitledDuplicateShowsTheUntitledText)
{
    m_build.chapter(m_book, {{"title", ""}, {"content", "舊"}});
    const std::optional<SuggestionDuplicate> found =
        duplicateOf(suggestion("chapter", QString(), QStringLiteral("新")));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->target, QStringLiteral("chapter"));
    EXPECT_EQ(found->title, QStringLiteral("Untitled chapter"));
}

} // namespace
} // namespace tessaly
