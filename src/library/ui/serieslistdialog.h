#pragma once

#include "library/shelf.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace tessaly {

class LiveQuery;
struct Workspace;

// Every series with its number of books, to rename or delete one. Follows the workspace while
// open.
class SeriesListDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeriesListDialog)

public:
    explicit SeriesListDialog(Workspace &workspace, QWidget *parent = nullptr);

    QTreeWidget *list() const { return m_list; }
    void renameCurrent();
    void deleteCurrent();

private:
    void readSeries();
    QString currentId() const;
    void updateButtons();

    Workspace &m_workspace;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_rename = nullptr;
    QPushButton *m_delete = nullptr;
    LiveQuery *m_query = nullptr;
};

} // namespace tessaly
