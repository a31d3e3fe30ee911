#include "app/ui/mainwindow.h"

namespace tessaly {

MainWindow::MainWindow(const WindowConfiguration &configuration, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(configuration.label);
    setWindowTitle(configuration.title);
    resize(configuration.innerSize);
    setMinimumSize(configuration.minimumInnerSize);
    setCentralWidget(new QWidget(this));
}

} // namespace tessaly
