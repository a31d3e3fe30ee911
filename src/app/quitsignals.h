#pragma once

#include <QObject>

class QSocketNotifier;

namespace tessaly {

// Turns SIGTERM, SIGINT and SIGHUP (logout, shutdown, Ctrl+C) into a Qt signal on the event loop,
// so the program can close as the author would and store the pending edit first. A handler may
// only write to a socket; the notifier reads it. One instance per process; the destructor puts the
// default handlers back.
class QuitSignals final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuitSignals)

public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

Q_SIGNALS:
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace tessaly
