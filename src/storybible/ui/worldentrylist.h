#pragma once

#include "app/linkchoices.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;

namespace tessaly {

class CommittedLineEdit;
class FilterBar;
class WorldRowDelegate;
class WorldSession;

// The filters and the list of the world-building view: "Search entries", "Filter by tag", the
// linked character, and the listed entries with a delete mark each. It shows the session's list
// and hands the author's choices to it.
class WorldEntryList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorldEntryList)

public:
    explicit WorldEntryList(WorldSession &session, QWidget *parent = nullptr);

    void showList();
    void showSelection();
    void setCharacters(const std::vector<LinkChoice> &characters);
    // The filters' texts; the rows follow with the next showList().
    void retranslate();

    FilterBar *search() const { return m_search; }
    CommittedLineEdit *tagFilter() const { return m_tag; }
    QComboBox *characterFilter() const { return m_character; }
    QListWidget *list() const { return m_list; }
    QLabel *emptyText() const { return m_empty; }

Q_SIGNALS:
    void deleteRequested(const QString &entryId);

private:
    void applyFilter();
    void fillCharacters();

    WorldSession &m_session;
    FilterBar *m_search = nullptr;
    CommittedLineEdit *m_tag = nullptr;
    QComboBox *m_character = nullptr;
    QListWidget *m_list = nullptr;
    WorldRowDelegate *m_rows = nullptr;
    QLabel *m_empty = nullptr;
    std::vector<LinkChoice> m_characters;
};

} // namespace tessaly
