#pragma once

#include "app/linkchoices.h"
#include "store/record.h"

#include <QWidget>

class QLabel;

namespace tessaly {

class LinkChecklist;

// One multiple choice of a world entry under its label ("Members", "Linked chapters", …): it
// shows the ids stored in its field and reports the ids chosen, in the order of its choices.
class WorldPicker final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorldPicker)

public:
    WorldPicker(const char *field, const char *labelKey, QWidget *parent = nullptr);

    const char *field() const { return m_field; }
    LinkChecklist *list() const { return m_list; }
    void setChoices(const std::vector<LinkChoice> &choices);
    void show(const Record &entry);
    void retranslate();

Q_SIGNALS:
    void chosen(const char *field, const QStringList &ids);

private:
    const char *m_field;
    const char *m_labelKey;
    QLabel *m_label = nullptr;
    LinkChecklist *m_list = nullptr;
};

} // namespace tessaly
