#include "app/ui/loadingscreen.h"

#include "app/i18n.h"
#include "app/loadingscreenplan.h"
#include "app/ui/theme.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>

namespace tessaly {

namespace {
constexpr int kWordFadeMs = 320;
constexpr int kFrameMs = 16;
constexpr int kMaxTextWidth = 720;
} // namespace

LoadingScreen::LoadingScreen(SessionStore &session, int quoteIndex, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_words(LoadingScreenPlan::words(LoadingScreenPlan::quoteText(quoteIndex)))
    , m_spaced(LoadingScreenPlan::quoteText(quoteIndex).contains(QLatin1Char(' ')))
    , m_author(LoadingScreenPlan::quoteAuthor(quoteIndex))
{
    setObjectName(QStringLiteral("loadingScreen"));
    setAttribute(Qt::WA_StyledBackground);
    m_frame.setInterval(kFrameMs);
    connect(&m_frame, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    parent->installEventFilter(this);
}

void LoadingScreen::start()
{
    setGeometry(parentWidget()->rect());
    raise();
    show();
    m_clock.start();
    m_frame.start();
    QTimer::singleShot(LoadingScreenPlan::fadeOutAtMs, this, &LoadingScreen::fadeOut);
    QTimer::singleShot(LoadingScreenPlan::safetyMs, this, &LoadingScreen::finish);
}

void LoadingScreen::fadeOut()
{
    if (m_fading || m_finished)
        return;
    m_fading = true;
    auto *effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(LoadingScreenPlan::fadeOutMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &LoadingScreen::finish);
    fade->start();
}

void LoadingScreen::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_frame.stop();
    LoadingScreenPlan::markSeen(m_session);
    hide();
    Q_EMIT finished();
    deleteLater();
}

double LoadingScreen::opacityAt(qint64 startMs) const
{
    return qBound(0.0, double(m_clock.elapsed() - startMs) / kWordFadeMs, 1.0);
}

void LoadingScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor text = palette().color(QPalette::WindowText);

    QFont brand = Theme::interfaceFont(15);
    brand.setWeight(QFont::DemiBold);
    brand.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    brand.setCapitalization(QFont::AllUppercase);
    painter.setFont(brand);
    QColor dim = text;
    dim.setAlphaF(0.55);
    painter.setPen(dim);
    const int centreY = height() / 2;
    painter.drawText(QRect(0, centreY - 130, width(), 30), Qt::AlignCenter,
                     translate(QStringLiteral("appName"), {}, QStringLiteral("Tessaly")));

    // Words are laid out line by line, centred, then drawn with their own opacity.
    const QFont quoteFont = Theme::manuscriptFont(24);
    const QFontMetrics metrics(quoteFont);
    const int gap = m_spaced ? metrics.horizontalAdvance(QLatin1Char(' ')) : 0;
    const int maxWidth = qMin(width() - 96, kMaxTextWidth);
    QList<QList<int>> lines{{}};
    int lineWidth = 0;
    for (int i = 0; i < m_words.size(); ++i) {
        const int advance = metrics.horizontalAdvance(m_words[i]);
        if (!lines.back().isEmpty() && lineWidth + gap + advance > maxWidth) {
            lines.append(QList<int>());
            lineWidth = 0;
        }
        lineWidth += (lines.back().isEmpty() ? 0 : gap) + advance;
        lines.back().append(i);
    }
    painter.setFont(quoteFont);
    const int lineHeight = metrics.lineSpacing() + 6;
    int y = centreY - 70;
    for (const QList<int> &line : lines) {
        int width = 0;
        for (int index : line)
            width += metrics.horizontalAdvance(m_words[index]) + (index == line.front() ? 0 : gap);
        int x = (this->width() - width) / 2;
        for (int index : line) {
            QColor color = text;
            color.setAlphaF(opacityAt(qint64(index) * LoadingScreenPlan::wordStepMs));
            painter.setPen(color);
            painter.drawText(x, y + metrics.ascent(), m_words[index]);
            x += metrics.horizontalAdvance(m_words[index]) + gap;
        }
        y += lineHeight;
    }

    QColor author = palette().color(QPalette::WindowText);
    author.setAlphaF(0.6 * opacityAt(qint64(m_words.size()) * LoadingScreenPlan::wordStepMs + 120));
    painter.setPen(author);
    painter.setFont(Theme::interfaceFont(14));
    painter.drawText(QRect(0, y + 14, this->width(), 24), Qt::AlignCenter, QStringLiteral("— ") + m_author);
}

bool LoadingScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace tessaly
