#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

namespace tessaly {

enum class ToastKind { Success, Info, Warning, Error };

// Transient messages: views ask, the frame's overlay shows them at the bottom centre.
class ToastCenter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToastCenter)

public:
    static constexpr int defaultDurationMs = 1800;
    static constexpr int exitAnimationMs = 200;

    explicit ToastCenter(QObject *parent = nullptr)
        : QObject(parent)
    {}

    void show(const QString &text, ToastKind kind = ToastKind::Success, int durationMs = defaultDurationMs)
    {
        Q_EMIT toastRequested(text, kind, durationMs);
    }

    // The variants with an optional secondary line, shown under the message.
    void success(const QString &text, const QString &description = {}, int durationMs = defaultDurationMs)
    {
        show(withDescription(text, description), ToastKind::Success, durationMs);
    }
    void info(const QString &text, const QString &description = {}, int durationMs = defaultDurationMs)
    {
        show(withDescription(text, description), ToastKind::Info, durationMs);
    }
    void warning(const QString &text, const QString &description = {}, int durationMs = defaultDurationMs)
    {
        show(withDescription(text, description), ToastKind::Warning, durationMs);
    }
    void error(const QString &text, const QString &description = {}, int durationMs = defaultDurationMs)
    {
        show(withDescription(text, description), ToastKind::Error, durationMs);
    }

    // A toast with a button (an "Undo"): the action runs at most once, and only while the toast is
    // shown; the overlay forgets it when the toast goes.
    void showWithAction(const QString &text, const QString &actionText, std::function<void()> action,
                        ToastKind kind = ToastKind::Success, int durationMs = defaultDurationMs)
    {
        const quint64 id = ++m_lastActionId;
        m_actions.insert(id, std::move(action));
        Q_EMIT actionToastRequested(text, kind, durationMs, actionText, id);
    }
    void runAction(quint64 actionId)
    {
        if (std::function<void()> action = m_actions.take(actionId))
            action();
    }
    void forgetAction(quint64 actionId) { m_actions.remove(actionId); }
    bool hasAction(quint64 actionId) const { return m_actions.contains(actionId); }

    // "✓" for success, "•" for info, "!" for warnings, "✕" for errors.
    static QString markOf(ToastKind kind)
    {
        switch (kind) {
        case ToastKind::Success:
            return QStringLiteral("✓");
        case ToastKind::Info:
            return QStringLiteral("•");
        case ToastKind::Warning:
            return QStringLiteral("!");
        case ToastKind::Error:
            break;
        }
        return QStringLiteral("✕");
    }

Q_SIGNALS:
    // text holds the message, then the description after a line break when there is one.
    void toastRequested(const QString &text, tessaly::ToastKind kind, int durationMs);
    // As toastRequested, with a button that calls runAction(actionId).
    void actionToastRequested(const QString &text, tessaly::ToastKind kind, int durationMs,
                              const QString &actionText, quint64 actionId);

private:
    static QString withDescription(const QString &text, const QString &description)
    {
        return description.isEmpty() ? text : text + QLatin1Char('\n') + description;
    }

    QHash<quint64, std::function<void()>> m_actions;
    quint64 m_lastActionId = 0;
};

} // namespace tessaly
