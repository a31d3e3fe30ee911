#pragma once

#include "notes/linkchoices.h"

#include <QListWidget>
#include <QStringList>

namespace tessaly {

// A multiple choice of chapters or characters, each a check box. Chosen ids that match no choice
// (a deleted chapter) are kept in what the list reports, since links are never cleaned up.
class LinkChecklist final : public QListWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkChecklist)

public:
    explicit LinkChecklist(QWidget *parent = nullptr);

    void setChoices(const std::vector<LinkChoice> &choices);
    void setChosen(const QStringList &ids);
    QStringList chosen() const { return m_chosen; }

Q_SIGNALS:
    // The author checked or unchecked a choice.
    void chosenChanged(const QStringList &ids);

private:
    void fill();
    void onItemChanged(QListWidgetItem *item);

    std::vector<LinkChoice> m_choices;
    QStringList m_chosen;
    bool m_filling = false;
};

} // namespace tessaly
