/*
 * Starts the program and owns its long-lived objects as locals of main(). The command line is read
 * twice, once before QApplication exists and once after it has removed Qt's own options. Then the
 * workspace is claimed, its database opened, and the services, window and signal connections are
 * built on top. Locals are destroyed in reverse order, so what the window and its views refer to
 * must be declared before the window. The exit code is 0 for a normal end or a forwarded launch, 1
 * for a busy or unopenable workspace, 2 for refused arguments and 101 when the context cannot be
 * built.
 */
#include "ai/aiservices.h"
#include "app/appevents.h"
#include "app/applicationcontext.h"
#include "app/bookcounts.h"
#include "app/currentbook.h"
#include "app/desktopnotifications.h"
#include "app/i18n.h"
#include "app/languagerules.h"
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
#include "host/launcharguments.h"
#include "host/viewsetup.h"
#include "progress/updatedaynotifier.h"
#include "progress/updatedaystate.h"
#include "review/ui/reviewlauncher.h"
#include "settings/ui/onboardingdialog.h"
#include "store/database.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/sessionstore.h"
#include "store/workspacepaths.h"

#include <QApplication>
#include <QIcon>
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

QStringList argumentsOf(int argc, char *argv[])
{
    // Starts at 1 to leave out the program's own name, as mid(1) does for the second reading.
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return arguments;
}

// The help and the version are printed before any window system is needed, so they work over
// ssh and in scripts.
bool printedInstead(const LaunchRequest &request)
{
    // A refusal also returns false here; main() deals with it only after the second reading.
    if (request.action != LaunchRequest::Action::PrintHelp &&
        request.action != LaunchRequest::Action::PrintVersion)
        return false;
    std::fprintf(stdout, "%s\n", qPrintable(request.message));
    return true;
}

// Before the desktop session ends: the current view stores its work; a refused leave cancels the
// end when the session manager lets the program ask.
void commitBeforeSessionEnds(MainWindow &window, QSessionManager &manager)
{
    // With no interaction allowed, the window is told so through false and its answer is not used,
    // since the author cannot be asked and the end is not cancelled from here.
    if (!manager.allowsInteraction()) {
        window.readyToClose(false);
        return;
    }
    const bool ready = window.readyToClose();
    // Hands back the right to interact that allowsInteraction() obtained, so that other programs
    // can have their turn. The answer must be in by then, as readyToClose() may need to ask.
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

    // The identity has to be set before the arguments are read, because the version line is made
    // from the application's name and version. Qt's own options are still present in this reading:
    // "-platform offscreen --help" is refused at "-platform", the refusal is passed over, and the
    // second reading prints the help. Stored preferences are not open yet, so the language comes
    // from the system alone.
    applyIdentity(context->identity);
    if (printedInstead(readLaunchArguments(argumentsOf(argc, argv),
                                           startLanguage(std::nullopt, QLocale::system().uiLanguages()))))
        return 0;

    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.tessaly.Tessaly.svg")));
    WheelGuard::install(application);
    FocusKeeper::install(application);
    PlainTextLabels::install(application);

    PreferenceStore preferenceStore;
    Preferences preferences(preferenceStore);
    const QtTexts qtTexts;
    // Must run before the second reading, which takes its language from here, and before the
    // translated message boxes below.
    I18n::instance().start(preferenceStore, QLocale::system().uiLanguages());
    // Qt's own options are gone from the arguments by now.
    const LaunchRequest launch =
        readLaunchArguments(application.arguments().mid(1), I18n::instance().language());
    if (printedInstead(launch))
        return 0;
    if (launch.action == LaunchRequest::Action::Refuse) {
        std::fprintf(stderr, "%s\n", qPrintable(launch.message));
        return 2;
    }

    // The claim is made on the database path and comes before the database is opened, so a launch
    // that is forwarded or finds the workspace busy ends without opening it.
    const QString path = WorkspacePaths::databasePath();
    SingleInstance instance(path);
    // Review links among the arguments go to the window already open on this workspace.
    switch (instance.claim(launch.links.join(QLatin1Char('\n')))) {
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
    UpdateDayState updateDays(database);
    // The view factories keep references to ai, counts and updateDays, so these three have to stay
    // declared above the window.
    MainWindow window(context->window, workspace, registerViews(ai, counts, updateDays));
    markUpdateDays(window, updateDays);
    DesktopNotifications notifications;
    UpdateDayNotifier notifier(database, notifications);
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
        // Leaves the minimized state first; raising alone would not bring a minimized window back.
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    ReviewLauncher reviews(preferences, &window);
    reviews.installMenu(window.menuBar());
    // The counterpart of the join in claim(): the second launch sends its links as one text, one
    // link to a line, and they are split again here.
    QObject::connect(
        &instance, &SingleInstance::messageReceived, &reviews,
        [&reviews](const QString &message) { reviews.openLinks(message.split(QLatin1Char('\n'))); });
    // Quitting by a signal or with the session closes the window the way the author would.
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::received, &window, &QWidget::close);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &manager) { commitBeforeSessionEnds(window, manager); });
    QObject::connect(&window, &MainWindow::onboardingRequested, &window, [&] {
        // Declared before the dialog because the dialog's callback fills it in. exec() returns
        // only once the tour is over, so created and the other locals captured by reference are
        // still alive whenever the callback runs.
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
    // Everything from here on may raise toasts, signals or windows, so it follows the connections
    // above.
    window.show();
    window.activateWindow();
    window.startSession();
    notifier.evaluate();
    reviews.openLinks(launch.links);
    ScriptConverter::instance().preload();
    return application.exec();
}
