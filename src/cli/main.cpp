#include "app/applicationcontext.h"
#include "cli/commandline.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    Q_INIT_RESOURCE(resources);
    QString contextError;
    const std::optional<tessaly::ApplicationContext> context =
        tessaly::buildContextOnLargeStack(&contextError);
    if (!context) {
        std::fprintf(stderr, "tessaly-cli: %s\n", qPrintable(contextError));
        return tessaly::CommandLine::Failure;
    }
    // Fonts (for PDF pages) need a GUI application; the companion never opens a window, so it
    // needs no display either.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // The same names as the program, so the default database is the program's own.
    QCoreApplication::setApplicationName(context->identity.productName);
    QCoreApplication::setOrganizationName(context->identity.productName);
    QCoreApplication::setOrganizationDomain(context->identity.organizationDomain);
    QCoreApplication::setApplicationVersion(context->identity.version);
    return tessaly::CommandLine().run(QCoreApplication::arguments());
}
