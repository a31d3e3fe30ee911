/*
 * Assembles the JSON documents and the system prompts for the three AI checks. Each document
 * function reads the store afresh and returns a self-contained Record, with whole records where
 * the check needs detail and trimmed chapters where a summary will do. The prompts are constant
 * text and do not depend on the documents.
 */
#include "storybible/structureprompts.h"

#include "app/choicetable.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "storybible/storychoices.h"
#include "storybible/structurerules.h"

namespace tessaly {

namespace StructurePrompts {

namespace {

// Starting from an array makes a book without records send [] rather than null. The records are
// taken by value so they can be moved into it.
Record listOf(std::vector<Record> records)
{
    Record list = Record::array();
    for (Record &record : records)
        list.push_back(std::move(record));
    return list;
}

Record ofBook(const Database &db, const QString &table, const QString &bookId)
{
    return listOf(db.where(table, QStringLiteral("bookId"), toUtf8(bookId)));
}

// The chapters in chapter order, each with only the given fields (in that order).
Record chaptersWith(const Database &db, const QString &bookId, std::initializer_list<const char *> fields)
{
    // Chapters are copied field by field, which keeps their content out of the document.
    Record list = Record::array();
    for (const Record &chapter : db.chaptersOfBook(bookId)) {
        Record entry = Record::object();
        for (const char *field : fields) {
            // A field the record lacks is left out, as a JSON writer leaves out what is undefined.
            if (const auto found = chapter.find(field); found != chapter.end())
                entry[field] = *found;
        }
        list.push_back(std::move(entry));
    }
    return list;
}

} // namespace

// The order of these assignments is the fixed key order of the document, so rearranging them
// changes what is sent.
Record fullBookDocument(const Database &db, const QString &bookId)
{
    Record document = Record::object();
    document["chapters"] = chaptersWith(db, bookId, {"title", "summary", "tags"});
    document["characters"] = ofBook(db, Tables::characters, bookId);
    document["abilities"] = ofBook(db, Tables::abilities, bookId);
    document["items"] = ofBook(db, Tables::items, bookId);
    return document;
}

// The answer is requested as a JSON array called problems, from which the contradictions are
// stored; that word is part of the format, not free wording.
QString fullBookSystemPrompt()
{
    return QStringLiteral(
        "你是一位专业的小说编辑。请分析以下内容，找出剧情矛盾、时间线问题、角色行为不一致与能力设定冲突，"
        "并用繁体中文返回 JSON problems 阵列。");
}

// The character is looked up by its id alone, so its bookId is compared before anything is built;
// a character of another book gives nothing. The check has to precede the move that empties the
// local record.
std::optional<Record> characterDocument(const Database &db, const QString &bookId, const QString &characterId)
{
    std::optional<Record> character = db.get(Tables::characters, characterId);
    if (!character || textField(*character, "bookId") != bookId)
        return std::nullopt;
    Record document = Record::object();
    document["character"] = std::move(*character);
    document["chapters"] = listOf(db.chaptersOfBook(bookId));
    return document;
}

QString characterSystemPrompt()
{
    return QStringLiteral("请用繁体中文检查角色设定与章节内容是否一致，并给出修正建议。");
}

Record mindMapDocument(const Database &db, const QString &bookId)
{
    Record acts = Record::array();
    // Acts without a stored record are left out, so the array can be shorter than the list of
    // acts, or empty.
    for (const ChoiceTable::Choice &act : storyActs().choices()) {
        if (std::optional<Record> stored = db.get(Tables::storyActs, storyActId(bookId, act.value)))
            acts.push_back(std::move(*stored));
    }
    Record document = Record::object();
    document["acts"] = std::move(acts);
    document["conflicts"] = ofBook(db, Tables::conflicts, bookId);
    document["chapters"] = chaptersWith(db, bookId, {"title", "summary"});
    return document;
}

QString mindMapSystemPrompt()
{
    return QStringLiteral(
        "請根據四幕、衝突與章節摘要，輸出一份簡潔的繁體中文故事思維導圖大綱，使用分層項目符號。");
}

} // namespace StructurePrompts

} // namespace tessaly
