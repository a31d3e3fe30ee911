#include "app/ui/placeholderview.h"

#include "app/i18n.h"
#include "app/ui/pageheader.h"
#include "app/viewtable.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

PlaceholderView::PlaceholderView(const QString &viewKey, QWidget *parent)
    : FeatureView(parent)
    , m_viewKey(viewKey)
    , m_header(new PageHeader(this))
    , m_emptyTitle(new QLabel(this))
    , m_emptyText(new QLabel(this))
{
    auto *empty = new QFrame(this);
    empty->setObjectName(QStringLiteral("emptyState"));
    m_emptyTitle->setObjectName(QStringLiteral("emptyTitle"));
    m_emptyText->setObjectName(QStringLiteral("emptyText"));
    m_emptyText->setWordWrap(true);
    auto *emptyLayout = new QVBoxLayout(empty);
    emptyLayout->setContentsMargins(32, 40, 32, 40);
    emptyLayout->setSpacing(6);
    emptyLayout->addWidget(m_emptyTitle, 0, Qt::AlignHCenter);
    emptyLayout->addWidget(m_emptyText, 0, Qt::AlignHCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 32);
    layout->setSpacing(20);
    layout->addWidget(m_header);
    layout->addWidget(empty);
    layout->addStretch(1);

    retranslate();
    connect(&I18n::instance(), &I18n::languageChanged, this, &PlaceholderView::retranslate);
}

void PlaceholderView::setChipSource(ChipSource chip)
{
    m_chip = std::move(chip);
    Q_EMIT headerChanged();
}

std::optional<HeaderChip> PlaceholderView::headerChip() const
{
    return m_chip ? m_chip() : std::nullopt;
}

void PlaceholderView::retranslate()
{
    if (!ViewTable::isEnabled(m_viewKey)) {
        m_header->setTexts(ViewTable::label(m_viewKey), {});
        m_emptyTitle->setText(translate(QStringLiteral("common.comingSoon")));
        m_emptyText->setText(translate(QStringLiteral("common.placeholder")));
        return;
    }
    m_header->setTexts(ViewTable::label(m_viewKey), translate(QStringLiteral("frame.placeholder.subtitle")));
    m_emptyTitle->hide();
    m_emptyText->setText(translate(QStringLiteral("frame.placeholder.empty")));
}

} // namespace tessaly
