#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace tessaly {

struct ApplicationIdentity
{
    QString productName;
    QString version;
    QString identifier;
    QString organizationDomain;
};

struct WindowConfiguration
{
    QString label;
    QString title;
    QSize innerSize;
    QSize minimumInnerSize;
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    bool decorations = true;
    bool visible = true;
    bool focused = true;
};

struct ApplicationContext
{
    ApplicationIdentity identity;
    WindowConfiguration window;

    // Builds the context and checks that the embedded resources are present.
    // Returns nothing and sets error when they are not.
    static std::optional<ApplicationContext> build(QString *error);
};

// Builds the context on a dedicated thread with an 8 MiB stack while the caller waits.
// Stops the process when the thread cannot be created.
std::optional<ApplicationContext> buildContextOnLargeStack(QString *error);

} // namespace tessaly
