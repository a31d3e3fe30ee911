#pragma once

#include <QObject>

class QDialog;
class QWidget;

namespace tessaly {

// Opens a dialog modal to its window, raised above it, once that window is shown and active. A
// dialog opened while the window is still starting can end up under it, blocking a window the
// author cannot see past.
class DialogOpener final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogOpener)

public:
    // The dialog's window is its parent's; a dialog without one opens at once.
    static void open(QDialog *dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DialogOpener(QDialog *dialog, QWidget *window);
    static bool isReady(const QWidget *window);
    static void showOver(QDialog *dialog);

    QDialog *m_dialog = nullptr; // owns this
    QWidget *m_window = nullptr;
};

} // namespace tessaly
