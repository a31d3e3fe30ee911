#pragma once

#include "app/linkchoices.h"
#include "store/record.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QToolButton;

namespace tessaly {

class LinkChecklist;

// One multiple choice of a world entry under its label ("Members", "Linked chapters", …): the
// chosen names on one line, and under an expander the checklist of every choice, built when first
// opened (a book offers thousands of chapters). It shows the ids stored in its field and reports
// the ids chosen, in the order of its choices.
class WorldPicker final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorldPicker)

public:
    WorldPicker(const char *field, const char *labelKey, QWidget *parent = nullptr);

    const char *field() const { return m_field; }
    // The checklist, built (and opened) if it was not yet.
    LinkChecklist *list();
    QLabel *summary() const { return m_summary; }
    void setChoices(const std::vector<LinkChoice> &choices);
    void show(const Record &entry);
    void retranslate();

Q_SIGNALS:
    void chosen(const char *field, const QStringList &ids);

private:
    void setOpen(bool open);
    void showSummary();

    const char *m_field;
    const char *m_labelKey;
    QToolButton *m_toggle = nullptr;
    QLabel *m_summary = nullptr;
    LinkChecklist *m_list = nullptr;
    std::vector<LinkChoice> m_choices;
    QStringList m_chosen;
};

} // namespace tessaly
