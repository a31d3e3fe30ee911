/*
 * Builds the settings section that exports a full backup or the library as Markdown and restores a
 * backup. Each action has a step that asks for a path and a step that does the work on it: buttons
 * and menu commands enter at the first, callers that already know the file at the second. The work
 * is a plain call made under a BusyScope, and its outcome leaves as a toastRequested signal. The
 * label about automatic backups is read afresh from the backup folder on each show and language
 * change, since nothing here watches that folder.
 */
#include "export/ui/backupsection.h"

#include "app/dateformat.h"
#include "app/i18n.h"
#include "app/ui/busyscope.h"
#include "app/ui/confirmdestructive.h"
#include "app/ui/downloadtarget.h"
#include "app/viewrequest.h"
#include "export/autobackups.h"
#include "export/backupdocument.h"
#include "export/exportfiles.h"
#include "export/exportreport.h"
#include "export/markdownexport.h"
#include "export/saferestore.h"
#include "export/ui/backuppickerdialog.h"
#include "store/clock.h"
#include "store/database.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString text(const char *key, const QVariantMap &values = {})
{
    return translate(QStringLiteral("backupExport.") + QLatin1String(key), values);
}

} // namespace

BackupSection::BackupSection(Database &db, QWidget *parent)
    : QWidget(parent)
    , m_db(db)
    , m_description(new QLabel(this))
    , m_exportBackup(new QPushButton(this))
    , m_exportLibrary(new QPushButton(this))
    , m_automatic(new QLabel(this))
    , m_restoreHint(new QLabel(this))
    , m_restore(new QPushButton(this))
{
    setObjectName(QStringLiteral("backupSection"));
    m_description->setWordWrap(true);
    m_restoreHint->setWordWrap(true);
    m_automatic->setWordWrap(true);
    // Lets the folder path in this label be selected and copied with the mouse.
    m_automatic->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_restoreHint->setForegroundRole(QPalette::PlaceholderText);

    auto *exports = new QHBoxLayout;
    exports->addWidget(m_exportBackup);
    exports->addWidget(m_exportLibrary);
    exports->addStretch();

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto *restoreRow = new QHBoxLayout;
    restoreRow->addWidget(m_restore);
    restoreRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(m_description);
    layout->addLayout(exports);
    layout->addSpacing(4);
    layout->addWidget(rule);
    layout->addWidget(m_automatic);
    layout->addWidget(m_restoreHint);
    layout->addLayout(restoreRow);

    connect(m_exportBackup, &QPushButton::clicked, this, &BackupSection::chooseBackupExport);
    connect(m_exportLibrary, &QPushButton::clicked, this, &BackupSection::chooseLibraryExport);
    connect(m_restore, &QPushButton::clicked, this, &BackupSection::chooseRestore);
    // The widgets are created without texts; retranslate() is the one place that sets them, so it
    // runs once below and again on each language change.
    connect(&I18n::instance(), &I18n::languageChanged, this, &BackupSection::retranslate);
    retranslate();
}

void BackupSection::retranslate()
{
    m_description->setText(text("description"));
    m_exportBackup->setText(text("exportBackup"));
    m_exportLibrary->setText(text("exportLibrary"));
    m_restoreHint->setText(text("restoreHint"));
    m_restore->setText(text("restore"));
    // This text mixes translated words with a folder and a formatted time, so it is composed again
    // rather than just looked up.
    showAutomatic();
}

void BackupSection::showAutomatic()
{
    const QString folder = AutoBackups::folderFor(m_db.path());
    const std::vector<AutoBackups::Entry> backups = AutoBackups::list(folder);
    // The front entry is shown as the latest, so this relies on AutoBackups::list() putting the
    // newest first. An empty list takes the other branch, and front() is not called on it.
    const QString latest = backups.empty()
                               ? translate(QStringLiteral("history.backups.noneYet"))
                               : translate(QStringLiteral("history.backups.latest"),
                                           {{QStringLiteral("time"),
                                             formatDateTime(Clock::toLocal(backups.front().createdAt))}});
    // Two lines in one label: the folder, written with the platform's separators, and below it the
    // latest backup.
    m_automatic->setText(translate(QStringLiteral("history.backups.automatic"),
                                   {{QStringLiteral("folder"), QDir::toNativeSeparators(folder)}}) +
                         QLatin1Char('\n') + latest);
}

