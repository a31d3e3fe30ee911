/*
 * Declares a page that holds one session for its data and mirrors it on screen. The page is driven
 * from outside through the overridden functions: opening, leaving, a new book, a new language.
 * Inside, builders run once from the constructor, handlers pass the author's input to the session,
 * and show functions redraw from it.
 */
#pragma once

#include "app/ui/bookpage.h"
#include "storybible/lorefilter.h"

class QComboBox;
class QListView;
class QStringListModel;
class QStackedWidget;
class QTabWidget;
class QPushButton;

namespace tessaly {

class AbilitiesSession;
class AiCheckButton;
class AiCheckRunner;
class AiReportPanel;
class AiServices;
class ChipGroup;
class EmptyState;
class FilterBar;
class KeptAsideBar;
class LiveQuery;
class LoreEditor;
class LorePicker;
struct AiCheckStored;
struct StoreResult;
struct Workspace;

// The abilities-and-items view of the current book: mode chips, the shared filters and the list
// beside the selected record's editor, and the AI consistency check with its newest report.
class AbilitiesView final : public BookPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbilitiesView)

public:
    // The values double as tab indexes, Editor 0 and Result 1, so they must match the order in
    // which buildDetail() adds the pages.
    enum class Tab { Editor, Result };

    // Both services are kept by reference and must outlive the view.
    AbilitiesView(Workspace &workspace, AiServices &ai, QWidget *parent = nullptr);
    ~AbilitiesView() override;

    void enter(const ViewRequest &request) override;
    bool leave() override;

    // Shared, not handed over: the view goes on using the session and its widgets.
    AbilitiesSession *session() const { return m_session; }
    ChipGroup *modeChips() const { return m_modes; }
    FilterBar *filterBar() const { return m_filterBar; }
    LorePicker *characterFilter() const { return m_characterFilter; }
    LorePicker *chapterFilter() const { return m_chapterFilter; }
    LorePicker *typeFilter() const { return m_typeFilter; }
    QListView *list() const { return m_list; }
    QStringListModel *rows() const { return m_rows; }
    EmptyState *listEmpty() const { return m_listEmpty; }
    EmptyState *noSelection() const { return m_noSelection; }
    // The mode's editor, built if it was not yet shown.
    LoreEditor *editor(LoreMode mode);
    QTabWidget *tabs() const { return m_tabs; }
    AiCheckButton *aiButton() const { return m_aiButton; }
    AiReportPanel *reportPanel() const { return m_report; }
    QPushButton *newButton(LoreMode mode) const;
    // Does nothing when no book is open.
    void runCheck();

protected:
    void showBook(const std::optional<QString> &bookId) override;
    void retranslate() override;

private:
    QWidget *buildToolbar();
    QWidget *buildList();
    QWidget *buildDetail();
    void connectParts();
    void create(LoreMode mode);
    void deleteSelected();
    void saveSelected();
    void changeMode(const QString &key);
    // Brings the chips, the front tab and the filters in line with the session's mode.
    void showMode();
    void readFilters();
    void showList();
    // Marks the session's selected record in the list without selecting it in the session again.
    void showCurrentRow();
    void showSelection();
    // The type filter and the search's placeholder of the mode.
    void showModeFilters();
    void showCharacterChoices();
    void showChapterChoices();
    // Shows the newest stored report of the open book, or none.
    void showReport();
    void finishCheck(const AiCheckStored &stored);
    // True when the result is good; otherwise the author has been told.
    bool report(const StoreResult &result);
    QList<LoreEditor *> builtEditors() const;

    Workspace &m_workspace;
    AiServices &m_ai;
    AbilitiesSession *m_session = nullptr;
    AiCheckRunner *m_runner = nullptr;
    // Runs showReport(); refreshed by hand when the book changes.
    LiveQuery *m_reportQuery = nullptr;
    ChipGroup *m_modes = nullptr;
    QPushButton *m_newAbility = nullptr;
    QPushButton *m_newItem = nullptr;
    AiCheckButton *m_aiButton = nullptr;
    FilterBar *m_filterBar = nullptr;
    LorePicker *m_characterFilter = nullptr;
    LorePicker *m_chapterFilter = nullptr;
    LorePicker *m_typeFilter = nullptr;
    QStackedWidget *m_listPages = nullptr;
    QListView *m_list = nullptr;
    QStringListModel *m_rows = nullptr;
    EmptyState *m_listEmpty = nullptr;
    QTabWidget *m_tabs = nullptr;
    QStackedWidget *m_editors = nullptr;
    EmptyState *m_noSelection = nullptr;
    // Both editors stay null until editor() builds them, so go through builtEditors() to reach
    // those that exist.
    LoreEditor *m_abilityEditor = nullptr;
    LoreEditor *m_itemEditor = nullptr;
    AiReportPanel *m_report = nullptr;
    // One bar for both modes, following the selected record's working copy.
    KeptAsideBar *m_keptAside = nullptr;
};

} // namespace tessaly
