#pragma once

#include "app/viewrequest.h"

#include <QHash>
#include <QMetaObject>
#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace tessaly {

class FeatureView;
struct Workspace;

// Which view shows each view key: built in main() and handed to the main window. A key without
// an entry shows the frame's placeholder.
class ViewRegistry final
{
public:
    using Factory = std::function<FeatureView *(Workspace &workspace, QWidget *parent)>;
    // A mark on a key's navigation entry (something there to see to), whether or not its view was
    // built: shown() tells whether it is on; follow() calls changed, in context, whenever it may
    // have changed.
    struct Mark
    {
        std::function<bool()> shown;
        std::function<QMetaObject::Connection(QObject *context, std::function<void()> changed)> follow;
    };

    // The view of key, built the first time the key is shown.
    void add(const QString &key, Factory factory);
    // key is shown by the view registered for shownAs.viewKey, entered with shownAs.argument
    // unless the request names its own.
    void addAlias(const QString &key, const ViewRequest &shownAs);

    void addMark(const QString &key, Mark mark);

    const Factory *factory(const QString &key) const;
    const QHash<QString, Mark> &marks() const { return m_marks; }
    // The request the view registered for the key receives.
    ViewRequest resolve(const ViewRequest &request) const;

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, ViewRequest> m_aliases;
    QHash<QString, Mark> m_marks;
};

} // namespace tessaly
