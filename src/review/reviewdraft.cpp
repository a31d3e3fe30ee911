/*
 * Splits chapter text into paragraphs, keeps a reviewer's comments against them, and builds the
 * feedback file. A comment is tied to its paragraph by position alone, so reviewParagraphs must
 * split the same content the same way each time or saved notes land on other paragraphs. Drafts
 * pass through restore and toRecord, which hold one comment per paragraph; feedbackDocument then
 * keeps just those with something to say.
 */
#include "review/reviewdraft.h"

#include "export/markdownexport.h"

#include <QHash>
#include <QRegularExpression>

namespace tessaly {

QStringList reviewParagraphs(const QString &content)
{
    // Static, so the pattern is built once. A line holding only a space does not separate
    // paragraphs: "a\n \nb" stays one piece.
    static const QRegularExpression breaks(QStringLiteral("\n{2,}"));
    QString text = content;
    // Must come before the split, since "\r\n\r\n" has no two adjacent line feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList paragraphs;
    for (const QString &piece : text.split(breaks)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            paragraphs.append(trimmed);
    }
    return paragraphs;
}

namespace {

// Shared by the saved draft and the feedback file, so a change to these keys alters both formats,
// and restore reads the same names.
Record commentRecord(const ParagraphComment &comment)
{
    Record record = Record::object();
    record["paragraphIndex"] = comment.paragraphIndex;
    record["highlighted"] = comment.highlighted;
    record["note"] = toUtf8(comment.note);
    return record;
}

} // namespace

ReviewDraft ReviewDraft::restore(const Record &stored, int paragraphCount)
{
    ReviewDraft draft;
    QHash<qint64, ParagraphComment> byIndex;
    if (stored.is_object()) {
        draft.reviewerName = textField(stored, "reviewerName");
        draft.generalNotes = textField(stored, "generalNotes");
        const auto comments = stored.find("comments");
        if (comments != stored.end() && comments->is_array())
            for (const Record &comment : *comments) {
                if (!comment.is_object())
                    continue;
                // A missing index becomes -1 and fails the range check below. With 3 paragraphs,
                // indexes 0 to 2 are kept and 3 is dropped; the check also makes the narrowing to
                // int lossless.
                const qint64 index = integerField(comment, "paragraphIndex", -1);
                // The first comment of an index wins, as a lookup by index finds it first.
                if (index >= 0 && index < paragraphCount && !byIndex.contains(index))
                    byIndex.insert(
                        index, {int(index), boolField(comment, "highlighted"), textField(comment, "note")});
            }
    }
    // Runs even when nothing was stored, so comments[i] always belongs to paragraph i, which lets
    // callers index the list directly.
    for (int i = 0; i < paragraphCount; ++i)
        draft.comments.append(byIndex.value(i, ParagraphComment{i, false, {}}));
    return draft;
}

Record ReviewDraft::toRecord() const
{
    Record record = Record::object();
    record["reviewerName"] = toUtf8(reviewerName);
    record["generalNotes"] = toUtf8(generalNotes);
    record["comments"] = Record::array();
    // Untouched comments are written too, unlike in feedbackDocument.
    for (const ParagraphComment &comment : comments)
        record["comments"].push_back(commentRecord(comment));
    return record;
}

Record feedbackDocument(const ReviewPayload &payload, const ReviewDraft &draft, const QString &exportedAt)
{
    Record feedback = Record::object();
    feedback["reviewId"] = toUtf8(payload.reviewId);
    feedback["bookId"] = toUtf8(payload.bookId);
    feedback["chapterId"] = toUtf8(payload.chapterId);
    feedback["reviewerName"] = toUtf8(draft.reviewerName);
    feedback["generalNotes"] = toUtf8(draft.generalNotes);
    feedback["chapterTitle"] = toUtf8(payload.chapterTitle);
    feedback["comments"] = Record::array();
    for (const ParagraphComment &comment : draft.comments)
        if (comment.hasFeedback())
            feedback["comments"].push_back(commentRecord(comment));
    feedback["exportedAt"] = toUtf8(exportedAt);
    return feedback;
}

QByteArray feedbackBytes(const Record &feedback)
{
    // The replace handler substitutes invalid UTF-8 where the default would throw. Passing false
    // leaves non-ASCII letters as they are instead of escaping them.
    return QByteArray::fromStdString(feedback.dump(2, ' ', false, Record::error_handler_t::replace));
}

QString feedbackFileName(const QString &chapterTitle)
{
    return (chapterTitle.isEmpty() ? QStringLiteral("chapter") : safeFileName(chapterTitle)) +
           QStringLiteral("-review-feedback.json");
}

} // namespace tessaly
