#pragma once

#include "store/chaptersummary.h"
#include "store/record.h"
#include "writing/chaptersaver.h"
#include "writing/dayfigures.h"
#include "writing/deskpanels.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace tessaly {

class AutoSaver;
class ChapterEditor;
class ChapterListWidget;
class DeskFooter;
class DeskSidePanel;
struct Workspace;

// The writing desk (view key "chapters"): the current book's chapter list, the chapter header,
// the editor with its automatic save, the day's progress and five reference panels.
//
// The frame must call flushPendingSave() before the window closes, before it shows another view
// and before it changes the current book. The desk also flushes when it is hidden and when the
// current book changes, so a frame that forgets loses nothing either.
class WritingDeskView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WritingDeskView)

public:
    explicit WritingDeskView(Workspace &workspace, QWidget *parent = nullptr);
    ~WritingDeskView() override;

    // Stores the pending automatic save now. Returns false when it failed (storage full): the
    // edit stays pending and the warning has been shown.
    bool flushPendingSave();

    std::optional<QString> selectedChapterId() const { return m_selected; }
    // Flushes the pending save, then selects; refused (false) while that save fails.
    bool selectChapter(const QString &chapterId);
    void addChapter();
    void openQuickSwitcher();
    ChapterEditor *editor() const { return m_editor; }

protected:
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildEmptyState();
    QWidget *buildChapterColumn();
    QWidget *buildMiddle();
    QWidget *buildPanels();
    void retranslate();

    void refresh();
    void applySelection(const std::optional<QString> &chapterId);
    void fillPicker();
    void refreshHeader(const Record &chapter);
    void refreshFooter(const QString &bookId);
    void refreshPanels(const Record &chapter);
    void refreshLooseDrafts(const QString &bookId);
    void fillCharacters(const Record &chapter);
    void fillForeshadowing(const QString &bookId);
    void fillNotes(const Record &chapter);
    void fillReferences(const Record &chapter);
    void fillVersions(const QString &chapterId);
    void showNextMilestone();

    void editorChanged();
    void showOwnSave(const ChapterSaver::Outcome &outcome);
    void showFigures(const DayFigures &figures);
    void saveFields(const QString &chapterId, const ChapterChanges &changes);
    void showChapterMenu(const QString &chapterId, const QPoint &globalPosition);
    void duplicateChapter(const QString &chapterId);
    void deleteChapter(const QString &chapterId);
    void moveChapter(const QString &chapterId, const QString &targetId);
    void startRename(const QString &chapterId);
    void finishRename(bool keep);
    void convertScript(bool toTraditional);
    void enterGoal(const QString &entry);
    void saveSummary();
    void skipSummary();
    void warnIfFull(bool ok);
    QString bookId() const;

    Workspace &m_ws;
    AutoSaver *m_saver = nullptr;
    QTimer m_refreshTimer;
    QTimer m_referenceTimer;
    std::vector<ChapterSummary> m_chapters;
    DayFigures m_figures;
    std::vector<ChapterSummary> m_pickerChapters; // what the picker's entries were made from
    QString m_pickerLanguage;
    std::optional<QString> m_selected;
    std::optional<QString> m_shownBook;
    QStringList m_referenceTokens;
    QString m_expandedReference;
    QString m_summaryChapterId;
    QString m_renamingId;
    bool m_milestoneOpen = false;
    bool m_renaming = false;
    DeskPanels m_panelStates;

    QStackedWidget *m_pages = nullptr;
    QLabel *m_emptyTitle = nullptr;
    QLabel *m_emptyText = nullptr;
    QPushButton *m_emptyButton = nullptr;

    QLabel *m_chaptersHeading = nullptr;
    QToolButton *m_importButton = nullptr;
    QToolButton *m_addButton = nullptr;
    QLabel *m_bookTitle = nullptr;
    QLabel *m_genre = nullptr;
    QLabel *m_draftsLabel = nullptr;
    ChapterListWidget *m_list = nullptr;
    QLabel *m_noChapters = nullptr;
    QLabel *m_noChaptersHint = nullptr;
    QLabel *m_looseHeading = nullptr;
    QVBoxLayout *m_looseLayout = nullptr;

    QStackedWidget *m_middle = nullptr;
    QLabel *m_noChapterMiddle = nullptr;
    QLabel *m_number = nullptr;
    QComboBox *m_picker = nullptr;
    QStackedWidget *m_titleStack = nullptr;
    QPushButton *m_titleButton = nullptr;
    QLineEdit *m_titleField = nullptr;
    QComboBox *m_status = nullptr;
    QComboBox *m_mood = nullptr;
    QPushButton *m_toTraditional = nullptr;
    QPushButton *m_toSimplified = nullptr;
    QLabel *m_caption = nullptr;
    ChapterEditor *m_editor = nullptr;
    QFrame *m_summaryBar = nullptr;
    QLabel *m_summaryQuestion = nullptr;
    QLineEdit *m_summaryField = nullptr;
    QPushButton *m_summarySave = nullptr;
    QPushButton *m_summarySkip = nullptr;
    DeskFooter *m_footer = nullptr;
    std::array<DeskSidePanel *, DeskPanels::Count> m_panels{};
};

} // namespace tessaly
