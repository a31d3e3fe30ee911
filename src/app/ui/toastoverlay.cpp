/*
 * Builds a frame for each toast the ToastCenter asks for, stacks it in a vertical layout and fades
 * it out when its time is up or its button is clicked. Both kinds of toast enter through add() and
 * leave through dismiss(). A toast with a button carries its action id as a dynamic property,
 * which the click, the time-out and the mouse handling all consult. The overlay is only as large
 * as its toasts need, and it hides once the last one is gone.
 */
#include "app/ui/toastoverlay.h"

#include "app/ui/stylerole.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr int kBottomMargin = 28;

QString kindName(ToastKind kind)
{
    switch (kind) {
    case ToastKind::Success:
        return QStringLiteral("success");
    case ToastKind::Info:
        return QStringLiteral("info");
    case ToastKind::Warning:
        return QStringLiteral("warning");
    case ToastKind::Error:
        break;
    }
    return QStringLiteral("error");
}

// Valid only while the toast's action is still open; it is cleared when the action runs or is
// forgotten.
constexpr char kActionProperty[] = "toastActionId";

QFrame *makeToast(const QString &text, ToastKind kind, QWidget *parent)
{
    auto *toast = new QFrame(parent);
    toast->setProperty("kind", kindName(kind));
    StyleRole::set(toast, "toast");
    auto *mark = new QLabel(ToastCenter::markOf(kind), toast);
    mark->setObjectName(QStringLiteral("toastMark"));
    StyleRole::set(mark, "toastMark");
    mark->setProperty("kind", kindName(kind));
    mark->setAlignment(Qt::AlignCenter);

    // Only the first line break splits the text: "Saved\nTwo files\nDone" gives the message
    // "Saved" and a description that keeps its own break. Without a break there is no description
    // label.
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
    auto *message = new QLabel(lineBreak < 0 ? text : text.left(lineBreak), toast);
    StyleRole::set(message, "toastText");
    message->setWordWrap(true);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(message);
    if (lineBreak >= 0) {
        auto *description = new QLabel(text.mid(lineBreak + 1), toast);
        StyleRole::set(description, "toastDescription");
        description->setWordWrap(true);
        texts->addWidget(description);
    }
    auto *layout = new QHBoxLayout(toast);
    layout->setContentsMargins(14, 10, 18, 10);
    layout->setSpacing(10);
    layout->addWidget(mark, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    // The same limit as the overlay's width in reposition().
    toast->setMaximumWidth(480);
    return toast;
}

} // namespace

ToastOverlay::ToastOverlay(ToastCenter &center, QWidget *parent)
    : QWidget(parent)
    , m_center(center)
    , m_layout(new QVBoxLayout(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    // The overlay sits in no layout of its parent, so it watches the parent's resizes to keep its
    // place. The parent must not be null.
    parent->installEventFilter(this);
    connect(&center, &ToastCenter::toastRequested, this, &ToastOverlay::showToast);
    connect(&center, &ToastCenter::actionToastRequested, this, &ToastOverlay::showActionToast);
    // Hidden explicitly, or the empty overlay would appear together with its parent.
    hide();
}

void ToastOverlay::showToast(const QString &text, ToastKind kind, int durationMs)
{
    add(makeToast(text, kind, this), durationMs);
}

void ToastOverlay::showActionToast(const QString &text, ToastKind kind, int durationMs,
                                   const QString &actionText, quint64 actionId)
{
    QFrame *toast = makeToast(text, kind, this);
    // Must be set before add(), which looks for this property to decide whether the overlay takes
    // clicks.
    toast->setProperty(kActionProperty, actionId);
    auto *button = new QPushButton(actionText, toast);
    button->setObjectName(QStringLiteral("toastAction"));
    button->setCursor(Qt::PointingHandCursor);
    // The cast relies on makeToast() giving each toast a QHBoxLayout; the button lands to the
    // right of the texts.
    static_cast<QHBoxLayout *>(toast->layout())->addWidget(button, 0, Qt::AlignVCenter);
    connect(button, &QPushButton::clicked, this, [this, toast, actionId] {
        // Cleared first, so that dismiss() finds no id and does not ask the centre to forget the
        // action just run.
        toast->setProperty(kActionProperty, QVariant());
        m_center.runAction(actionId);
        dismiss(toast);
    });
    add(toast, durationMs);
}

void ToastOverlay::add(QWidget *toast, int durationMs)
{
    m_layout->addWidget(toast, 0, Qt::AlignHCenter);
    toast->show(); // now, so that the overlay's height counts it
    // A wrapped message gets the height its width needs, not that of one line.
    toast->setMinimumHeight(toast->heightForWidth(toast->sizeHint().width()));
    // With the toast as context, the timer's call is dropped if a click has already led to the
    // toast's deletion.
    QTimer::singleShot(durationMs, toast, [this, toast] { dismiss(toast); });
    updateMouseTransparency();
    show();
    raise();
    reposition();
}

void ToastOverlay::updateMouseTransparency()
{
    // The attribute covers child widgets too, so one open action must turn it off for the whole
    // overlay or its button would get no clicks. A toast whose id was cleared no longer counts,
    // even while it fades.
    bool anyAction = false;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (const QWidget *toast = m_layout->itemAt(i)->widget())
            anyAction = anyAction || toast->property(kActionProperty).isValid();
    }
    setAttribute(Qt::WA_TransparentForMouseEvents, !anyAction);
}

void ToastOverlay::dismiss(QWidget *toast)
{
    // A toast that goes takes its action with it; dismiss may run twice (click, then time-out).
    if (const QVariant actionId = toast->property(kActionProperty); actionId.isValid()) {
        m_center.forgetAction(actionId.toULongLong());
        toast->setProperty(kActionProperty, QVariant());
    }
    // The effect doubles as the sign that the fade has begun, so a second call cannot start
    // another.
    if (toast->graphicsEffect())
        return;
    auto *effect = new QGraphicsOpacityEffect(toast);
    toast->setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", toast);
    fade->setDuration(ToastCenter::exitAnimationMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, [this, toast] {
        delete toast;
        // The deleted toast has left the layout, so this and the check for emptiness see only the
        // remaining ones.
        updateMouseTransparency();
        if (m_layout->isEmpty())
            hide();
        else
            reposition();
    });
    fade->start();
}

void ToastOverlay::reposition()
{
    const QWidget *host = parentWidget();
    // Applies pending layout changes first, so the height below counts toasts just added or
    // removed.
    m_layout->activate();
    // Leaves 24 pixels on either side in a narrow parent: 400 wide gives 352, while 1200 wide
    // gives the full 480.
    const int width = qMin(host->width() - 48, 480);
    // Wrapped messages need the height their width gives them, not the height of one line.
    const QSize size(width, m_layout->hasHeightForWidth() ? m_layout->heightForWidth(width)
                                                          : m_layout->sizeHint().height());
    // In a parent of 1200 by 800, toasts 480 wide and 60 high are placed at x 360 and y 712.
    setGeometry((host->width() - size.width()) / 2, host->height() - size.height() - kBottomMargin,
                size.width(), size.height());
}

bool ToastOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden overlay can skip this, since add() positions it again with the next toast. The
    // event is only observed and still reaches the parent.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        reposition();
    return QWidget::eventFilter(watched, event);
}

} // namespace tessaly
