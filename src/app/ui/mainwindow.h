#pragma once

#include "app/applicationcontext.h"

#include <QMainWindow>

namespace tessaly {

// The one window of the program, object name "main".
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    explicit MainWindow(const WindowConfiguration &configuration, QWidget *parent = nullptr);
};

} // namespace tessaly
