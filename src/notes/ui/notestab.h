#pragma once

#include "store/storeresult.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace tessaly {

class CommittedLineEdit;
class EmptyState;
class LinkChoicesQuery;
class LiveQuery;
class NoteEditor;
class NotesSession;
class PageHeader;
struct Workspace;

// The "Notes" tab: the filtered list of the book's notes beside the open note's editor.
class NotesTab final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotesTab)

public:
    NotesTab(Workspace &workspace, LinkChoicesQuery &choices, QWidget *parent = nullptr);
    ~NotesTab() override;

    NotesSession &session() const { return *m_session; }
    // Reads that sleep while the view is hidden; more come with every opened note (queryAdded).
    QList<LiveQuery *> queries() const;
    void selectNote(const QString &noteId);
    void createNote();
    bool leave();
    void enter();

    QListWidget *list() const { return m_list; }
    NoteEditor *editor() const { return m_editor; }
    EmptyState *emptyState() const { return m_empty; }

Q_SIGNALS:
    // Sent by showOpenNote() with the query of the note just opened.
    void queryAdded(tessaly::LiveQuery *query);

private:
    QWidget *buildListPanel();
    void retranslate();
    void showBook();
    void showList();
    void showOpenNote();
    void applyFilter();
    void confirmDelete();
    // Shows a failed store (the view's own text unless another is named); true when it stored.
    bool report(const StoreResult &result, const QString &failureKey = {});

    // Only referenced, so the workspace has to outlive the tab.
    Workspace &m_workspace;
    NotesSession *m_session = nullptr;
    PageHeader *m_header = nullptr;
    QStackedWidget *m_pages = nullptr;
    EmptyState *m_noBook = nullptr;
    QLabel *m_listTitle = nullptr;
    QPushButton *m_newNote = nullptr;
    CommittedLineEdit *m_search = nullptr;
    CommittedLineEdit *m_tagFilter = nullptr;
    QComboBox *m_sort = nullptr;
    QListWidget *m_list = nullptr;
    QStackedWidget *m_editorPages = nullptr;
    NoteEditor *m_editor = nullptr;
    EmptyState *m_empty = nullptr;
    // True only while showList() rebuilds the list, so that row changes made by code do not select
    // a note.
    bool m_filling = false;
};

} // namespace tessaly
