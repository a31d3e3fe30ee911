/*
 * Plays the quotation against one clock: start() covers the parent, the frame timer asks for
 * repaints of the words now fading, and paintEvent() works out each opacity from the same clock.
 * Both rely on the rectangles that layOut() computes on every resize. Two single shots lead to the
 * end: one starts fadeOut(), whose animation runs into finish(), the other calls finish() directly
 * in case the first path has not got there.
 */
#include "app/ui/loadingscreen.h"

#include "app/i18n.h"
#include "app/loadingscreenplan.h"
#include "app/ui/stylerole.h"
#include "app/ui/theme.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVariantAnimation>

namespace tessaly {

namespace {
constexpr int kWordFadeMs = 320;
constexpr int kFrameMs = 16;
constexpr int kMaxTextWidth = 720;

// Linear from 0 at startMs to 1 after kWordFadeMs and clamped outside that range: 160 ms into a
// fade gives 160 / 320 = 0.5, and a word whose turn has not come gives 0.
double opacityAt(qint64 elapsedMs, qint64 startMs)
{
    return qBound(0.0, double(elapsedMs - startMs) / kWordFadeMs, 1.0);
}

QFont brandFont()
{
    QFont brand = Theme::interfaceFont(15);
    brand.setWeight(QFont::DemiBold);
    brand.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    brand.setCapitalization(QFont::AllUppercase);
    return brand;
}
} // namespace

LoadingScreen::LoadingScreen(SessionStore &session, int quoteIndex, QWidget *parent,
                             const LoadingScreenPlan::Timing &timing)
    : QWidget(parent)
    , m_session(session)
    , m_timing(timing)
    , m_words(LoadingScreenPlan::words(LoadingScreenPlan::quoteText(quoteIndex)))
    , m_spaced(LoadingScreenPlan::quoteText(quoteIndex).contains(QLatin1Char(' ')))
    , m_author(LoadingScreenPlan::quoteAuthor(quoteIndex))
{
    StyleRole::set(this, "loadingScreen");
    setAttribute(Qt::WA_StyledBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_frame.setInterval(kFrameMs);
    connect(&m_frame, &QTimer::timeout, this, &LoadingScreen::nextFrame);
    // A widget outside a layout does not follow its parent's size, so eventFilter() watches for
    // it. The parent must not be null.
    parent->installEventFilter(this);
}

void LoadingScreen::start()
{
    setGeometry(parentWidget()->rect());
    raise();
    show();
    m_clock.start();
    m_lastFrameMs = 0;
    m_frame.start();
    QTimer::singleShot(m_timing.fadeOutAtMs, this, &LoadingScreen::fadeOut);
    QTimer::singleShot(m_timing.safetyMs, this, &LoadingScreen::finish);
}

// Words start at index * wordStepMs, so the author comes one step and 120 ms after the last word.
// With 10 words and a step of 100 ms the last word starts at 900 and the author at 1120.
qint64 LoadingScreen::authorStartMs() const
{
    return qint64(m_words.size()) * m_timing.wordStepMs + 120;
}

// Repaints what changed since the last frame: the words whose fade overlaps it.
void LoadingScreen::nextFrame()
{
    const qint64 now = m_clock.elapsed();
    // True when the fade overlaps the time since the last frame. Testing against the last frame
    // instead of now gives each word one repaint after its fade has ended, so it settles at full
    // opacity: a fade from 0 to 320 is still repainted at 326 if the frame before was at 310.
    auto fadedSince = [this, now](qint64 startMs) {
        return startMs <= now && startMs + kWordFadeMs >= m_lastFrameMs;
    };
    QRegion changed;
    for (int i = 0; i < m_wordRects.size(); ++i) {
        if (fadedSince(qint64(i) * m_timing.wordStepMs))
            changed += m_wordRects[i];
    }
    if (fadedSince(authorStartMs()))
        changed += m_authorRect;
    m_lastFrameMs = now;
    if (!changed.isEmpty())
        update(changed);
    // The frame that stops the timer has already requested the author's final repaint above, since
    // the frame before it was not yet past the fade.
    if (now > authorStartMs() + kWordFadeMs)
        m_frame.stop();
}

void LoadingScreen::fadeOut()
{
    if (m_fading || m_finished)
        return;
    m_fading = true;
    m_frame.stop();
    auto *fade = new QVariantAnimation(this);
    fade->setDuration(m_timing.fadeOutMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    connect(fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &progress) { showFade(progress.toDouble()); });
    connect(fade, &QVariantAnimation::finished, this, &LoadingScreen::finish);
    fade->start();
}

void LoadingScreen::showFade(double progress)
{
    const LoadingScreenPlan::FadeStep step = LoadingScreenPlan::fadeAt(progress);
    if (step.text != m_textOpacity) {
        m_textOpacity = step.text;
        update();
    }
    // While the ground is opaque no effect is installed, so the window beneath stays unpainted
    // during the text's part of the fade.
    if (step.ground >= 1)
        return;
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    if (!effect) {
        // Translucent from now on: the window beneath shows through again.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
    }
    effect->setOpacity(step.ground);
}

void LoadingScreen::finish()
{
    // Both the animation and the safety timer can arrive here; the first one wins, so finished()
    // is emitted once.
    if (m_finished)
        return;
    m_finished = true;
    m_frame.stop();
    LoadingScreenPlan::markSeen(m_session);
    hide();
    Q_EMIT finished();
    // Deferred, because the caller can be the fade animation, a child of this widget that is still
    // emitting its signal.
    deleteLater();
}

// Words are laid out line by line, centred.
void LoadingScreen::layOut()
{
    const int centreY = height() / 2;
    m_brandRect = QRect(0, centreY - 130, width(), 30);
    const QFontMetrics metrics(Theme::manuscriptFont(24));
    const int gap = m_spaced ? metrics.horizontalAdvance(QLatin1Char(' ')) : 0;
    const int maxWidth = qMin(width() - 96, kMaxTextWidth);
    QList<QList<int>> lines{{}};
    int lineWidth = 0;
    for (int i = 0; i < m_words.size(); ++i) {
        const int advance = metrics.horizontalAdvance(m_words[i]);
        // A line breaks only if it already holds a word, so a word wider than maxWidth gets a line
        // to itself and no empty line before it. With a gap of 6, a line of 700 and a word of 20,
        // 726 exceeds 720 and the word moves down.
        if (!lines.back().isEmpty() && lineWidth + gap + advance > maxWidth) {
            lines.append(QList<int>());
            lineWidth = 0;
        }
        lineWidth += (lines.back().isEmpty() ? 0 : gap) + advance;
        lines.back().append(i);
    }
    m_wordRects.clear();
    const int lineHeight = metrics.lineSpacing() + 6;
    int y = centreY - 70;
    // Lines hold the word indexes in ascending order, so m_wordRects[i] ends up belonging to
    // m_words[i]; nextFrame() and paintEvent() depend on that.
    for (const QList<int> &line : lines) {
        int width = 0;
        for (int index : line)
            width += metrics.horizontalAdvance(m_words[index]) + (index == line.front() ? 0 : gap);
        int x = (this->width() - width) / 2;
        for (int index : line) {
            const int advance = metrics.horizontalAdvance(m_words[index]);
            // A glyph may reach past its advance: the rect is widened so its edges repaint too.
            m_wordRects.append(QRect(x - 2, y, advance + 4, metrics.height()));
            x += advance + gap;
        }
        y += lineHeight;
    }
    m_authorRect = QRect(0, y + 14, width(), 24);
}

void LoadingScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void LoadingScreen::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    painter.setClipRegion(event->region());
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor text = palette().color(QPalette::WindowText);
    const qint64 now = m_clock.isValid() ? m_clock.elapsed() : 0;

    if (event->region().intersects(m_brandRect)) {
        painter.setFont(brandFont());
        QColor dim = text;
        dim.setAlphaF(0.55 * m_textOpacity);
        painter.setPen(dim);
        painter.drawText(m_brandRect, Qt::AlignCenter,
                         translate(QStringLiteral("appName"), {}, QStringLiteral("Tessaly")));
    }

    // Has to be the font layOut() measured with, or the words would not fit their rectangles.
    const QFont quoteFont = Theme::manuscriptFont(24);
    const QFontMetrics metrics(quoteFont);
    painter.setFont(quoteFont);
    for (int index = 0; index < m_wordRects.size(); ++index) {
        const QRect &rect = m_wordRects[index];
        if (!event->region().intersects(rect))
            continue;
        QColor color = text;
        color.setAlphaF(m_textOpacity * opacityAt(now, qint64(index) * m_timing.wordStepMs));
        painter.setPen(color);
        // The 2 undoes the widening done in layOut(), and the ascent is added because drawText()
        // takes the baseline here, not the top edge.
        painter.drawText(rect.x() + 2, rect.y() + metrics.ascent(), m_words[index]);
    }

    if (event->region().intersects(m_authorRect)) {
        QColor author = text;
        author.setAlphaF(0.6 * m_textOpacity * opacityAt(now, authorStartMs()));
        painter.setPen(author);
        painter.setFont(Theme::interfaceFont(14));
        painter.drawText(m_authorRect, Qt::AlignCenter, QStringLiteral("— ") + m_author);
    }
}

bool LoadingScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The new geometry leads to resizeEvent() and so to a fresh layout. The event itself is passed
    // on, so the parent still handles it.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace tessaly
