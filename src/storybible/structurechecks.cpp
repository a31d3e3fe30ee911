/*
 * Defines the three AI checks of a book's structure: plot contradictions, character consistency
 * and the mind map. Each definition joins a kind, a function that builds the request from the
 * database and a function that turns the answer into a report. A build that gives no request means
 * that its subject was not found. The plot check also stores the contradictions read from the
 * answer, and the mind map's report is returned without being stored. byKind() finds a definition
 * by its kind.
 */
#include "storybible/structurechecks.h"

#include "ai/aicallresult.h"
#include "ai/aireports.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "store/transaction.h"
#include "storybible/structureanswers.h"
#include "storybible/structureprompts.h"

namespace tessaly {

namespace StructureChecks {

namespace {

bool bookExists(const Database &db, const QString &bookId)
{
    return db.get(Tables::books, bookId).has_value();
}

// The request of a check of the whole book: none when the book is gone.
AiCheck::Build bookRequest(Record (*document)(const Database &, const QString &), QString (*system)())
{
    // The two function pointers are captured by value because the returned function outlives this
    // call.
    return [document, system](const Database &db, const AiCheckSubject &subject,
                              const QString &) -> std::optional<AiCheckRequest> {
        std::optional<AiCheckRequest> request;
        // The existence test and the document are read within one readTogether() call, and the
        // document is built only once the book is found. Otherwise request stays empty.
        db.readTogether([&] {
            if (bookExists(db, subject.bookId))
                request = AiCheckRequest{aiPromptJson(document(db, subject.bookId)), system()};
            return true;
        });
        return request;
    };
}

AiCheckStored storePlotContradictions(Database &db, const AiCheckSubject &subject, const AiCallResult &answer)
{
    AiCheckStored stored;
    stored.report =
        AiReports::make(subject.bookId, plotContradictionKind, std::nullopt, plotContradictionKind, answer);
    const std::vector<Record> found = StructureAnswers::contradictions(subject.bookId, answer.text);
    // The contradictions and the report go into one transaction, which names both tables it
    // writes. An answer without problems gives an empty list, and the report is stored all the
    // same. Earlier contradictions are not removed, so a repeated check adds to them.
    stored.result = db.transact({Tables::plotContradictions, Tables::aiReports}, [&](Transaction &writes) {
        writes.putMany(Tables::plotContradictions, found);
        writes.put(Tables::aiReports, stored.report);
    });
    return stored;
}

AiCheckStored storeCharacterReport(Database &db, const AiCheckSubject &subject, const AiCallResult &answer)
{
    const QString characterId = subject.targetId.value_or(QString());
    const std::optional<Record> character = db.get(Tables::characters, characterId);
    // The character is looked up again once the answer is there. If it is no longer found, the
    // name is empty and the report is still stored under the target's id.
    const QString name = character ? textField(*character, "name") : QString();
    AiCheckStored stored;
    stored.report = AiReports::make(subject.bookId, characterConsistencyKind, characterId,
                                    name + QLatin1Char(' ') + characterConsistencyKind, answer);
    // The report is set even when this write fails, so callers must look at result to know whether
    // it was stored.
    stored.result = db.put(Tables::aiReports, stored.report);
    return stored;
}

} // namespace

const AiCheck &plotContradiction()
{
    static const AiCheck definition{
        plotContradictionKind,
        bookRequest(&StructurePrompts::fullBookDocument, &StructurePrompts::fullBookSystemPrompt),
        &storePlotContradictions,
    };
    return definition;
}

const AiCheck &characterConsistency()
{
    static const AiCheck definition{
        characterConsistencyKind,
        [](const Database &db, const AiCheckSubject &subject,
           const QString &) -> std::optional<AiCheckRequest> {
            std::optional<Record> document;
            db.readTogether([&] {
                // A subject without a target leaves document empty, as does a character for which
                // no document can be built; both end in no request below.
                if (subject.targetId)
                    document = StructurePrompts::characterDocument(db, subject.bookId, *subject.targetId);
                return true;
            });
            if (!document)
                return std::nullopt;
            return AiCheckRequest{aiPromptJson(*document), StructurePrompts::characterSystemPrompt()};
        },
        &storeCharacterReport,
    };
    return definition;
}

const AiCheck &mindMap()
{
    static const AiCheck definition{
        mindMapKind,
        bookRequest(&StructurePrompts::mindMapDocument, &StructurePrompts::mindMapSystemPrompt),
        [](Database &, const AiCheckSubject &subject, const AiCallResult &answer) {
            // The first member is a default result, which counts as success because no write was
            // attempted. The database parameter is unnamed for the same reason.
            return AiCheckStored{
                {}, AiReports::make(subject.bookId, mindMapKind, std::nullopt, mindMapKind, answer)};
        },
    };
    return definition;
}

const AiCheck *byKind(const QString &kind)
{
    // Asking for any kind builds all three definitions on first use. They are statics, so the
    // returned pointer stays valid; an unknown kind gives nullptr, which callers must test for.
    for (const AiCheck *check : {&plotContradiction(), &characterConsistency(), &mindMap()})
        if (check->kind == kind)
            return check;
    return nullptr;
}

} // namespace StructureChecks

} // namespace tessaly
