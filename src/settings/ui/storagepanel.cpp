/*
 * Shows the storage level and the used and total bytes for the volume holding the database. One
 * path fills both labels: refresh runs the check and writes the translated result. The button, the
 * constructor and a language change all lead there, the last two through retranslate.
 */
#include "settings/ui/storagepanel.h"

#include "app/i18n.h"
#include "settings/storagecheck.h"
#include "store/database.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

StoragePanel::StoragePanel(const Database &db, QWidget *parent)
    : QWidget(parent)
    , m_db(db)
    , m_level(new QLabel(this))
    , m_usage(new QLabel(this))
    , m_refresh(new QPushButton(this))
{
    m_level->setObjectName(QStringLiteral("storageLevel"));
    m_usage->setObjectName(QStringLiteral("storageUsage"));
    m_refresh->setObjectName(QStringLiteral("refreshStorage"));
    m_level->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_level);
    layout->addWidget(m_usage);
    layout->addWidget(m_refresh, 0, Qt::AlignLeft);

    connect(m_refresh, &QPushButton::clicked, this, &StoragePanel::refresh);
    connect(&I18n::instance(), &I18n::languageChanged, this, &StoragePanel::retranslate);
    // Also runs the first storage check, so the labels are filled before the panel is shown.
    retranslate();
}

void StoragePanel::refresh()
{
    const StorageEstimate estimate = getStorageEstimate(m_db.path());
    m_level->setText(translate(QStringLiteral("settings.storage.") + storageLevelName(estimate.level)));
    // The untranslated level name stays readable on the label whatever the interface language.
    m_level->setProperty("level", storageLevelName(estimate.level));
    // Without a supported estimate the figures mean nothing, so the line is hidden, though its
    // text is still set.
    m_usage->setVisible(estimate.supported);
    m_usage->setText(
        translate(QStringLiteral("settings.storage.usage"),
                  {{QStringLiteral("used"), formatBytes(static_cast<double>(estimate.usageBytes))},
                   {QStringLiteral("quota"), formatBytes(static_cast<double>(estimate.quotaBytes))}}));
}

void StoragePanel::retranslate()
{
    m_refresh->setText(translate(QStringLiteral("settings.storage.refresh")));
    // The label texts are built from the estimate and not kept apart from it, so a new language
    // needs a new check.
    refresh();
}

} // namespace tessaly
