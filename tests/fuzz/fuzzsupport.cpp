/*
 * Support for the fuzz targets: aborts on a broken invariant, creates the one Qt application
 * object and turns raw input bytes into text.
 */
#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace tessaly::fuzz {

void fail(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}

void ensureApplication(bool gui)
{
    if (QCoreApplication::instance() != nullptr)
        return;
    // Qt refers to argc and argv for as long as the application object lives, so both are static.
    static int argc = 1;
    static char name[] = "tessaly-fuzz";
    static char *argv[] = {name, nullptr};
    if (gui) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    } else {
        new QCoreApplication(argc, argv);
    }
}

QString textOf(const std::uint8_t *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace tessaly::fuzz
