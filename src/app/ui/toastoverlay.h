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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reposition();
    void dismiss(QWidget *toast);

    QVBoxLayout *m_layout = nullptr;
};

} // namespace tessaly
