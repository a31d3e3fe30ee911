#pragma once

#include "app/toastcenter.h"

#include <QWidget>

class QVBoxLayout;

namespace tessaly {

// Shows the toasts of a ToastCenter at the bottom centre of its parent, newest last. Each goes
// away after its duration with a short fade.
class ToastOverlay final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToastOverlay)

public:
    ToastOverlay(ToastCenter &center, QWidget *parent);

    void showToast(const QString &text, ToastKind kind, int durationMs);
    // A toast with a button; a click runs the centre's action and closes the toast at once.
    void showActionToast(const QString &text, ToastKind kind, int durationMs, const QString &actionText,
                         quint64 actionId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void add(QWidget *toast, int durationMs);
    void reposition();
    void dismiss(QWidget *toast);
    // Clicks reach the overlay only while a toast with a button is shown.
    void updateMouseTransparency();

    ToastCenter &m_center;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace tessaly
