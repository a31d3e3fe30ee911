/*
 * Builds the update-day reminder, whose visibility and chips both follow the names given to
 * showPlatforms(). The constructor leaves it hidden and without texts, so retranslate() has to run
 * before it is first shown. Dismissing only emits dismissed(); hiding the banner is left to the
 * receiver.
 */
#include "progress/ui/updatedaybanner.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

UpdateDayBanner::UpdateDayBanner(QWidget *parent)
    : QFrame(parent)
    , m_text(new QLabel(this))
    , m_chips(new QHBoxLayout)
    , m_dismiss(new QPushButton(this))
{
    setObjectName(QStringLiteral("updateDayBanner"));
    StyleRole::set(this, "updateDayBanner");
    m_text->setObjectName(QStringLiteral("updateDayText"));
    m_text->setWordWrap(true);
    m_dismiss->setObjectName(QStringLiteral("dismissUpdateDay"));
    m_chips->setSpacing(6);
    auto *texts = new QVBoxLayout;
    texts->addWidget(m_text);
    texts->addLayout(m_chips);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 10, 12, 10);
    layout->addLayout(texts, 1);
    layout->addWidget(m_dismiss, 0, Qt::AlignVCenter);
    connect(m_dismiss, &QPushButton::clicked, this, &UpdateDayBanner::dismissed);
    hide();
}

void UpdateDayBanner::showPlatforms(const QStringList &names)
{
    // Comes before the early return, so visibility is set even when the names are unchanged.
    setVisible(!names.isEmpty());
    if (names == m_names)
        return;
    m_names = names;
    // Removes the trailing stretch along with the chips, which is why it is added again below. The
    // stretch has no widget, and deleting null does nothing.
    while (QLayoutItem *item = m_chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString &name : names) {
        auto *chip = new QLabel(name, this);
        chip->setObjectName(QStringLiteral("duePlatform"));
        StyleRole::set(chip, "chip");
        m_chips->addWidget(chip);
    }
    m_chips->addStretch(1);
}

void UpdateDayBanner::retranslate()
{
    m_text->setText(translate(QStringLiteral("home.updateDay")));
    m_dismiss->setText(translate(QStringLiteral("home.dismiss")));
}

} // namespace tessaly
