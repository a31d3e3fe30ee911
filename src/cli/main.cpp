#include "app/applicationcontext.h"
#include "cli/commandline.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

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
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Fonts (for PDF pages) need a GUI application; the companion never opens a window, so it
    // needs no display either. Every other command runs without the GUI, much smaller in memory.
    std::unique_ptr<QCoreApplication> application;
    if (tessaly::CommandLine::needsFonts(arguments)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The same names as the program, so the default database is the program's own.
    QCoreApplication::setApplicationName(context->identity.productName);
    QCoreApplication::setOrganizationName(context->identity.productName);
    QCoreApplication::setOrganizationDomain(context->identity.organizationDomain);
    QCoreApplication::setApplicationVersion(context->identity.version);
    return tessaly::CommandLine().run(QCoreApplication::arguments());
}
