#pragma once

#include "app/commandtable.h"
#include "app/ui/featureview.h"
#include "writing/deskpanels.h"

#include <optional>

class QLabel;
class QStackedWidget;
class QTimer;

namespace tessaly {

class ChapterEditor;
class DeskChapterColumn;
class DeskFooter;
class DeskHeaderBar;
class DeskHistoryDialogs;
class DeskReferencePanels;
class DeskSession;
class DeskStatusLine;
class DeskSummaryBar;
class KeptAsideBar;
class EmptyState;
class FindBar;
struct Workspace;

// The writing desk (view key "chapters"): the display of a DeskSession — the chapter column, the
// header bar, the editor, the summary bar, the footer and the reference panels. It shows what the
// session holds and hands the author's intents to it.
class WritingDeskView final : public FeatureView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WritingDeskView)

public:
    explicit WritingDeskView(Workspace &workspace, QWidget *parent = nullptr);
    ~WritingDeskView() override;

    // Selects the chapter the request names, if any.
    void enter(const ViewRequest &request) override;
    // Stores the pending save; false (after the warning) while it fails.
    bool leave() override;
    std::optional<HeaderChip> headerChip() const override;
    bool offersAddChapter() const override;
    std::optional<UnsavedText> unsavedText() const override;
    // The editor alone: no chapter list, panels, chapter header, toolbar or footer.
    void setDistractionFree(bool on) override;
    // The quick switcher, save, find and replace, and the editor's keys.
    const CommandTable *commands() const override { return &m_commands; }
    // Ctrl+S: stores the pending edit now.
    bool saveNow();
    FindBar *findBar() const { return m_findBar; }
    DeskStatusLine *statusLine() const { return m_statusLine; }
    KeptAsideBar *keptAsideBar() const { return m_keptAside; }

    // Stores the pending automatic save now; false while it fails (storage full).
    bool flushPendingSave();
    std::optional<QString> selectedChapterId() const;
    // Flushes the pending save, then selects; refused (false) while that save fails.
    bool selectChapter(const QString &chapterId);
    void openQuickSwitcher();
    // The chapter as platforms expect it, on the clipboard.
    void copyForPublishing();
    // The platform rules applied to the chapter in the editor, a version of it kept first.
    void tidyChapter();
    ChapterEditor *editor() const { return m_editor; }
    DeskSession &session() const { return *m_session; }
    DeskHistoryDialogs &history() const { return *m_history; }

Q_SIGNALS:
    // "Share for review" on a chapter whose pending edit is stored: the link carries the text as
    // the author sees it.
    void chapterShareRequested(const QString &chapterId);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildEmptyState();
    QWidget *buildMiddle(QWidget *parent);
    void connectPieces();
    void connectSession();
    void addCommands();
    void retranslate();

    void showAll();
    void showChapter();
    void showReferences();
    void showFigures();
    void showMilestones(const QList<qint64> &thresholds);
    void askForSummary();
    void startRename(const QString &chapterId);
    void editorChanged();
    void refreshCounts();

    Workspace &m_ws;
    DeskSession *m_session = nullptr;
    DeskPanels m_panelStates;

    QStackedWidget *m_pages = nullptr;
    EmptyState *m_empty = nullptr;
    DeskChapterColumn *m_column = nullptr;
    QStackedWidget *m_middle = nullptr;
    QLabel *m_noChapterMiddle = nullptr;
    QLabel *m_unreadable = nullptr;
    QWidget *m_chapterPage = nullptr;
    DeskHeaderBar *m_header = nullptr;
    ChapterEditor *m_editor = nullptr;
    DeskSummaryBar *m_summaryBar = nullptr;
    KeptAsideBar *m_keptAside = nullptr;
    DeskFooter *m_footer = nullptr;
    FindBar *m_findBar = nullptr;
    DeskStatusLine *m_statusLine = nullptr;
    QTimer *m_countTimer = nullptr;
    bool m_distractionFree = false;
    DeskReferencePanels *m_panels = nullptr;
    DeskHistoryDialogs *m_history = nullptr;
    CommandTable m_ownCommands; // the desk's actions
    CommandTable m_commands;    // and the editor's keys
};

} // namespace tessaly
