/*
 * Keeps one review in memory and writes it through to the preference store. Opening decodes the
 * link and lays the stored draft over its paragraphs; from then on an accepted edit changes the
 * draft and passes through store(), which saves the whole record.
 */
#include "review/reviewsession.h"

#include "review/reviewlink.h"
#include "store/clock.h"
#include "store/preferences.h"

namespace tessaly {

ReviewSession::ReviewSession(Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
    m_savedNotice.setSingleShot(true);
    m_savedNotice.setInterval(defaultSavedNotice);
    // A single-shot timer is already inactive when it times out, so listeners of this signal then
    // read recentlySaved() as false.
    connect(&m_savedNotice, &QTimer::timeout, this, &ReviewSession::savedStateChanged);
}

bool ReviewSession::open(const QString &link)
{
    m_savedNotice.stop();
    m_payload = ReviewLink::decode(link);
    if (!m_payload) {
        m_paragraphs.clear();
        m_draft = {};
        return false;
    }
    m_paragraphs = reviewParagraphs(m_payload->content);
    m_draft = ReviewDraft::restore(m_preferences.read(PreferenceKeys::reviewDraft(m_payload->reviewId)),
                                   int(m_paragraphs.size()));
    return true;
}

void ReviewSession::setReviewerName(const QString &name)
{
    m_draft.reviewerName = name;
    store();
}

void ReviewSession::setGeneralNotes(const QString &notes)
{
    m_draft.generalNotes = notes;
    store();
}

void ReviewSession::setHighlighted(int paragraphIndex, bool highlighted)
{
    // After a failed open() the comment list is empty, so no index passes.
    if (paragraphIndex < 0 || paragraphIndex >= m_draft.comments.size())
        return;
    m_draft.comments[paragraphIndex].highlighted = highlighted;
    store();
}

void ReviewSession::setNote(int paragraphIndex, const QString &note)
{
    if (paragraphIndex < 0 || paragraphIndex >= m_draft.comments.size())
        return;
    m_draft.comments[paragraphIndex].note = note;
    store();
}

QByteArray ReviewSession::feedbackFile() const
{
    // Dereferences the payload, so call it only while isAvailable() holds.
    return feedbackBytes(feedbackDocument(*m_payload, m_draft, Clock::nowIso()));
}

QString ReviewSession::feedbackName() const
{
    return feedbackFileName(m_payload->chapterTitle);
}

void ReviewSession::store()
{
    // Without a payload there is no review id to build the key from.
    if (!m_payload)
        return;
    m_preferences.write(PreferenceKeys::reviewDraft(m_payload->reviewId), m_draft.toRecord());
    // Starts before the signal so that slots see recentlySaved() as true; a further edit restarts
    // the full interval.
    m_savedNotice.start();
    Q_EMIT savedStateChanged();
}

} // namespace tessaly
