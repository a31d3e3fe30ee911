#pragma once

#include "app/toastcenter.h"

#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tessaly {

class CloudBackupCard;
class CloudBackupModel;
class Database;

// The "Cloud Backup" section of the settings view. Not configured: a notice and which settings
// turn it on. Configured: sign-in and backing up on the left, the author's backups on the right.
class CloudSection final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CloudSection)

public:
    explicit CloudSection(CloudBackupModel &model, QWidget *parent = nullptr);

    // The section of the running program: settings from cloud.ini or the environment, the session
    // in the system credential store.
    static CloudSection *create(Database &db, QWidget *parent);

    CloudBackupModel &model() const { return m_model; }

Q_SIGNALS:
    void toastRequested(const QString &text, tessaly::ToastKind kind);
    // A cloud backup replaced the workspace (shortly after the restore, as its toast says).
    void restored();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildNotConfigured();
    void buildConfigured();
    QWidget *buildAccountPanel();
    QWidget *buildListPanel();
    void confirmRestore(const QString &id);
    void update();
    void rebuildList();
    void retranslate();

    CloudBackupModel &m_model;
    QLabel *m_intro = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_notice = nullptr;
    QLabel *m_hint = nullptr;
    QLabel *m_settingsHint = nullptr;
    QLabel *m_emailLabel = nullptr;
    QLineEdit *m_email = nullptr;
    QLabel *m_codeLabel = nullptr;
    QLineEdit *m_code = nullptr;
    QLabel *m_accountLabel = nullptr;
    QLabel *m_account = nullptr;
    QPushButton *m_sendCode = nullptr;
    QPushButton *m_verify = nullptr;
    QPushButton *m_google = nullptr;
    QPushButton *m_signOut = nullptr;
    QLabel *m_backupTitle = nullptr;
    QLabel *m_backupText = nullptr;
    QPushButton *m_backUp = nullptr;
    QPushButton *m_refresh = nullptr;
    QLabel *m_listTitle = nullptr;
    QLabel *m_count = nullptr;
    QVBoxLayout *m_cards = nullptr;
    QLabel *m_empty = nullptr;
    QLabel *m_restoreHint = nullptr;
    std::vector<CloudBackupCard *> m_cardWidgets;
};

} // namespace tessaly
