#pragma once

#include "app/toastcenter.h"
#include "store/chaptersummary.h"
#include "store/deletions.h"
#include "store/record.h"
#include "store/storeresult.h"
#include "writing/bookreplace.h"
#include "writing/chaptersaver.h"
#include "writing/chaptertextindex.h"
#include "writing/dayfigures.h"
#include "writing/deskpanelcontent.h"
#include "writing/quickreferences.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tessaly {

class AutoSaver;
class LiveQuery;
struct Workspace;

// What the writing desk shows and does, without a widget: the current book's chapters, the
// selected chapter, its automatic save, the day's figures, the side panels' content, the recent
// words the Quick Reference panel ranks by, the summary prompt and the milestone queue.
// Commands come in as calls; what changed goes out as signals, and the display reads the state.
//
// Refresh rules: a commit to a table the desk shows re-reads everything once (the live query);
// the desk's own automatic save re-reads nothing and changes one chapter's words and the day's
// figures (chapterSaved). The goal notice and milestones wait while the desk is not shown.
// The session shows nothing itself: what the author is to be told goes out as a signal.
class DeskSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeskSession)

public:
    // Puts a deleted chapter back and selects it; it needs only the store, so it may run after
    // the session has gone.
    using Undo = std::function<StoreResult()>;

    struct PendingText
    {
        QString title;
        QString plainText;
    };

    // editorContent gives the editor's content at the moment a save stores it.
    DeskSession(Workspace &workspace, std::function<ChapterContent()> editorContent,
                QObject *parent = nullptr);
    ~DeskSession() override;

    // Creates the live query, which reads once; connect to the signals first.
    void start();
    LiveQuery *query() const { return m_query; }

    std::optional<QString> bookId() const { return m_bookId; }
    const QString &bookTitle() const { return m_bookTitle; }
    const QString &bookGenre() const { return m_bookGenre; }
    const std::vector<ChapterSummary> &chapters() const { return m_chapters; }
    std::optional<QString> selectedId() const { return m_selected; }
    // The selected chapter's position from 1; 0 without one.
    int selectedNumber() const;
    // The selected chapter's fields without its text; none without a selection or when the
    // stored document is damaged.
    const std::optional<Record> &chapter() const { return m_chapter; }
    // A chapter is selected whose stored document does not read: nothing is shown or saved over it.
    bool isSelectedUnreadable() const { return m_selected && !m_chapter; }
    const DeskPanelContent &panels() const { return m_panels; }
    // The Quick Reference panel: the ranked references, with the one shown from the "@" list
    // first when the ranking left it out.
    std::vector<QuickReferences::Ranked> references() const;
    const QString &expandedReference() const { return m_expandedReference; }
    const DayFigures &figures() const { return m_figures; }
    qint64 goal() const { return m_goal; }
    // The chapter the summary prompt asks about; none while the prompt is closed.
    const std::optional<QString> &summaryChapterId() const { return m_summaryChapterId; }
    // A chapter of the book as lists show it; untitled for one not in the book.
    QString listTitle(const QString &chapterId) const;
    // The chapters' text for the quick switcher, built now when stale.
    const ChapterTextIndex &textIndex();
    // The edit not yet stored (a failing save): its chapter's title and plain text.
    std::optional<PendingText> pendingText() const;
    // The editor's text that met another program's change of its chapter: kept aside instead of
    // being written over it, until the author takes it back or discards it.
    bool hasKeptAside() const { return m_keptAside.has_value(); }
    // Puts the kept text back into the editor as an edit of its chapter (while it is shown).
    void restoreKeptAside();
    void discardKeptAside();

    // Stores the pending automatic save; fails while it fails (the warning was shown once).
    StoreResult flush();
    // The desk is left: as flush(), then the automatic save sleeps until enter(). The caller says
    // why when it fails: the author stays on the desk.
    StoreResult leave();
    void enter();
    // Flushes, then selects; refused (false) while that save fails.
    bool select(const QString &chapterId);
    // The author changed the editor's text.
    void noteEdit();
    void toggleReference(const QString &referenceId);
    // Expands and highlights a reference, ranked or not (the "@" list's choice).
    void showReference(const QString &referenceId);

    void addChapter();
    void duplicateChapter(const QString &chapterId);
    // At once, without a question; chapterDeleted offers to undo it. A failure is the caller's to show.
    StoreResult deleteChapter(const QString &chapterId);
    void moveChapter(const QString &chapterId, const QString &targetId);
    // Empty volume: out of every volume.
    void assignVolume(const QString &chapterId, const QString &volume);
    // Every chapter of the volume in one transaction.
    void renameVolume(const QString &volume, const QString &typed);
    void saveFields(const QString &chapterId, const ChapterChanges &changes);
    void rename(const QString &chapterId, const QString &typed);
    // Changes the selected chapter's title, summary and text to the other script; quotation marks
    // too while convertsQuotationMarks (off until the author turns it on).
    void convertScript(bool toTraditional);
    // Puts a version's text back into its chapter, keeping the text it replaces as a version
    // first. Returns that version's id, so restoring it undoes this; empty when nothing changed
    // (a failed write is told through writeFailed).
    QString restoreVersion(const QString &versionId);
    // Keeps the selected chapter's stored text as a version, its pending edit stored first; false
    // (a failed write told through writeFailed) when nothing could be kept.
    bool keepVersion();
    // Replaces found text in the chapters named (every match, or the index-th of each), after the
    // pending edit is stored; every chapter changed keeps its text as a version first.
    BookReplace::Result replaceText(const QStringList &chapterIds, const TextMatcher &matcher,
                                    const QString &replacement, int index = -1);
    bool convertsQuotationMarks() const;
    void setConvertsQuotationMarks(bool on);
    void enterGoal(const QString &entry);
    // Both act on the chapter the prompt named, even when it has since moved to another.
    void saveSummary(const QString &chapterId, const QString &text);
    void skipSummary(const QString &chapterId);

    // Whether the desk is on screen: notices and dialogs of its own wait until it is.
    void setShown(bool shown);
    void milestoneClosed(const QList<qint64> &thresholds);

