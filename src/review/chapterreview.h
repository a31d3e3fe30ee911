#pragma once

#include "review/reviewpayload.h"

#include <QString>

#include <optional>

class QTextDocument;

namespace tessaly {

class Database;

// The plain text of a document for a reviewer: one paragraph per non-empty block, trimmed, line
// breaks inside a block kept, paragraphs separated by blank lines.
QString reviewContentOf(const QTextDocument &document);

// The payload that asks for a review of a stored chapter under a new review id: its book's title,
// "Chapter n" by its place in the book, its summary and its text. Nothing when the chapter is gone
// or its text cannot be read whole.
std::optional<ReviewPayload> chapterReviewPayload(const Database &db, const QString &chapterId);

} // namespace tessaly
