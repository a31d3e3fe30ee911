/*
 * Builds a framed row with the backup's label and time on the left and a button on the right that
 * emits the stored id. The time is formatted once, in the language current at construction, so a
 * language change needs a new card.
 */
#include "cloud/ui/cloudbackupcard.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "cloud/cloudbackupmodel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

CloudBackupCard::CloudBackupCard(const CloudBackupSummary &backup, QWidget *parent)
    : QFrame(parent)
    , m_id(backup.id)
    , m_restore(new QPushButton(this))
{
    setObjectName(QStringLiteral("cloudBackupCard"));
    setFrameShape(QFrame::StyledPanel);
    auto *label = new QLabel(backup.label, this);
    StyleRole::set(label, "panelTitle");
    label->setWordWrap(true);
    auto *created =
        new QLabel(CloudBackupModel::formatMoment(backup.createdAt, I18n::instance().language()), this);
    created->setForegroundRole(QPalette::PlaceholderText);
    m_restore->setObjectName(QStringLiteral("cloudRestore"));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label);
    texts->addWidget(created);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(texts, 1);
    layout->addWidget(m_restore, 0, Qt::AlignVCenter);
    connect(m_restore, &QPushButton::clicked, this, [this] { Q_EMIT restoreRequested(m_id); });
    // Gives the button its first text, which the constructor sets nowhere else.
    setState(false, false);
}

// While one backup is being restored, its card gets (true, true) and the others (false, true): all
// are disabled, but only one changes its text.
void CloudBackupCard::setState(bool restoring, bool busy)
{
    m_restore->setText(translate(restoring ? QStringLiteral("settings.cloud.restoring")
                                           : QStringLiteral("settings.cloud.restore")));
    m_restore->setEnabled(!busy);
}

} // namespace tessaly
