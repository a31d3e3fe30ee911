#pragma once

#include "app/linkchoices.h"

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace tessaly {

// A multiple choice of chapters or characters, each a check box, under a search field that
// narrows the rows as the author types (a book holds thousands of chapters). Chosen ids that match
// no choice (a deleted chapter) are kept in what the list reports, since links are never cleaned
// up; so are chosen rows the search hides.
class LinkChecklist final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkChecklist)

public:
    explicit LinkChecklist(QWidget *parent = nullptr);

    void setChoices(const std::vector<LinkChoice> &choices);
    void setChosen(const QStringList &ids);
    QStringList chosen() const { return m_chosen; }
    void setSearchPlaceholder(const QString &text);
    // Reports the chosen ids in the order of the choices (ids matching no choice last) instead of
    // the order they were checked in.
    void setChoiceOrder(bool on) { m_choiceOrder = on; }
    QLineEdit *search() const { return m_search; }
    QListWidget *list() const { return m_list; }

Q_SIGNALS:
    // The author checked or unchecked a choice.
    void chosenChanged(const QStringList &ids);

private:
    void fill();
    void applySearch();
    void onItemChanged(QListWidgetItem *item);

    QLineEdit *m_search = nullptr;
    QListWidget *m_list = nullptr;
    std::vector<LinkChoice> m_choices;
    QStringList m_chosen;
    bool m_filling = false;
    bool m_choiceOrder = false;
};

} // namespace tessaly
