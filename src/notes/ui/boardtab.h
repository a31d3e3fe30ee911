#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace tessaly {

class BoardCanvas;
class BoardSession;
class CardEditor;
class CommittedLineEdit;
class EmptyState;
class LinkChoicesQuery;
class LiveQuery;
class PageHeader;
struct Workspace;

// The "Inspiration" tab: the toolbar, the canvas with its zoom line and the card editor.
class BoardTab final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BoardTab)

public:
    BoardTab(Workspace &workspace, LinkChoicesQuery &choices, QWidget *parent = nullptr);
    ~BoardTab() override;

    BoardSession &session() const { return *m_session; }
    // Reads that sleep while the view is hidden.
    QList<LiveQuery *> queries() const;

    // Stores a new card of the type where the viewport's top-left corner is, and selects it.
    void addCard(const QString &type);
    // Reads the file off the interface thread and stores it as the selected card's picture.
    void uploadImage(const QString &path);
    void confirmDeleteCard(const QString &cardId);
    void confirmClearAll();

    BoardCanvas *canvas() const { return m_canvas; }
    CardEditor *editor() const { return m_editor; }
    QLabel *zoomLine() const { return m_zoomLine; }
    QComboBox *colorFilter() const { return m_colorFilter; }

private:
    QWidget *buildToolbar();
    void retranslate();
    void showBook();
    void showSelection();
    void applyFilter();
    void chooseImage();

    Workspace &m_workspace;
    BoardSession *m_session = nullptr;
    PageHeader *m_header = nullptr;
    QStackedWidget *m_pages = nullptr;
    EmptyState *m_noBook = nullptr;
    QList<QPushButton *> m_addButtons;
    CommittedLineEdit *m_search = nullptr;
    QComboBox *m_colorFilter = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_clearAll = nullptr;
    BoardCanvas *m_canvas = nullptr;
    QLabel *m_zoomLine = nullptr;
    CardEditor *m_editor = nullptr;
};

} // namespace tessaly
