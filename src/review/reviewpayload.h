#pragma once

#include "store/record.h"

#include <QString>

#include <optional>

namespace tessaly {

// The chapter a review link carries. Fields that are missing or not text read as empty.
struct ReviewPayload
{
    QString reviewId;
    QString bookId;
    QString chapterId;
    QString bookTitle;
    QString chapterTitle;
    QString chapterLabel;
    QString summary;
    QString content; // plain text, paragraphs separated by blank lines

    // Nothing unless the document is a JSON object whose content is text.
    static std::optional<ReviewPayload> fromDocument(const Record &document);
    Record toDocument() const;
};

// The decoded JSON text of a link as a document; discarded when it is not a JSON object with a
// text content.
Record parseReviewDocument(const QString &json);

} // namespace tessaly
