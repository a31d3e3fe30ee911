/*
 * Shows the cloud backup part of the settings and passes what the user does to CloudBackupModel,
 * which holds the state. The constructor builds either a short notice or the account and list
 * panels, and retranslate then fills in the texts. From there on, each change in the model or in
 * the two input fields leads to update, which derives the widgets' state afresh and has
 * rebuildList match the cards to the backups. Showing the section makes the model read the sign-in
 * state and the list.
 */
#include "cloud/ui/cloudsection.h"

#include "app/i18n.h"
#include "app/keychaincredentialstore.h"
#include "app/ui/confirmdestructive.h"
#include "app/ui/stylerole.h"
#include "cloud/cloudbackupmodel.h"
#include "cloud/cloudclient.h"
#include "cloud/ui/cloudbackupcard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaly {

namespace {

using Operation = CloudBackupModel::Operation;

// Keys are given without their common prefix: "empty" looks up "settings.cloud.empty".
QString text(const char *key, const QVariantMap &values = {})
{
    return translate(QStringLiteral("settings.cloud.") + QLatin1String(key), values);
}

// The colour is a palette role, not a fixed value, so it follows a change of palette.
QLabel *mutedLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QLabel *titleLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    StyleRole::set(label, "panelTitle");
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QFrame *panel(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("cloudPanel"));
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

} // namespace

// Builds the section with everything it depends on, and hands ownership of it all to the section;
// the caller only has the section to look after. The client and its store exist only with a usable
// configuration, and a null client is what makes the model report itself as not configured.
CloudSection *CloudSection::create(Database &db, QWidget *parent)
{
    const CloudSettings settings = CloudSettings::load();
    // Without configuration there is no client at all.
    CloudClient *client = nullptr;
    KeychainCredentialStore *credentials = nullptr;
    if (settings.isConfigured()) {
        credentials =
            new KeychainCredentialStore(QStringLiteral("Tessaly"), {CloudClient::sessionSecretName});
        // Created without a parent, like the model and the store, so that the order of the
        // children can be fixed below. The client keeps a reference to the store, which must
        // therefore outlive it.
        client = new CloudClient(settings, *credentials);
    }
    auto *model = new CloudBackupModel(db, client);
    auto *section = new CloudSection(*model, parent);
    // Children go in this order, so each is deleted before what it uses.
    model->setParent(section);
    if (client) {
        client->setParent(section);
        credentials->setParent(section);
    }
    return section;
}

// The two builders create different sets of widgets, so code that runs in both cases must check
// isConfigured() before it touches any of them.
CloudSection::CloudSection(CloudBackupModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("cloudSection"));
    if (m_model.isConfigured())
        buildConfigured();
    else
        buildNotConfigured();
    connect(&m_model, &CloudBackupModel::toastRequested, this, &CloudSection::toastRequested);
    connect(&m_model, &CloudBackupModel::restored, this, &CloudSection::restored);
    connect(&I18n::instance(), &I18n::languageChanged, this, &CloudSection::retranslate);
    // The builders leave labels and buttons blank; the texts are set here for the first time, by
    // the same path as on a change of language.
    retranslate();
}

void CloudSection::buildNotConfigured()
{
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("cloudNotConfigured"));
    m_notice->setWordWrap(true);
    m_hint = mutedLabel(this);
    m_settingsHint = mutedLabel(this);
    // Lets the user copy the names of the settings shown here.
    m_settingsHint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_notice);
    layout->addWidget(m_hint);
    layout->addWidget(m_settingsHint);
}

