#include "storybible/ui/worldpicker.h"

#include "app/i18n.h"
#include "app/ui/linkchecklist.h"
#include "app/ui/stylerole.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

WorldPicker::WorldPicker(const char *field, const char *labelKey, QWidget *parent)
    : QWidget(parent)
    , m_field(field)
    , m_labelKey(labelKey)
    , m_label(new QLabel(this))
    , m_list(new LinkChecklist(this))
{
    setObjectName(QStringLiteral("worldPicker-") + QString::fromLatin1(field));
    StyleRole::set(m_label, "sectionTitle");
    m_list->setChoiceOrder(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_label);
    layout->addWidget(m_list);
    connect(m_list, &LinkChecklist::chosenChanged, this,
            [this](const QStringList &ids) { Q_EMIT chosen(m_field, ids); });
    retranslate();
}

void WorldPicker::setChoices(const std::vector<LinkChoice> &choices)
{
    m_list->setChoices(choices);
}

void WorldPicker::show(const Record &entry)
{
    m_list->setChosen(textListField(entry, m_field));
}

void WorldPicker::retranslate()
{
    m_label->setText(translate(QString::fromLatin1(m_labelKey)));
    m_list->setSearchPlaceholder(translate(QStringLiteral("worldBuilding.searchChoices")));
}

} // namespace tessaly
