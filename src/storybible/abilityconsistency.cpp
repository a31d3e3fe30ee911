/*
 * Builds the request for an AI check of a book's lore. promptDocument() collects the book's
 * records into one JSON object, systemPrompt() chooses the instructions by language, and check()
 * joins the two under the check's kind. Abilities and items go in whole, while chapters and
 * characters are cut down to a few fields inside SQL.
 */
#include "storybible/abilityconsistency.h"

#include "store/database.h"
#include "store/readquery.h"
#include "store/tablenames.h"

namespace tessaly {

namespace AbilityConsistency {

namespace {

Record wholeRecords(const Database &db, const QString &table, const QString &bookId)
{
    // Starts as an array, so a book without records yields [] rather than null.
    Record list = Record::array();
    for (Record &record : db.where(table, QStringLiteral("bookId"), toUtf8(bookId)))
        list.push_back(std::move(record));
    return list;
}

// Objects built by SQLite, so no chapter's text is parsed here; a missing field reads as null.
Record objectRows(const Database &db, const std::string &sql, const QString &bookId)
{
    Record list = Record::array();
    ReadQuery rows(db, sql, {bookId});
    // Each row is one JSON text in column 0; text that does not parse to an object is skipped.
    while (rows.next()) {
        Record row = parseRecord(rows.textView(0));
        if (row.is_object())
            list.push_back(std::move(row));
    }
    return list;
}

} // namespace

std::optional<Record> promptDocument(const Database &db, const QString &bookId)
{
    std::optional<Record> document;
    db.readTogether([&] {
        const std::optional<Record> book = db.get(Tables::books, bookId);
        // A missing book is not reported as a failed read: the document stays empty, and check()
        // turns that into no request.
        if (!book)
            return true;
        document = Record::object();
        (*document)["bookTitle"] = book->value("title", Record(""));
        (*document)["abilities"] = wholeRecords(db, Tables::abilities, bookId);
        (*document)["items"] = wholeRecords(db, Tables::items, bookId);
        (*document)["chapters"] = objectRows(
            db,
            "SELECT json_object('id', key, 'title', doc -> '$.title', 'summary', doc -> '$.summary', "
            "'tags', doc -> '$.tags') FROM chapters WHERE bookId = ? ORDER BY sortOrder, createdAt, key",
            bookId);
        (*document)["characters"] =
            objectRows(db,
                       "SELECT json_object('id', key, 'name', doc -> '$.name', 'role', doc -> '$.role') "
                       "FROM characters WHERE bookId = ? ORDER BY key",
                       bookId);
        return true;
    });
    return document;
}

// The comparison is exact, so "en-US" or "zh" also falls through to Traditional Chinese.
QString systemPrompt(const QString &language)
{
    if (language == QLatin1String("en"))
        return QStringLiteral(
            "You are a fiction lore editor. Analyze whether abilities and items stay consistent with prior "
            "setup; list contradictions, order issues, wrong owners, or invalid usage. Reply in clear bullet "
            "points.");
    if (language == QLatin1String("zh-CN"))
        return QStringLiteral(
            "你是一位小说设定编辑。请用简体中文分析能力与道具设定是否前后一致，找出可能矛盾、"
            "登场顺序错置、持有者错误或能力使用条件不符的问题。请以条列重点回复。");
    return QStringLiteral("你是一位小說設定編輯。請用繁體中文分析能力與道具設定是否前後一致，找出可能矛盾、"
                          "登場順序錯置、持有者錯誤或能力使用條件不符的問題。請以條列重點回覆。");
}

const AiCheck &check()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid. The
    // function captures nothing and works only from its arguments.
    static const AiCheck definition{
        kind,
        [](const Database &db, const AiCheckSubject &subject,
           const QString &language) -> std::optional<AiCheckRequest> {
            const std::optional<Record> document = promptDocument(db, subject.bookId);
            if (!document)
                return std::nullopt;
            return AiCheckRequest{aiPromptJson(*document), systemPrompt(language)};
        },
    };
    return definition;
}

} // namespace AbilityConsistency

} // namespace tessaly
