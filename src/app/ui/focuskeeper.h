#pragma once

#include <QObject>
#include <QPointer>

class QApplication;
class QWidget;

namespace tessaly {

// Application-wide: a widget disabled while it has focus (a button that starts a long task) keeps
// the focus where it was instead of throwing it to the next widget, which would scroll the page
// there and let the next key act on it. Nothing has focus meanwhile, and the widget takes the
// focus back when it is enabled again, unless the author has put the focus elsewhere.
class FocusKeeper final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FocusKeeper)

public:
    // Keeps the focus of every widget of the application until the returned keeper (a child of
    // the application) is deleted.
    static FocusKeeper *install(QApplication &application);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusKeeper(QObject *parent);

    QPointer<QWidget> m_kept; // disabled while it had focus
};

} // namespace tessaly
