/*
 * Stacks a search field above a chip group and reports a change of either through filterChanged(),
 * with the search text kept in m_query while the chip is read from its group on each call.
 */
#include "app/ui/filterbar.h"

#include "app/i18n.h"
#include "app/ui/committedlineedit.h"

#include <QVBoxLayout>

namespace tessaly {

FilterBar::FilterBar(QWidget *parent)
    : QWidget(parent)
    , m_search(new CommittedLineEdit(this))
    , m_chips(new ChipGroup(this))
{
    m_search->setClearButtonEnabled(true);
    m_search->setPlaceholderText(translate(QStringLiteral("common.search")));
    m_chips->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_search);
    layout->addWidget(m_chips);
    connect(m_search, &CommittedLineEdit::committedTextChanged, this, [this](const QString &text) {
        // The query is stored before the signal goes out, so a slot calling query() gets the new
        // text. With trimming on, "  ab " is stored as "ab".
        m_query = m_trimsQuery ? text.trimmed() : text;
        Q_EMIT filterChanged();
    });
    connect(m_chips, &ChipGroup::currentChanged, this, &FilterBar::filterChanged);
}

void FilterBar::setPlaceholder(const QString &text)
{
    m_search->setPlaceholderText(text);
}

void FilterBar::setChips(const ChipGroup::Chips &chips)
{
    m_chips->setChips(chips);
    m_chips->setVisible(!chips.isEmpty());
}

QString FilterBar::chip() const
{
    return m_chips->current();
}

} // namespace tessaly
