#pragma once

#include "store/record.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

// Reference notes (notes tagged "ai-reference") and how they are chosen for an AI request.
// A scope of std::nullopt (or an empty id) means: references of no book only.
inline const QString kAiReferenceTag = QStringLiteral("ai-reference");

// Every reference note, pinned first, then newest updatedAt first.
std::vector<Record> listAiReferences(const Database &db);
// The same, from notes already read.
std::vector<Record> listAiReferences(std::vector<Record> notes);
std::vector<Record> scopeAiReferences(const Database &db, const std::optional<QString> &bookId);
std::vector<Record> scopeAiReferences(const std::vector<Record> &library,
                                      const std::optional<QString> &bookId);

// The tags of a reference note other than "ai-reference", in stored order.
QStringList tagsBesidesReference(const Record &note);

// Whether a haystack holds the "ai-reference" tag itself.
enum class ReferenceTag { Omitted, Included };
// What tokens are looked for in: the title, a space, the tags joined by spaces, a space and the
// content, lower-cased.
QString referenceHaystack(const Record &note, ReferenceTag tag = ReferenceTag::Omitted);
// How many of the tokens occur in the haystack as substrings, each counted once.
qsizetype countTokensIn(const QStringList &tokens, const QString &haystack);

// Runs of three or more a–z/0–9 and of two or more CJK unified ideographs, lower-cased, first
// occurrence kept.
QStringList retrievalTokens(const QString &text);

// The references for one request: up to three that match the query, or else the five newest.
std::vector<Record> rankAiReferences(const Database &db, const QString &query,
                                     const std::optional<QString> &bookId);
// The same over candidates already in library order.
std::vector<Record> rankAiReferences(const std::vector<Record> &candidates, const QString &query);

QString formatReferenceBlock(const std::vector<Record> &references);
QString withReferenceBlock(const QString &systemPrompt, const QString &block);

} // namespace tessaly
