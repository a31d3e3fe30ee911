/*
 * Ties a wait cursor and a delayed progress dialog to the lifetime of one object: the constructor
 * sets both up, the destructor takes both down. In between, the work calls progress() regularly,
 * which moves the bar, handles pending events and tells whether to go on.
 */
#include "app/ui/busyscope.h"

#include "app/i18n.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>

namespace tessaly {

BusyScope::BusyScope(QWidget *parent, const QString &label, Cancel cancel,
                     std::chrono::milliseconds showAfter)
    : m_dialog(std::make_unique<QProgressDialog>(parent))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setLabelText(label);
    if (cancel == Cancel::Offered)
        m_dialog->setCancelButtonText(translate(QStringLiteral("common.cancel")));
    else
        m_dialog->setCancelButton(nullptr);
    // Without these two, reaching the maximum would reset and hide the dialog while the scope is
    // still alive.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(int(showAfter.count()));
    m_dialog->setValue(0); // starts the wait before the dialog shows
}

BusyScope::~BusyScope()
{
    m_dialog->close();
    QApplication::restoreOverrideCursor();
}

bool BusyScope::progress(qint64 done, qint64 total)
{
    // The dialog counts in int; large totals are scaled to per mille.
    constexpr qint64 maximum = 1000;
    m_dialog->setMaximum(int(maximum));
    // For example, 3 of 8 gives 3 * 1000 / 8 = 375; a total of 0 shows 0, and done beyond total
    // stops at 1000.
    m_dialog->setValue(total > 0 ? int(std::clamp<qint64>(done * maximum / total, 0, maximum)) : 0);
    // Lets a click on Cancel arrive before the check below. Other handlers run here too, so the
    // caller's data may change during this call.
    QApplication::processEvents();
    return !wasCancelled();
}

bool BusyScope::wasCancelled() const
{
    return m_dialog->wasCanceled();
}

} // namespace tessaly
