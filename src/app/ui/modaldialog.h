#pragma once

#include <QDialog>
#include <QPixmap>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tessaly {

// The modal dialog every view uses: a panel with a title, a body and an optional footer over a
// dimmed picture of its window (never the rest of the screen). It closes on Escape, on a click outside the
// panel and on its "Close" button.
class ModalDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModalDialog)

public:
    // parent: the window to cover; the dialog takes its size.
    explicit ModalDialog(QWidget *parent);

    void setTitle(const QString &title);
    // Takes ownership. A second call replaces the earlier widget.
    void setBody(QWidget *body);
    void setFooter(QWidget *footer);

    QFrame *panel() const { return m_panel; }

    // The header's own "Close", for a dialog whose footer has it.
    void setHeaderCloseShown(bool shown);
    // Escape, a click outside and the header's "Close" ask mayClose first; false keeps the dialog.
    void setCloseGuard(std::function<bool()> mayClose);
    void reject() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void place(QWidget *&slot, QWidget *widget, int index);

    QFrame *m_panel = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    QVBoxLayout *m_panelLayout = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_footer = nullptr;
    std::function<bool()> m_mayClose;
    QPixmap m_backdrop; // the covered window as it was when the dialog opened
};

} // namespace tessaly
