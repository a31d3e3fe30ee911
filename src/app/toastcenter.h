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

    // Sections that report by kind name ("success", "info", "warning", "error").
    void showNamed(const QString &text, const QString &kindName)
    {
        ToastKind kind = ToastKind::Success;
        if (kindName == QLatin1String("info"))
            kind = ToastKind::Info;
        else if (kindName == QLatin1String("warning"))
            kind = ToastKind::Warning;
        else if (kindName == QLatin1String("error"))
            kind = ToastKind::Error;
        show(text, kind);
    }

    // "✓" for success, "•" for info, "✕" for warnings and errors alike.
    static QString markOf(ToastKind kind)
    {
        switch (kind) {
        case ToastKind::Success:
            return QStringLiteral("✓");
        case ToastKind::Info:
            return QStringLiteral("•");
        case ToastKind::Warning:
        case ToastKind::Error:
            break;
        }
        return QStringLiteral("✕");
    }

Q_SIGNALS:
    // text holds the message, then the description after a line break when there is one.
    void toastRequested(const QString &text, tessaly::ToastKind kind, int durationMs);

private:
    static QString withDescription(const QString &text, const QString &description)
    {
        return description.isEmpty() ? text : text + QLatin1Char('\n') + description;
    }
};

} // namespace tessaly
