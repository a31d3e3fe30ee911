#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// What the program was asked to do on its command line (Qt's own options already taken out).
struct LaunchRequest
{
    enum class Action { Start, PrintHelp, PrintVersion, Refuse };
    Action action = Action::Start;
    // Review links to open once the window is up.
    QStringList links;
    // The help, the version line or the reason for refusing, in the given language.
    QString message;
};

LaunchRequest readLaunchArguments(const QStringList &arguments, const QString &language);

} // namespace tessaly
