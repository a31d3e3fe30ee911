#pragma once

#include <QObject>

class QApplication;

namespace tessaly {

// Application-wide: a combo box or spin box takes the mouse wheel only while it has focus. A wheel
// passing over one while the page scrolls goes on to what is under it instead of changing (and
// storing) its value; the wheel no longer gives such a box focus either.
class WheelGuard final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WheelGuard)

public:
    // Guards every widget of the application until the returned guard (a child of the
    // application) is deleted.
    static WheelGuard *install(QApplication &application);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WheelGuard(QObject *parent);
};

} // namespace tessaly
