#include "ai/aiservices.h"
#include "app/appevents.h"
#include "app/applicationcontext.h"
#include "app/bookcounts.h"
#include "app/currentbook.h"
#include "app/i18n.h"
#include "app/onboardinghandover.h"
#include "app/openfailure.h"
#include "app/qttexts.h"
#include "app/quitsignals.h"
#include "app/scriptconverter.h"
#include "app/singleinstance.h"
#include "app/toastcenter.h"
#include "app/ui/focuskeeper.h"
#include "app/ui/mainwindow.h"
#include "app/ui/plaintextlabels.h"
#include "app/ui/wheelguard.h"
#include "app/workspace.h"
#include "export/autobackupscheduler.h"
#include "host/viewsetup.h"
#include "review/ui/reviewlauncher.h"
#include "settings/ui/onboardingdialog.h"
#include "store/database.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/sessionstore.h"
#include "store/workspacepaths.h"

#include <QApplication>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QSessionManager>

#include <cstdio>

using namespace tessaly;

namespace {

void applyIdentity(const ApplicationIdentity &identity)
{
    QCoreApplication::setApplicationName(identity.productName);
    QCoreApplication::setOrganizationName(identity.productName);
    QCoreApplication::setOrganizationDomain(identity.organizationDomain);
    QCoreApplication::setApplicationVersion(identity.version);
    QGuiApplication::setApplicationDisplayName(identity.productName);
    QGuiApplication::setDesktopFileName(identity.identifier);
}

// Before the desktop session ends: the current view stores its work; a refused leave cancels the
// end when the session manager lets the program ask.
void commitBeforeSessionEnds(MainWindow &window, QSessionManager &manager)
{
    if (!manager.allowsInteraction()) {
        window.readyToClose(false);
        return;
    }
    const bool ready = window.readyToClose();
    manager.release();
    if (!ready)
        manager.cancel();
}

} // namespace

int main(int argc, char *argv[])
{
    Q_INIT_RESOURCE(resources);

    QString contextError;
    const std::optional<ApplicationContext> context = buildContextOnLargeStack(&contextError);
    if (!context) {
        std::fprintf(stderr, "error while creating the generated application context: %s\n",
                     qPrintable(contextError));
        return 101;
    }

    QApplication application(argc, argv);
    WheelGuard::install(application);
    FocusKeeper::install(application);
    PlainTextLabels::install(application);
    applyIdentity(context->identity);

    PreferenceStore preferenceStore;
    Preferences preferences(preferenceStore);
    const QtTexts qtTexts;
    I18n::instance().start(preferenceStore, QLocale::system().uiLanguages());

    const QString path = WorkspacePaths::databasePath();
    SingleInstance instance(path);
    // Review links among the arguments go to the window already open on this workspace.
    switch (instance.claim(application.arguments().mid(1).join(QLatin1Char('\n')))) {
    case SingleInstance::Claim::First:
        break;
    case SingleInstance::Claim::Forwarded:
        return 0;
    case SingleInstance::Claim::Busy:
        QMessageBox::critical(
            nullptr, translate(QStringLiteral("host.workspaceBusyTitle")),
            translate(QStringLiteral("host.workspaceBusy"), {{QStringLiteral("path"), path}}));
        return 1;
    }

    Database database;
    const Database::OpenResult opened = database.open(path);
    if (!opened.ok()) {
        QMessageBox::critical(nullptr, translate(QStringLiteral("host.openFailedTitle")),
                              describeOpenFailure(path, opened));
        return 1;
    }

    SessionStore session;
    AppEvents events;
    CurrentBook currentBook;
    ToastCenter toasts;
    Workspace workspace{database, preferences, session, events, currentBook, toasts};

    AiServices ai(database, preferences);
    BookCounts counts(database, currentBook);
    MainWindow window(context->window, workspace, registerViews(ai, counts));
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    ReviewLauncher reviews(preferences, &window);
    reviews.installMenu(window.menuBar());
    QObject::connect(
        &instance, &SingleInstance::messageReceived, &reviews,
        [&reviews](const QString &message) { reviews.openLinks(message.split(QLatin1Char('\n'))); });
    // Quitting by a signal or with the session closes the window the way the author would.
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::received, &window, &QWidget::close);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &manager) { commitBeforeSessionEnds(window, manager); });
    QObject::connect(&window, &MainWindow::onboardingRequested, &window, [&] {
        FirstBookResult created;
        OnboardingDialog tour(
            database, preferences,
            [&](const QString &title, const QString &firstChapter, const QString &genre) {
                created =
                    OnboardingHandOver::createFirstBook(database, currentBook, {title, firstChapter, genre});
                return created.result;
            },
            &window);
        QObject::connect(&tour, &OnboardingDialog::completionFailed, &toasts,
                         [&toasts](const QString &text) { toasts.error(text); });
        // The author goes on writing where the tour left the new book.
        if (tour.exec() == QDialog::Accepted && created.result.ok())
            Q_EMIT events.viewRequested(created.landing());
    });
    AutoBackupScheduler backups(database.path());
    QObject::connect(&backups, &AutoBackupScheduler::spaceShort, &toasts,
                     [&toasts] { toasts.warning(translate(QStringLiteral("history.backups.spaceShort"))); });
    QObject::connect(&backups, &AutoBackupScheduler::failed, &toasts, [&toasts](const QString &detail) {
        toasts.warning(
            translate(QStringLiteral("history.backups.failed"), {{QStringLiteral("detail"), detail}}));
    });
    window.show();
    window.activateWindow();
    window.startSession();
    if (!database.isReadOnly())
        backups.start();
    reviews.openLinks(application.arguments().mid(1));
    ScriptConverter::instance().preload();
    return application.exec();
}