void CloudSection::buildConfigured()
{
    m_intro = mutedLabel(this);
    m_status = new QLabel(this);
    StyleRole::set(m_status, "chip");
    auto *top = new QHBoxLayout;
    top->addWidget(m_intro, 1);
    top->addWidget(m_status, 0, Qt::AlignTop);

    auto *panels = new QHBoxLayout;
    panels->setSpacing(16);
    // Both panels come before the connections and the update below, which use their widgets. Equal
    // stretch shares the width evenly.
    panels->addWidget(buildAccountPanel(), 1);
    panels->addWidget(buildListPanel(), 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addLayout(panels);

    connect(&m_model, &CloudBackupModel::changed, this, &CloudSection::update);
    connect(&m_model, &CloudBackupModel::codeCleared, m_code, &QLineEdit::clear);
    update();
}

QWidget *CloudSection::buildAccountPanel()
{
    QFrame *left = panel(this);
    m_emailLabel = new QLabel(left);
    m_email = new QLineEdit(left);
    m_email->setObjectName(QStringLiteral("cloudEmail"));
    m_emailLabel->setBuddy(m_email);
    m_codeLabel = new QLabel(left);
    m_code = new QLineEdit(left);
    m_code->setObjectName(QStringLiteral("cloudCode"));
    // Longer input is cut here. Spaces pasted around the code count towards the limit, as they are
    // only trimmed when it is sent.
    m_code->setMaxLength(12);
    m_codeLabel->setBuddy(m_code);
    m_accountLabel = new QLabel(left);
    m_account = new QLabel(left);
    m_account->setObjectName(QStringLiteral("cloudAccount"));
    QFont bold = m_account->font();
    bold.setBold(true);
    m_account->setFont(bold);
    m_sendCode = new QPushButton(left);
    m_verify = new QPushButton(left);
    m_google = new QPushButton(left);
    m_signOut = new QPushButton(left);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_sendCode, m_verify, m_google, m_signOut})
        buttons->addWidget(button);
    buttons->addStretch();

    QFrame *box = panel(left);
    m_backupTitle = titleLabel(box);
    m_backupText = mutedLabel(box);
    m_backUp = new QPushButton(box);
    m_backUp->setObjectName(QStringLiteral("cloudBackUp"));
    m_refresh = new QPushButton(box);
    auto *boxButtons = new QHBoxLayout;
    boxButtons->addWidget(m_backUp);
    boxButtons->addWidget(m_refresh);
    boxButtons->addStretch();
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(m_backupTitle);
    boxLayout->addWidget(m_backupText);
    boxLayout->addLayout(boxButtons);

    auto *layout = new QVBoxLayout(left);
    layout->setSpacing(6);
    layout->addWidget(m_emailLabel);
    layout->addWidget(m_email);
    layout->addWidget(m_codeLabel);
    layout->addWidget(m_code);
    layout->addSpacing(4);
    layout->addWidget(m_accountLabel);
    layout->addWidget(m_account);
    layout->addLayout(buttons);
    layout->addSpacing(6);
    layout->addWidget(box);
    layout->addStretch();

    connect(m_email, &QLineEdit::textChanged, this, &CloudSection::update);
    connect(m_code, &QLineEdit::textChanged, this, &CloudSection::update);
    // Enter clicks the button instead of calling the model, so it obeys the same conditions:
    // click() does nothing on a disabled button.
    connect(m_email, &QLineEdit::returnPressed, m_sendCode, &QPushButton::click);
    connect(m_code, &QLineEdit::returnPressed, m_verify, &QPushButton::click);
    // Sending and verifying need the text at the moment of the click, hence the lambdas; the other
    // buttons are connected to the model directly.
    connect(m_sendCode, &QPushButton::clicked, this, [this] { m_model.sendCode(m_email->text()); });
    connect(m_verify, &QPushButton::clicked, this,
            [this] { m_model.verify(m_email->text(), m_code->text()); });
    connect(m_google, &QPushButton::clicked, &m_model, &CloudBackupModel::signInWithGoogle);
    connect(m_signOut, &QPushButton::clicked, &m_model, &CloudBackupModel::signOut);
    connect(m_backUp, &QPushButton::clicked, &m_model, &CloudBackupModel::backUp);
    connect(m_refresh, &QPushButton::clicked, &m_model, &CloudBackupModel::refresh);
    return left;
}

QWidget *CloudSection::buildListPanel()
{
    QFrame *right = panel(this);
    m_listTitle = titleLabel(right);
    m_count = new QLabel(right);
    StyleRole::set(m_count, "chip");
    auto *title = new QHBoxLayout;
    title->addWidget(m_listTitle);
    title->addWidget(m_count);
    title->addStretch();
    // Stays empty until rebuildList fills it. The label for an empty list sits right below it and
    // is shown in its place.
    m_cards = new QVBoxLayout;
    m_cards->setSpacing(8);
    m_empty = mutedLabel(right);
    m_empty->setObjectName(QStringLiteral("cloudEmpty"));
    m_restoreHint = mutedLabel(right);
    auto *layout = new QVBoxLayout(right);
    layout->addLayout(title);
    layout->addLayout(m_cards);
    layout->addWidget(m_empty);
    layout->addStretch();
    layout->addWidget(m_restoreHint);
    return right;
}

// Spontaneous events come from the window system, for instance when a minimised window is
// restored. Only a show caused by the program itself, such as opening this part of the settings,
// reads the state again.
void CloudSection::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_model.open();
}

// The cards do not reach the model directly: their requests come here, which keeps the model's
// condition that the user has confirmed before restore is called.
void CloudSection::confirmRestore(const QString &id)
{
    if (confirmDestructive(this, {text("title"), text("restoreConfirm"), text("restore")}))
        m_model.restore(id);
}

