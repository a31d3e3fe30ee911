#pragma once

#include "store/record.h"

#include <QWidget>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace tessaly {

class EmptyState;
class FilterBar;
class LiveQuery;
class ReferenceComposer;
class ReferenceEntryPanel;
class ReferenceImportPanel;
class ReferenceReader;
struct Workspace;

// The settings view's AI reference library: reading a reference from the web or a file, writing
// it by hand, and the saved references of the current book (and those of no book), searched and
// filtered by tag, each deleted at once with an "Undo" in the toast. The list follows the notes
// as they change anywhere.
class ReferenceVaultSection final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReferenceVaultSection)

public:
    // The reader fetches and summarises; it outlives the section.
    ReferenceVaultSection(Workspace &workspace, ReferenceReader &reader, QWidget *parent = nullptr);

    // The references in scope, in library order, before the search and the chip.
    const std::vector<Record> &references() const { return m_references; }
    FilterBar *filterBar() const { return m_filter; }
    ReferenceComposer *composer() const { return m_composer; }
    ReferenceImportPanel *importPanel() const { return m_import; }
    ReferenceEntryPanel *entryPanel() const { return m_entry; }

protected:
    // The list is read only while the section can be seen; on showing, the book's characters and
    // chapters are read afresh for the links.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void read();
    void showForm();
    void showChips();
    void showList();
    void deleteReference(const QString &id);
    void retranslate();

    Workspace &m_workspace;
    QLabel *m_intro = nullptr;
    ReferenceComposer *m_composer = nullptr;
    ReferenceImportPanel *m_import = nullptr;
    ReferenceEntryPanel *m_entry = nullptr;
    QLabel *m_listTitle = nullptr;
    QLabel *m_count = nullptr;
    FilterBar *m_filter = nullptr;
    QWidget *m_cards = nullptr;
    QVBoxLayout *m_cardLayout = nullptr;
    EmptyState *m_empty = nullptr;
    LiveQuery *m_query = nullptr;
    std::vector<Record> m_references;
    QString m_expandedId;
};

} // namespace tessaly