Q_SIGNALS:
    // Anything may have changed: book, chapters, selection, the chapter's fields, panels, figures.
    void reloaded();
    // The editor should show this stored content (never while an edit of it is pending).
    void editorContentChanged(const QString &content);
    // The selection moves away from the chapter shown until now.
    void selectionLeaving();
    // The desk's own save changed one row's words and the day's figures.
    void chapterSaved(int row);
    // A save of the edited chapter failed; its edit stays pending.
    void saveFailed();
    void figuresChanged();
    void referencesChanged();
    void summaryPromptChanged();
    // Every milestone reached and not yet shown, for one dialog.
    void milestoneDue(const QList<qint64> &thresholds);
    // The number of chapters or the book changed.
    void chapterCountChanged();
    void keptAsideChanged();
    // The selected chapter's versions changed (panels().versions).
    void versionsChanged();
    // A write failed (the automatic save tells only the first failure of a run).
    void writeFailed(const StoreResult &result);
    // Something to tell the author, as a toast of this kind shown for durationMs.
    void notice(const QString &text, ToastKind kind, int durationMs);
    // A chapter was deleted; undo is empty when there is nothing to put back.
    void chapterDeleted(const Undo &undo);

private:
    void reload();
    void readBook();
    void readChapter();
    void keepAsideIfChangedOutside(const QString &storedStamp);
    void takeInOutsideChanges();
    void applySelection(const std::optional<QString> &chapterId);
    void showOwnSave(const ChapterSaver::Outcome &outcome);
    void setFigures(const DayFigures &figures);
    void celebrateGoal();
    void showNextMilestone();
    void closeSummaryPrompt();
    bool reportWrite(const StoreResult &result);
    void tell(const QString &text, ToastKind kind = ToastKind::Success,
              int durationMs = ToastCenter::defaultDurationMs);
    void offerUndo(const QString &chapterId, const Deletions::Snapshot &before);

    Workspace &m_ws;
    std::function<ChapterContent()> m_editorContent;
    AutoSaver *m_saver = nullptr;
    LiveQuery *m_query = nullptr;
    ChapterTextIndex m_index;

    std::optional<QString> m_bookId;
    QString m_bookTitle;
    QString m_bookGenre;
    std::vector<ChapterSummary> m_chapters;
    std::optional<QString> m_selected;
    std::optional<Record> m_chapter;
    DeskPanelContent m_panels;
    DayFigures m_figures;
    qint64 m_goal = 0;
    QStringList m_referenceTokens;
    QString m_expandedReference;
    std::optional<QString> m_summaryChapterId;
    struct KeptAside
    {
        QString chapterId;
        QString content;
    };
    std::optional<KeptAside> m_keptAside;
    QString m_shownStamp;         // updatedAt of the selected chapter as the editor last took it
    bool m_outsideChange = false; // another program committed since the last look
    QString m_milestoneBook;      // the book of the milestone dialog open, if any
    bool m_shown = false;
    bool m_milestoneOpen = false;
};

} // namespace tessaly