// Derives everything from the model and the fields, so it may run at any time and any number of
// times. It shares its name with QWidget::update, so a plain update() in this class refills the
// widgets instead of scheduling a repaint.
void CloudSection::update()
{
    // Without configuration none of the widgets below were created.
    if (!m_model.isConfigured())
        return;
    const bool signedIn = m_model.user().has_value();
    // The code field and its button appear only between sending a code and being signed in.
    const bool waitingForCode = m_model.codeSent() && !signedIn;
    // A running check wins over the state known so far.
    m_status->setText(m_model.isChecking() ? text("checking")
                      : signedIn           ? text("signedIn")
                                           : text("signedOut"));
    m_account->setText(signedIn ? m_model.user()->email : text("signedOut"));
    m_codeLabel->setVisible(waitingForCode);
    m_code->setVisible(waitingForCode);
    // Text of spaces alone counts as empty. Each operation blocks its own button only: during a
    // backup, for example, the list can still be refreshed.
    m_sendCode->setEnabled(!m_email->text().trimmed().isEmpty() && !m_model.isRunning(Operation::SendCode));
    m_verify->setVisible(waitingForCode);
    m_verify->setEnabled(!m_code->text().trimmed().isEmpty() && !m_model.isRunning(Operation::Verify));
    m_google->setEnabled(!m_model.isRunning(Operation::Google));
    m_signOut->setVisible(signedIn);
    m_signOut->setEnabled(!m_model.isRunning(Operation::SignOut));
    m_backUp->setText(m_model.isRunning(Operation::BackUp) ? text("backingUp") : text("backupTitle"));
    m_backUp->setEnabled(signedIn && !m_model.isRunning(Operation::BackUp));
    m_refresh->setEnabled(signedIn && !m_model.isRunning(Operation::Refresh));
    rebuildList();
}

// Keeps the cards when the ids match in number and order, since update also runs on each keystroke
// in the input fields. Cards for a, b stay for backups a, b; a new backup c in front makes three
// against two, and all are rebuilt. Only ids are compared, so a card that must change for another
// reason has to be removed first, as retranslate does.
void CloudSection::rebuildList()
{
    const auto &backups = m_model.backups();
    bool same = backups.size() == qsizetype(m_cardWidgets.size());
    // Runs only when the sizes are equal, so i is valid for both lists.
    for (qsizetype i = 0; same && i < backups.size(); ++i)
        same = m_cardWidgets[size_t(i)]->backupId() == backups[i].id;
    if (!same) {
        // Deferred, because a click on a card's own button can lead here while that card is still
        // handling it.
        for (CloudBackupCard *card : m_cardWidgets)
            card->deleteLater();
        m_cardWidgets.clear();
        for (const CloudBackupSummary &backup : backups) {
            // The parent is the panel whose layout contains m_cards, which is known because
            // buildListPanel has already installed that layout.
            auto *card = new CloudBackupCard(backup, m_cards->parentWidget());
            connect(card, &CloudBackupCard::restoreRequested, this, &CloudSection::confirmRestore);
            m_cards->addWidget(card);
            m_cardWidgets.push_back(card);
        }
    }
    const bool restoring = m_model.isRunning(Operation::Restore);
    // While b is restored among a, b and c, b gets (true, true) and the others (false, true). With
    // no restore running, each gets (false, false).
    for (CloudBackupCard *card : m_cardWidgets)
        card->setState(restoring && card->backupId() == m_model.restoringId(), restoring);
    m_count->setText(QString::number(backups.size()));
    m_empty->setVisible(backups.isEmpty());
}

void CloudSection::retranslate()
{
    if (!m_model.isConfigured()) {
        m_notice->setText(text("notConfigured"));
        m_hint->setText(text("configHint"));
        // The placeholders receive the names of the environment variables, from the same constants
        // that CloudSettings declares.
        m_settingsHint->setText(
            text("configSettings", {{QStringLiteral("url"), CloudSettings::urlVariable},
                                    {QStringLiteral("key"), CloudSettings::keyVariable}}));
        return;
    }
    m_intro->setText(text("intro"));
    m_emailLabel->setText(text("email"));
    m_email->setPlaceholderText(text("emailPlaceholder"));
    m_codeLabel->setText(text("code"));
    m_code->setPlaceholderText(text("codeHint"));
    m_accountLabel->setText(text("currentAccount"));
    m_sendCode->setText(text("sendCode"));
    // "Verify & sign in": an ampersand on a button marks a shortcut letter unless doubled.
    m_verify->setText(text("verify").replace(QLatin1Char('&'), QStringLiteral("&&")));
    m_google->setText(text("google"));
    m_signOut->setText(text("signOut"));
    m_backupTitle->setText(text("backupTitle"));
    m_backupText->setText(text("backupText"));
    m_refresh->setText(text("refresh"));
    m_listTitle->setText(text("list"));
    m_empty->setText(text("empty"));
    m_restoreHint->setText(text("restoreHint"));
    // Card texts and times follow the language too.
    for (CloudBackupCard *card : m_cardWidgets)
        card->deleteLater();
    // With no cards left, the sizes differ whenever there are backups, so the update below builds
    // new cards in the new language.
    m_cardWidgets.clear();
    // Comes last and is needed for the texts that depend on state and are not set above: the
    // status, the account and the backup button.
    update();
}

} // namespace tessaly
