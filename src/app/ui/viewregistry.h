#pragma once

#include "app/viewrequest.h"

#include <QHash>
#include <QString>

#include <functional>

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

    // The view of key, built the first time the key is shown.
    void add(const QString &key, Factory factory);
    // key is shown by the view registered for shownAs.viewKey, entered with shownAs.argument
    // unless the request names its own.
    void addAlias(const QString &key, const ViewRequest &shownAs);

    const Factory *factory(const QString &key) const;
    // The request the view registered for the key receives.
    ViewRequest resolve(const ViewRequest &request) const;

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, ViewRequest> m_aliases;
};

} // namespace tessaly
