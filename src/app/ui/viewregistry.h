#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tessaly {

struct Workspace;

// Where features hand the frame the widget of their view key. A key without a factory shows the
// frame's placeholder. Register before the main window is built (main()).
class ViewRegistry final
{
public:
    using Factory = std::function<QWidget *(Workspace &workspace, QWidget *parent)>;

    static void registerView(const QString &key, Factory factory);
    static const Factory *factory(const QString &key);
};

} // namespace tessaly
