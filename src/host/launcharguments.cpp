/*
 * Turns the command line into a LaunchRequest without printing or opening anything itself.
 * Arguments are read from left to right: review links are collected, and the first help, version
 * or unacceptable argument ends the reading with its own answer, dropping links found before it.
 * So "-h --bad" gives the help, while "--bad -h" is refused.
 */
#include "host/launcharguments.h"

#include "app/i18n.h"
#include "review/reviewlink.h"

#include <QCoreApplication>

namespace tessaly {

namespace {

// The language is passed in because the first reading happens before I18n has been started.
QString text(const QString &language, const char *key, const QVariantMap &values = {})
{
    return I18n::instance().translateIn(language, QString::fromLatin1(key), values);
}

LaunchRequest refusal(const QString &language, const char *key, const QString &argument)
{
    return {LaunchRequest::Action::Refuse,
            {},
            text(language, key, {{QStringLiteral("argument"), argument}}) + QLatin1Char('\n') +
                text(language, "host.launch.seeHelp")};
}

bool isEither(const QString &argument, const char *shortName, const char *longName)
{
    return argument == QLatin1String(shortName) || argument == QLatin1String(longName);
}

// Any other address of ours (a sign-in coming back, say) only brings the window up.
bool isOurAddress(const QString &argument)
{
    // Compared without regard to case, as URL schemes are.
    return argument.startsWith(QLatin1String("tessaly:"), Qt::CaseInsensitive);
}

} // namespace

LaunchRequest readLaunchArguments(const QStringList &arguments, const QString &language)
{
    LaunchRequest request;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        // A lone "-" is too short to be an option and is judged as an address. After "--" nothing
        // counts as an option, so in "-- -h" the "-h" is no longer a request for help.
        const bool option = !optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1;
        if (option && argument == QLatin1String("--"))
            optionsEnded = true;
        else if (option && isEither(argument, "-h", "--help"))
            return {LaunchRequest::Action::PrintHelp, {}, text(language, "host.launch.help")};
        else if (option && isEither(argument, "-v", "--version"))
            return {LaunchRequest::Action::PrintVersion,
                    {},
                    QCoreApplication::applicationName() + QLatin1Char(' ') +
                        QCoreApplication::applicationVersion()};
        else if (option)
            return refusal(language, "host.launch.unknownOption", argument);
        else if (ReviewLink::isReviewLink(argument))
            request.links.append(argument);
        else if (!isOurAddress(argument))
            return refusal(language, "host.launch.notReviewLink", argument);
    }
    return request;
}

} // namespace tessaly
