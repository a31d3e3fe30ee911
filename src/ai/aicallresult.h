#pragma once

#include "store/record.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tessaly {

// What a successful AI request gives back.
struct AiCallResult
{
    QString provider;
    QString model;
    // The reply as trimmed plain text, never empty.
    QString text;
    // The provider's whole parsed reply.
    Record raw;
    // The reference notes appended to the system prompt.
    std::vector<Record> referencesUsed;
};

// A request's outcome: the result, or one short failure message for the author.
struct AiCallOutcome
{
    std::optional<AiCallResult> result;
    QString error;

    bool ok() const { return result.has_value(); }
    static AiCallOutcome failure(const QString &message) { return {std::nullopt, message}; }
};

using AiCallback = std::function<void(const AiCallOutcome &)>;

// Extra input of callAi.
struct AiCallContext
{
    // Used instead of the prompt as the retrieval query (even when empty).
    std::optional<QString> chapterContent;
    // The book whose references may be used besides those of no book.
    std::optional<QString> bookId;
};

} // namespace tessaly
