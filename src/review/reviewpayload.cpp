/*
 * Converts review payloads to and from JSON records. Only a text content field is required;
 * fromDocument applies that rule, and parseReviewDocument reuses it to judge parsed text.
 */
#include "review/reviewpayload.h"

namespace tessaly {

std::optional<ReviewPayload> ReviewPayload::fromDocument(const Record &document)
{
    // The order matters: on a const record, [] may be used only with a key that exists, so
    // contains comes first.
    if (!document.is_object() || !document.contains("content") || !document["content"].is_string())
        return std::nullopt;
    // Values are matched to fields by position. All are QString, so a swapped pair would still
    // compile; keep this in the struct's declaration order.
    return ReviewPayload{textField(document, "reviewId"),     textField(document, "bookId"),
                         textField(document, "chapterId"),    textField(document, "bookTitle"),
                         textField(document, "chapterTitle"), textField(document, "chapterLabel"),
                         textField(document, "summary"),      textField(document, "content")};
}

Record ReviewPayload::toDocument() const
{
    Record document = Record::object();
    document["reviewId"] = toUtf8(reviewId);
    document["bookId"] = toUtf8(bookId);
    document["chapterId"] = toUtf8(chapterId);
    document["bookTitle"] = toUtf8(bookTitle);
    document["chapterTitle"] = toUtf8(chapterTitle);
    document["chapterLabel"] = toUtf8(chapterLabel);
    document["summary"] = toUtf8(summary);
    document["content"] = toUtf8(content);
    return document;
}

Record parseReviewDocument(const QString &json)
{
    Record document = parseRecord(toUtf8(json));
    // The converted payload is thrown away; only its success counts, and the caller gets the
    // document itself.
    if (!ReviewPayload::fromDocument(document))
        return Record(Record::value_t::discarded);
    return document;
}

} // namespace tessaly
