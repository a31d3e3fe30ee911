#pragma once

#include "app/viewrequest.h"

#include <QObject>
#include <QString>

namespace tessaly {

// The window-wide events views raise for the frame ("tessaly:…" events).
class AppEvents final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppEvents)

public:
    explicit AppEvents(QObject *parent = nullptr)
        : QObject(parent)
    {}

Q_SIGNALS:
    // "tessaly:restart-tour": open the onboarding tour again.
    void restartTourRequested();
    // "tessaly:add-chapter": the writing desk adds a chapter to the current book.
    void addChapterRequested();
    // Any view may change the current view and say what it should open.
    void viewRequested(const tessaly::ViewRequest &request);
    // A restore replaced the whole workspace: the interface is reloaded over it.
    void workspaceReplaced();
};

} // namespace tessaly
