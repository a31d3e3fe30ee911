#pragma once

#include <QString>

#include <chrono>
#include <memory>

class QProgressDialog;
class QWidget;

namespace tessaly {

// Long work on the interface thread: the wait cursor at once and, when the work lasts longer than
// a moment, a progress dialog over the window, with a Cancel button where the work may stop.
class BusyScope final
{
public:
    enum class Cancel { NotOffered, Offered };

    BusyScope(QWidget *parent, const QString &label, Cancel cancel = Cancel::NotOffered,
              std::chrono::milliseconds showAfter = std::chrono::milliseconds(500));
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

    // Reports done of total and lets the window breathe. False once the author cancelled: the
    // work should stop and leave things as they were.
    bool progress(qint64 done, qint64 total);
    bool wasCancelled() const;

    QProgressDialog *dialog() const { return m_dialog.get(); }

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace tessaly
