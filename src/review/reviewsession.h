#pragma once

#include "review/reviewdraft.h"
#include "review/reviewpayload.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <optional>

namespace tessaly {

class Preferences;

// One opened review link: the chapter it carries, its paragraphs and the reviewer's draft, which
// is stored whole in the local preference store at every change.
class ReviewSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReviewSession)

public:
    // How long the status line says the draft was saved.
    static constexpr std::chrono::milliseconds defaultSavedNotice{1400};

    explicit ReviewSession(Preferences &preferences, QObject *parent = nullptr);

    // Decodes the link and restores its draft; false (the unavailable page) when it does not decode.
    bool open(const QString &link);
    bool isAvailable() const { return m_payload.has_value(); }
    // Only while available.
    const ReviewPayload &payload() const { return *m_payload; }
    const QStringList &paragraphs() const { return m_paragraphs; }
    const ReviewDraft &draft() const { return m_draft; }

    void setReviewerName(const QString &name);
    void setGeneralNotes(const QString &notes);
    void setHighlighted(int paragraphIndex, bool highlighted);
    void setNote(int paragraphIndex, const QString &note);

    // True for a while (defaultSavedNotice unless set) after each store.
    void setSavedNoticeDuration(std::chrono::milliseconds duration) { m_savedNotice.setInterval(duration); }
    bool recentlySaved() const { return m_savedNotice.isActive(); }

    // The feedback file as of now, and its name.
    QByteArray feedbackFile() const;
    QString feedbackName() const;

Q_SIGNALS:
    // The status line changes: a store happened, or its notice ran out.
    void savedStateChanged();

private:
    void store();

    Preferences &m_preferences;
    std::optional<ReviewPayload> m_payload;
    QStringList m_paragraphs;
    ReviewDraft m_draft;
    QTimer m_savedNotice;
};

} // namespace tessaly
