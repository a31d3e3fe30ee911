/*
 * Lets the user pick one backup path, either from the automatic backups found in a folder or
 * through a file dialog. Both ways store the path in m_chosen before accepting, so the caller
 * reads chosenPath() after the dialog was accepted; a cancelled dialog leaves it empty. Nothing is
 * restored here.
 */
#include "export/ui/backuppickerdialog.h"

#include "app/dateformat.h"
#include "app/i18n.h"
#include "app/ui/downloadtarget.h"
#include "export/autobackups.h"
#include "store/clock.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr int PathRole = Qt::UserRole;

QString text(const char *key, const QVariantMap &values = {})
{
    return translate(QStringLiteral("history.backups.") + QLatin1String(key), values);
}

} // namespace

BackupPickerDialog::BackupPickerDialog(const QString &backupFolder, QWidget *parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("backupPickerDialog"));
    setWindowTitle(text("pickTitle"));
    const QLocale locale;
    // The folder is read once, while the dialog is built; the list does not follow later changes
    // to it.
    for (const AutoBackups::Entry &backup : AutoBackups::list(backupFolder)) {
        auto *item = new QListWidgetItem(
            text("row", {{QStringLiteral("time"),
                          formatDateTime(Clock::toLocal(backup.createdAt), QLocale::LongFormat)},
                         {QStringLiteral("size"), locale.formattedDataSize(backup.bytes)}}),
            m_list);
        // The path travels with the item, so the choice does not depend on how the time and size
        // in the row are worded.
        item->setData(PathRole, backup.path);
    }
    auto *hint = new QLabel(m_list->count() > 0 ? text("pickHint") : text("noneYet"), this);
    hint->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_restore = buttons->addButton(text("restoreSelected"), QDialogButtonBox::AcceptRole);
    QPushButton *file = buttons->addButton(text("chooseFile"), QDialogButtonBox::ActionRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(480, 360);

    // Selects the first row before the signal below is connected, so the button's state has to be
    // set by hand once. On an empty list there is no row 0, no current item, and the button starts
    // disabled.
    m_list->setCurrentRow(0);
    m_restore->setEnabled(m_list->currentItem() != nullptr);
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this] { m_restore->setEnabled(m_list->currentItem() != nullptr); });
    // Activating a row goes through the button, so both share one handler, and click() does
    // nothing while the button is disabled.
    connect(m_list, &QListWidget::itemActivated, m_restore, &QPushButton::click);
    // The button box's own accepted signal is not connected: the dialog closes from this handler,
    // once m_chosen is set.
    connect(m_restore, &QPushButton::clicked, this, [this] {
        if (const QListWidgetItem *item = m_list->currentItem()) {
            m_chosen = item->data(PathRole).toString();
            accept();
        }
    });
    connect(file, &QPushButton::clicked, this, &BackupPickerDialog::chooseFile);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void BackupPickerDialog::chooseFile()
{
    const QString path =
        chooseFileToOpen(this, translate(QStringLiteral("backupExport.openDialogTitle")), text("openFilter"));
    // An empty path keeps the picker open with its list selection as it was.
    if (path.isEmpty())
        return;
    m_chosen = path;
    accept();
}

} // namespace tessaly
