#pragma once

#include "review/reviewpayload.h"
#include "store/record.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

// A chapter's paragraphs: CR LF read as LF, split at runs of two or more line feeds, each piece
// trimmed, empty pieces dropped.
QStringList reviewParagraphs(const QString &content);

struct ParagraphComment
{
    int paragraphIndex = 0;
    bool highlighted = false;
    QString note;

    // Highlighted, or with a note that is not blank.
    bool hasFeedback() const { return highlighted || !note.trimmed().isEmpty(); }
    bool operator==(const ParagraphComment &) const = default;
};

// A reviewer's work on one review, kept in the local preference store under the review's id.
struct ReviewDraft
{
    QString reviewerName;
    QString generalNotes;
    QList<ParagraphComment> comments; // one per paragraph, in order

    // The stored draft laid over a chapter of paragraphCount paragraphs: each paragraph takes the
    // stored comment with its index, or a fresh one; an unreadable draft counts as none.
    static ReviewDraft restore(const Record &stored, int paragraphCount);
    Record toRecord() const;
};

// The feedback file's document: the payload's ids and title, the draft's name and notes, the
// comments with feedback in paragraph order, and the moment of export.
Record feedbackDocument(const ReviewPayload &payload, const ReviewDraft &draft, const QString &exportedAt);
// Indented by two spaces.
QByteArray feedbackBytes(const Record &feedback);
// "{chapterTitle}-review-feedback.json" (the title made safe as a file name), or
// "chapter-review-feedback.json" without a title.
QString feedbackFileName(const QString &chapterTitle);

} // namespace tessaly