void BackupSection::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // An automatic backup may have been written while the section was hidden.
    showAutomatic();
}

QString BackupSection::saveTarget(const QString &fileName, const QString &filterKey)
{
    // The filter key is relative: "jsonFilter" is looked up as "backupExport.jsonFilter". Callers
    // take an empty result to mean that no target was chosen.
    return chooseDownloadTarget(this, fileName, translate(QStringLiteral("backupExport.") + filterKey));
}

void BackupSection::runCommand(const QString &command)
{
    // A command that matches none of the three is ignored.
    if (command == ViewRequest::exportBackup)
        chooseBackupExport();
    else if (command == ViewRequest::exportLibrary)
        chooseLibraryExport();
    else if (command == ViewRequest::restoreBackup)
        chooseRestore();
}

void BackupSection::chooseBackupExport()
{
    // The suggested name is derived from today's day key; the user may still change it in the
    // dialog.
    const QString path = saveTarget(backupFileName(Clock::todayKey()), QStringLiteral("jsonFilter"));
    if (!path.isEmpty())
        exportBackupTo(path);
}

void BackupSection::chooseLibraryExport()
{
    const QString path =
        saveTarget(libraryMarkdownFileName(Clock::todayKey()), QStringLiteral("markdownFilter"));
    if (!path.isEmpty())
        exportLibraryTo(path);
}

void BackupSection::exportBackupTo(const QString &path)
{
    // The scope lives to the end of the function, so it still stands while reportExport() emits
    // the toast.
    const BusyScope busy(this, translate(QStringLiteral("common.saving")));
    reportExport(exportFullBackup(m_db, path));
}

void BackupSection::exportLibraryTo(const QString &path)
{
    const BusyScope busy(this, translate(QStringLiteral("common.saving")));
    reportExport(exportLibraryMarkdown(m_db, path));
}

// A failed export leaves no file; unlike a silent failure, the author learns that nothing was saved.
// An export that had to leave damaged records out says so and names them instead of claiming success.
void BackupSection::reportExport(const ExportResult &written)
{
    // The wording and the kind of toast both come from exportReport(), so the two exports are
    // judged by the same rules.
    const ExportReport report = exportReport(written);
    Q_EMIT toastRequested(report.text, report.kind);
}

void BackupSection::chooseRestore()
{
    // Uses the folder derived from the database path, the same one that showAutomatic() names.
    BackupPickerDialog picker(AutoBackups::folderFor(m_db.path()), this);
    if (picker.exec() != QDialog::Accepted)
        return;
    const QString path = picker.chosenPath();
    // Confirmation comes after the picker because its question names the chosen file. Declining
    // ends the action; the picker is not opened again.
    if (!path.isEmpty() && confirmRestore(path))
        restoreFrom(path);
}

bool BackupSection::confirmRestore(const QString &path)
{
    return confirmDestructive(this,
                              {text("confirmTitle"),
                               text("confirmText", {{QStringLiteral("file"), QFileInfo(path).fileName()}}),
                               text("confirmButton")});
}

void BackupSection::restoreFrom(const QString &path)
{
    const BusyScope busy(this, translate(QStringLiteral("common.saving")));
    // The safety backup and the restore are one call, so no path through this section replaces the
    // workspace without the backup being written first.
    const SafeRestore result = restoreFileAfterSafetyBackup(m_db, path);
    if (!result.ok()) {
        Q_EMIT toastRequested(restoreFailureText(result, RestoreSource::File),
                              result.safety.written.ok ? ToastKind::Warning : ToastKind::Error);
        return;
    }
    Q_EMIT toastRequested(
        text("restored", {{QStringLiteral("file"), QFileInfo(result.safety.path).fileName()}}),
        ToastKind::Success);
    // Emitted only after a full success; the failure branch has already returned.
    Q_EMIT restored();
}

} // namespace tessaly
