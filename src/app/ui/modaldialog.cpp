/*
 * Covers the parent's window with a dialog that paints a dimmed picture of it and centres a panel
 * on top. showEvent takes the picture and sets the geometry, paintEvent draws from them, and
 * place() swaps the body and footer inside the panel's layout. The close button and a press beside
 * the panel both run through reject(), where the guard can refuse.
 */
#include "app/ui/modaldialog.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaly {

ModalDialog::ModalDialog(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
    , m_panel(new QFrame(this))
    , m_title(new QLabel(m_panel))
{
    setModal(true);
    StyleRole::set(m_panel, "modalPanel");
    m_panel->setMinimumWidth(420);
    m_panel->setMaximumWidth(640);
    StyleRole::set(m_title, "modalTitle");
    m_title->setWordWrap(true);

    m_close = new QPushButton(translate(QStringLiteral("frame.dialog.close")), m_panel);
    m_close->setObjectName(QStringLiteral("modalClose"));
    StyleRole::set(m_close, "ghost");
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    auto *top = new QHBoxLayout;
    top->addWidget(m_title, 1);
    top->addWidget(m_close, 0, Qt::AlignTop);

    m_panelLayout = new QVBoxLayout(m_panel);
    m_panelLayout->setContentsMargins(24, 20, 24, 20);
    m_panelLayout->setSpacing(16);
    m_panelLayout->addLayout(top);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(48, 48, 48, 48);
    outer->addStretch(1);
    outer->addWidget(m_panel, 0, Qt::AlignHCenter);
    outer->addStretch(1);
}

void ModalDialog::setTitle(const QString &title)
{
    m_title->setText(title);
    setWindowTitle(title);
}

void ModalDialog::place(QWidget *&slot, QWidget *widget, int index)
{
    // Deleting the old widget also takes it out of the layout; a null widget then leaves the slot
    // empty.
    delete slot;
    slot = widget;
    if (widget) {
        widget->setParent(m_panel);
        m_panelLayout->insertWidget(index, widget);
    }
}

void ModalDialog::setBody(QWidget *body)
{
    // Row 0 holds the title and close button, so index 1 keeps the body above the footer even when
    // the footer was set first.
    place(m_body, body, 1);
}

void ModalDialog::setFooter(QWidget *footer)
{
    if (footer)
        StyleRole::set(footer, "modalFooter");
    place(m_footer, footer, m_panelLayout->count());
}

void ModalDialog::setHeaderCloseShown(bool shown)
{
    m_close->setVisible(shown);
}

void ModalDialog::setCloseGuard(std::function<bool()> mayClose)
{
    m_mayClose = std::move(mayClose);
}

void ModalDialog::reject()
{
    // accept() does not pass through here, so the guard has no say in it.
    if (m_mayClose && !m_mayClose())
        return;
    QDialog::reject();
}

void ModalDialog::mousePressEvent(QMouseEvent *event)
{
    // A press on an empty part of the panel can travel up to the dialog, so the position decides.
    // The panel is a direct child, so both values are in the dialog's coordinates.
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void ModalDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_backdrop.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawPixmap(rect(), m_backdrop);
    // Alpha 110 of 255 darkens by about 43 percent: a white channel of 255 comes out near 145.
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
}

void ModalDialog::showEvent(QShowEvent *event)
{
    // The dialog covers only its window and draws that window dimmed from a picture of it: a
    // see-through window shows black where no compositor runs.
    // Wrapped texts get the height the panel's width needs, not that of one line each.
    m_panel->setMinimumHeight(
        m_panel->heightForWidth(std::min(m_panel->sizeHint().width(), m_panel->maximumWidth())));
    // Each showing takes a fresh picture. Without a parent there is none, and paintEvent dims the
    // plain window colour instead.
    if (QWidget *window = parentWidget() ? parentWidget()->window() : nullptr) {
        m_backdrop = window->grab();
        setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
    }
    QDialog::showEvent(event);
}

} // namespace tessaly
