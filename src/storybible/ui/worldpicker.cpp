/*
 * Keeps the offered choices and the chosen ids itself and shows them as a summary line, so it
 * works before the checklist exists. The checklist is created when the toggle is first checked and
 * filled from that kept state; afterwards setChoices() and show() update both. A change in the
 * checklist updates the ids and the summary, then is reported with the field name.
 */
#include "storybible/ui/worldpicker.h"

#include "app/i18n.h"
#include "app/ui/linkchecklist.h"
#include "app/ui/stylerole.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

WorldPicker::WorldPicker(const char *field, const char *labelKey, QWidget *parent)
    : QWidget(parent)
    , m_field(field)
    , m_labelKey(labelKey)
    , m_toggle(new QToolButton(this))
    , m_summary(new QLabel(this))
{
    setObjectName(QStringLiteral("worldPicker-") + QString::fromLatin1(field));
    m_toggle->setCheckable(true);
    m_toggle->setAutoRaise(true);
    m_toggle->setArrowType(Qt::RightArrow);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    StyleRole::set(m_summary, "hint");
    m_summary->setWordWrap(true);
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setContentsMargins(20, 0, 0, 0); // under the label, past the arrow
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_toggle, 0, Qt::AlignLeft);
    layout->addWidget(m_summary);
    connect(m_toggle, &QToolButton::toggled, this, &WorldPicker::setOpen);
    retranslate();
}

LinkChecklist *WorldPicker::list()
{
    // Checking the toggle runs setOpen() at once through the toggled signal, which sets m_list
    // before the return. Without a list the toggle is still unchecked, so the signal does fire.
    if (!m_list)
        m_toggle->setChecked(true);
    return m_list;
}

void WorldPicker::setOpen(bool open)
{
    m_toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    if (open && !m_list) {
        m_list = new LinkChecklist(this);
        m_list->setChoiceOrder(true);
        m_list->setSearchPlaceholder(translate(QStringLiteral("worldBuilding.searchChoices")));
        m_list->setChoices(m_choices);
        m_list->setChosen(m_chosen);
        layout()->addWidget(m_list);
        // Connected after the list is filled, so filling it is not reported as a choice. The ids
        // are stored before the signal goes out; if the same ids then come back through show(), it
        // returns early.
        connect(m_list, &LinkChecklist::chosenChanged, this, [this](const QStringList &ids) {
            m_chosen = ids;
            showSummary();
            Q_EMIT chosen(m_field, ids);
        });
    }
    if (m_list)
        m_list->setVisible(open);
}

void WorldPicker::setChoices(const std::vector<LinkChoice> &choices)
{
    if (choices == m_choices)
        return;
    m_choices = choices;
    // Without a checklist the choices just wait in m_choices until setOpen() builds it.
    if (m_list)
        m_list->setChoices(m_choices);
    showSummary();
}

void WorldPicker::show(const Record &entry)
{
    const QStringList ids = textListField(entry, m_field);
    if (ids == m_chosen)
        return;
    m_chosen = ids;
    if (m_list)
        m_list->setChosen(m_chosen);
    showSummary();
}

// The chosen choices' names in the choices' order; ids that match no choice are not shown.
void WorldPicker::showSummary()
{
    QStringList names;
    // With nothing chosen, the walk through possibly thousands of choices is skipped.
    if (!m_chosen.isEmpty())
        for (const LinkChoice &choice : m_choices)
            if (m_chosen.contains(choice.id))
                names.append(choice.label);
    // With choices A, B, C and chosen ids C, A the line reads "A、C". The dash also appears when
    // ids are stored but none matches a choice.
    m_summary->setText(names.isEmpty() ? QStringLiteral("—") : names.join(QStringLiteral("、")));
}

void WorldPicker::retranslate()
{
    m_toggle->setText(translate(QString::fromLatin1(m_labelKey)));
    if (m_list)
        m_list->setSearchPlaceholder(translate(QStringLiteral("worldBuilding.searchChoices")));
}

} // namespace tessaly
