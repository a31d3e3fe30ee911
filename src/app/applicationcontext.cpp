/*
 * Assembles the application's identity and main window settings once the translation files are
 * known to be embedded. buildContextOnLargeStack runs that work on a separate thread and waits, so
 * callers get the result synchronously.
 */
#include "app/applicationcontext.h"

#include <QFile>
#include <QThread>

#include <atomic>

namespace tessaly {

namespace {
constexpr uint kContextStackBytes = 8 * 1024 * 1024;
} // namespace

std::optional<ApplicationContext> ApplicationContext::build(QString *error)
{
    // Stops at the first missing file and names it, so error must point to a valid string.
    for (const char *resource : {":/i18n/en.json", ":/i18n/zh-TW.json", ":/i18n/zh-CN.json"}) {
        if (!QFile::exists(QString::fromLatin1(resource))) {
            *error = QStringLiteral("missing embedded resource %1").arg(QString::fromLatin1(resource));
            return std::nullopt;
        }
    }
    ApplicationContext context;
    context.identity = {QStringLiteral("Tessaly"), QStringLiteral(TESSALY_VERSION),
                        QStringLiteral("app.tessaly.Tessaly"), QStringLiteral("tessaly.app")};
    context.window.label = QStringLiteral("main");
    context.window.title = QStringLiteral("Tessaly");
    context.window.innerSize = QSize(1200, 800);
    context.window.minimumInnerSize = QSize(1200, 800);
    return context;
}

std::optional<ApplicationContext> buildContextOnLargeStack(QString *error)
{
    std::optional<ApplicationContext> context;
    // Tells a thread that never started from a build that returned nothing; both leave context
    // empty.
    std::atomic<bool> ran = false;
    QThread *thread = QThread::create([&] {
        ran = true;
        context = ApplicationContext::build(error);
    });
    thread->setStackSize(kContextStackBytes);
    thread->start();
    // The lambda captures locals by reference, so they must not go out of scope before the thread
    // ends.
    thread->wait();
    delete thread;
    if (!ran)
        qFatal("unable to create thread with 8MiB stack");
    return context;
}

} // namespace tessaly
