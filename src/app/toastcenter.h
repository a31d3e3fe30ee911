#pragma once

#include <QObject>
#include <QString>

namespace tessaly {

enum class ToastKind { Success, Info, Warning, Error };

// Transient messages: views ask, the frame's overlay shows them at the bottom centre.
class ToastCenter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToastCenter)

public:
    static constexpr int defaultDurationMs = 1800;

    explicit ToastCenter(QObject *parent = nullptr)
        : QObject(parent)
    {}

    void show(const QString &text, ToastKind kind = ToastKind::Success, int durationMs = defaultDurationMs)
    {
        Q_EMIT toastRequested(text, kind, durationMs);
    }

Q_SIGNALS:
    void toastRequested(const QString &text, tessaly::ToastKind kind, int durationMs);
};

} // namespace tessaly
