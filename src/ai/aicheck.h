#pragma once

#include "store/record.h"
#include "store/storeresult.h"

#include <QString>

#include <functional>
#include <optional>

namespace tessaly {

class Database;
struct AiCallResult;

// What an AI check is about: a book, and for some checks one record of it (a character).
struct AiCheckSubject
{
    QString bookId;
    std::optional<QString> targetId = std::nullopt;
};

// What one run sends: the prompt and the system prompt, before the client appends the reference
// notes.
struct AiCheckRequest
{
    QString prompt;
    QString systemPrompt;
};

// The answer as stored: the report written (or, when the write failed, the one that would have
// been) and the result of the write.
struct AiCheckStored
{
    StoreResult result;
    Record report;
};

// One AI check of a book: how its request is built from the store and how its answer is stored.
// The window and tessaly-cli run the same definition, so both send exactly the same request.
struct AiCheck
{
    using Build = std::function<std::optional<AiCheckRequest>(
        const Database &db, const AiCheckSubject &subject, const QString &language)>;
    using Store =
        std::function<AiCheckStored(Database &db, const AiCheckSubject &subject, const AiCallResult &answer)>;

    // The report kind, such as "ability-consistency"; also the name tessaly-cli knows it by.
    QString kind;
    // Reads only: it runs on a connection of its own off the interface thread. None when the
    // subject is not in the store.
    Build request;
    // Empty: one report of the kind, titled with the kind, for the subject's target.
    Store store = {};
};

// The request as JSON text: two-space indentation, keys in the document's order.
QString aiPromptJson(const Record &document);

// Stores the answer as the check says.
AiCheckStored storeAiCheckAnswer(Database &db, const AiCheck &check, const AiCheckSubject &subject,
                                 const AiCallResult &answer);

} // namespace tessaly
