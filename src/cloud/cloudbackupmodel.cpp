/*
 * Holds the state behind the cloud backup settings and runs sign-in, backup, listing and restore
 * against the cloud client. A request marks its Operation as running, starts an asynchronous call
 * and ends it in the callback through failed or finish, which announce the change. The signed-in
 * user is taken over in takeUser, which follows a session change or the check in open, and loads
 * or clears the backup list. A restore goes through fetch, a safety backup, the replacement of the
 * workspace and a delayed restored.
 */
#include "cloud/cloudbackupmodel.h"

#include "app/i18n.h"
#include "cloud/cloudbackups.h"
#include "cloud/cloudclient.h"
#include "export/backupdocument.h"
#include "export/saferestore.h"
#include "store/clock.h"

#include <QBuffer>
#include <QLocale>
#include <QTimer>

namespace tessaly {

namespace {

QString text(const char *key, const QVariantMap &values = {})
{
    return translate(QStringLiteral("settings.cloud.") + QLatin1String(key), values);
}

} // namespace

CloudBackupModel::CloudBackupModel(Database &db, CloudClient *client, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_client(client)
{
    // Without a client m_backupsApi is not set up, so the actions below test m_client before they
    // go to the cloud.
    if (!m_client)
        return;
    m_backupsApi = new CloudBackups(*m_client, this);
    connect(m_client, &CloudClient::sessionChanged, this, [this] {
        // A session change answers what open was waiting for, so the checking state ends here too.
        m_checking = false;
        takeUser();
    });
}

CloudBackupModel::~CloudBackupModel() = default;

QString CloudBackupModel::formatMoment(const QDateTime &moment, const QString &language)
{
    const QDateTime local = Clock::toLocal(moment);
    if (language == QLatin1String("zh-CN"))
        return local.toString(QStringLiteral("yyyy年M月d日 HH:mm"));
    if (language == QLatin1String("zh-TW")) {
        // Twelve-hour clock: hours 0 and 12 both show 12, so 00:05 becomes 上午12:05 and 13:07
        // becomes 下午1:07, with the minute padded to two digits.
        const int hour = local.time().hour();
        return local.toString(QStringLiteral("yyyy年M月d日 ")) +
               (hour < 12 ? QStringLiteral("上午") : QStringLiteral("下午")) +
               QStringLiteral("%1:%2")
                   .arg(hour % 12 == 0 ? 12 : hour % 12)
                   .arg(local.time().minute(), 2, 10, QLatin1Char('0'));
    }
    // Any other language code gets the English form.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(local, QStringLiteral("MMM d, yyyy, h:mm AP"));
}

QString CloudBackupModel::backupLabel(const QDateTime &moment, const QString &language)
{
    return I18n::instance().translateIn(language, QStringLiteral("settings.cloud.label"),
                                        {{QStringLiteral("date"), formatMoment(moment, language)}});
}

QString CloudBackupModel::failureText(const QString &error)
{
    if (error == CloudError::notConfigured)
        return text("notConfigured") + QLatin1Char(' ') + text("configHint");
    if (error == CloudError::notSignedIn)
        return text("signedOut");
    if (error == CloudError::backupNotFound)
        return text("notFound");
    if (error == CloudError::browserNotOpened)
        return text("browserNotOpened");
    if (error.isEmpty())
        return text("failed");
    // Other text is shown as it is; this lets backUp and finishRestore send already translated
    // messages through failed.
    return error;
}

void CloudBackupModel::start(Operation operation)
{
    m_running.insert(operation);
    Q_EMIT changed();
}

void CloudBackupModel::finish(Operation operation)
{
    m_running.remove(operation);
    Q_EMIT changed();
}

// Returns true when there was an error, after ending the operation and asking for a toast; callers
// then stop. With an empty error it does nothing, and the caller must end the operation itself.
bool CloudBackupModel::failed(Operation operation, const QString &error)
{
    if (error.isEmpty())
        return false;
    finish(operation);
    Q_EMIT toastRequested(failureText(error), ToastKind::Warning);
    return true;
}

void CloudBackupModel::takeUser()
{
    // Set before loadList, whose callback reads m_user again.
    m_user = m_client->user();
    if (m_user) {
        m_codeSent = false;
        loadList();
    } else {
        m_backups.clear();
    }
    Q_EMIT changed();
}

void CloudBackupModel::open()
{
    if (!m_client)
        return;
    m_checking = true;
    Q_EMIT changed();
    m_client->readUser(this, [this](const CloudResult<std::optional<CloudUser>> &result) {
        m_checking = false;
        if (!result.ok())
            Q_EMIT toastRequested(failureText(result.error), ToastKind::Warning);
        // Runs after an error as well: the user comes from the client, not from this result.
        takeUser();
    });
}

void CloudBackupModel::loadList()
{
    start(Operation::Refresh);
    m_backupsApi->listCloudBackups(this, [this](const CloudResult<QList<CloudBackupSummary>> &result) {
        if (failed(Operation::Refresh, result.error))
            return;
        // The session can end while the list is on its way; without the check a signed-out user
        // would get the late list.
        m_backups = m_user ? result.value : QList<CloudBackupSummary>();
        finish(Operation::Refresh);
    });
}

void CloudBackupModel::sendCode(const QString &email)
{
    const QString address = email.trimmed();
    if (!m_client || address.isEmpty() || isRunning(Operation::SendCode))
        return;
    start(Operation::SendCode);
    m_client->sendSignInCode(address, this, [this](const CloudResult<bool> &result) {
        if (failed(Operation::SendCode, result.error))
            return;
        m_codeSent = true;
        finish(Operation::SendCode);
        Q_EMIT toastRequested(text("codeSent"), ToastKind::Success);
    });
}

void CloudBackupModel::verify(const QString &email, const QString &code)
{
    const QString address = email.trimmed();
    const QString token = code.trimmed();
    if (!m_client || address.isEmpty() || token.isEmpty() || isRunning(Operation::Verify))
        return;
    start(Operation::Verify);
    m_client->verifySignInCode(address, token, this, [this](const CloudResult<CloudUser> &result) {
        if (failed(Operation::Verify, result.error))
            return;
        // The user in the result is not used; m_user is set in takeUser.
        m_codeSent = false;
        Q_EMIT codeCleared();
        finish(Operation::Verify);
        Q_EMIT toastRequested(text("verified"), ToastKind::Success);
    });
}

void CloudBackupModel::signInWithGoogle()
{
    if (!m_client || isRunning(Operation::Google))
        return;
    start(Operation::Google);
    m_client->signInWithGoogle(this, [this](const CloudResult<CloudUser> &result) {
        // The timer below may have ended the operation already; a second finish then just
        // announces the change again.
        if (!failed(Operation::Google, result.error))
            finish(Operation::Google);
    });
    // The browser has the sign-in now; the button is free again once it has opened.
    QTimer::singleShot(0, this, [this] { finish(Operation::Google); });
}

void CloudBackupModel::signOut()
{
    if (!m_client || isRunning(Operation::SignOut))
        return;
    start(Operation::SignOut);
    m_client->signOut(this, [this](const CloudResult<bool> &result) {
        if (failed(Operation::SignOut, result.error))
            return;
        m_backups.clear();
        m_codeSent = false;
        Q_EMIT codeCleared();
        finish(Operation::SignOut);
    });
}

void CloudBackupModel::backUp()
{
    if (!m_client || !m_user || isRunning(Operation::BackUp))
        return;
    start(Operation::BackUp);
    const QByteArray document = buildBackupDocument(m_db);
    if (document.isEmpty() && failed(Operation::BackUp, text("failed")))
        return;
    const QString label = backupLabel(Clock::nowUtc(), I18n::instance().language());
    m_backupsApi->createCloudBackup(document, label, this,
                                    [this](const CloudResult<CloudBackupSummary> &result) {
                                        if (failed(Operation::BackUp, result.error))
                                            return;
                                        finish(Operation::BackUp);
                                        Q_EMIT toastRequested(text("created"), ToastKind::Success);
                                        loadList();
                                    });
}

void CloudBackupModel::refresh()
{
    if (m_client && m_user && !isRunning(Operation::Refresh))
        loadList();
}

void CloudBackupModel::restore(const QString &id)
{
    if (!m_client || isRunning(Operation::Restore))
        return;
    // Set before start, so whoever handles changed already sees which backup is being restored.
    m_restoringId = id;
    start(Operation::Restore);
    m_backupsApi->fetchCloudBackup(id, this, [this](const CloudResult<QByteArray> &result) {
        if (!failed(Operation::Restore, result.error))
            finishRestore(result.value);
        // Both paths have ended the operation by now. The test keeps the id if a handler of their
        // signals has already begun another restore.
        if (!isRunning(Operation::Restore))
            m_restoringId.clear();
    });
}

// As with a restore from a file, the workspace is first saved beside the backups, so nothing is lost.
void CloudBackupModel::finishRestore(const QByteArray &document)
{
    QBuffer buffer;
    // QBuffer takes new data only while closed, so this comes before open.
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    const SafeRestore restored = restoreAfterSafetyBackup(m_db, buffer);
    if (failed(Operation::Restore,
               restored.ok() ? QString() : restoreFailureText(restored, RestoreSource::Cloud)))
        return;
    // Cleared before finish, so the changed signal goes out with no backup left marked as
    // restoring.
    m_restoringId.clear();
    finish(Operation::Restore);
    Q_EMIT toastRequested(text("restored"), ToastKind::Success);
    // restored follows after reloadDelayMs and not within this callback; the timer is tied to this
    // model and does not fire once it is gone.
    QTimer::singleShot(reloadDelayMs, this, &CloudBackupModel::restored);
}

} // namespace tessaly
