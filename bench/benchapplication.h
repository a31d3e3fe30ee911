#pragma once

#include <QApplication>
#include <QStandardPaths>

// Outside every namespace, as the resource system asks.
inline void initBenchResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace tessaly::bench {

// The application a bench of the interface runs in: offscreen unless a platform is asked for,
// with test-mode folders (the author's own files are never touched) and the program's resources.
class BenchApplication final : public QApplication
{
public:
    BenchApplication(int &argc, char **argv)
        : QApplication(prepared(argc), argv)
    {}

private:
    static int &prepared(int &argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        initBenchResources();
        return argc;
    }
};

} // namespace tessaly::bench
