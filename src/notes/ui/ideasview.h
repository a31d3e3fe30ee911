#pragma once

#include "app/ui/featureview.h"

class QTabWidget;

namespace tessaly {

class BoardTab;
class LinkChoicesQuery;
class NotesTab;
struct Workspace;

// The ideas view of the current book: the "Notes" tab, opened for the keys ideas and notes, and
// the "Inspiration" tab, opened for inspiration. The argument of a request names the tab, or a
// note to select; the tab is view state. The Inspiration tab's board is built the first time the
// tab is shown.
class IdeasView final : public FeatureView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IdeasView)

public:
    static inline const QString notesTab = QStringLiteral("notes");
    static inline const QString inspirationTab = QStringLiteral("inspiration");

    explicit IdeasView(Workspace &workspace, QWidget *parent = nullptr);
    ~IdeasView() override;

    void enter(const ViewRequest &request) override;
    bool leave() override;

    QTabWidget *tabs() const { return m_tabs; }
    NotesTab *notes() const { return m_notes; }
    // None until the Inspiration tab has been shown.
    BoardTab *board() const { return m_board; }

private:
    void retranslate();
    void buildBoardIfShown();

    QTabWidget *m_tabs = nullptr;
    LinkChoicesQuery *m_choices = nullptr;
    Workspace &m_ws;
    NotesTab *m_notes = nullptr;
    QWidget *m_boardPage = nullptr;
    BoardTab *m_board = nullptr;
};

} // namespace tessaly
