/*
 * Declares the page that shows a book's story structure in tabs. enter() and leave() enclose a
 * visit, showTab() switches within it, and a change of book arrives through showBook().
 */
#pragma once

#include "app/ui/bookpage.h"
#include "store/storeresult.h"

#include <optional>

class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace tessaly {

class AiServices;
class ChipGroup;
class EmptyState;
class MindMapTab;
class StructureChecksBar;
class StructureSession;
class StructureTab;
struct Workspace;

// The story-structure view of the current book: the structure tab (or, while the book has no
// structure data, its empty state), the mind map and the AI analysis results, and "Export PDF".
class StoryStructureView final : public BookPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StoryStructureView)

public:
    // These values name the tabs for showTab(), for the argument of a view request and for the
    // chips.
    static inline const QString structureTab = QStringLiteral("structure");
    static inline const QString mindMapTab = QStringLiteral("mindmap");
    static inline const QString reportsTab = QStringLiteral("reports");

    StoryStructureView(Workspace &workspace, AiServices &ai, QWidget *parent = nullptr);
    ~StoryStructureView() override;

    void enter(const ViewRequest &request) override;
    bool leave() override;

    StructureSession &session() const { return *m_session; }
    StructureChecksBar &checks() const { return *m_checks; }
    QString currentTab() const;
    // Ignores unknown names, and the reports tab while no AI provider is enabled.
    void showTab(const QString &tab);

protected:
    void showBook(const std::optional<QString> &bookId) override;
    void retranslate() override;

private:
    QWidget *buildStructurePage();
    void showTabs();
    void showPresence();
    void addStructureNode();
    void exportPdf();
    void placeChecks();
    bool report(const StoreResult &result);

    Workspace &m_workspace;
    AiServices &m_ai;
    // A child of the view, like the widgets below, so Qt deletes it.
    StructureSession *m_session = nullptr;
    StructureChecksBar *m_checks = nullptr;
    // Set in enter() only, so a change in the AI settings shows at the next visit.
    bool m_providerSelected = false;
    ChipGroup *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    // Nested in the first page of m_pages: the empty state at 0, the structure tab at 1.
    QStackedWidget *m_structurePages = nullptr;
    EmptyState *m_empty = nullptr;
    StructureTab *m_structure = nullptr;
    MindMapTab *m_mindMap = nullptr;
    QPushButton *m_exportPdf = nullptr;
};

} // namespace tessaly
