/*
 * Gathers the figures of the writing progress card and paints them. compute does the database
 * reads inside one readTogether call and returns plain numbers; paint works from those numbers
 * alone and can run again without the database. goalProgress joins the two by turning today's
 * words and the goal into the percentage that drawBar shows.
 */
#include "share/progresssharecard.h"

#include "app/i18n.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "store/writingfigures.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tessaly {

namespace {

constexpr qint64 defaultGoal = 2000;
constexpr qint64 smallestGoal = 500;

QFont cardFont(int pixelSize, bool bold)
{
    QFont font;
    // Families are tried in order, so a glyph the first one lacks, such as an emoji, can come from
    // a later one.
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Color Emoji")});
    // Pixels rather than points keep the text in proportion to the fixed layout, whatever the
    // resolution of the paint device.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void drawText(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
              const QColor &color, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, int(alignment) | Qt::TextSingleLine, text);
}

void drawBar(QPainter &painter, const QRectF &box, double percent, const ShareCardColors &colors)
{
    QColor track = colors.muted;
    track.setAlphaF(0.25);
    QPainterPath whole;
    whole.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(whole, track);
    // Without this return, the minimum width below would show some progress even at zero.
    if (percent <= 0)
        return;
    QRectF filled = box;
    // The filled part is at least as wide as it is high, so its rounded ends keep their shape. In
    // a bar of 936 × 22, 50 % is 468 wide, while 1 % would be 9.36 and is drawn 22 wide.
    filled.setWidth(std::max(box.height(), box.width() * percent / 100.0));
    QPainterPath done;
    done.addRoundedRect(filled, box.height() / 2, box.height() / 2);
    painter.fillPath(done, colors.accent);
}

} // namespace

double ProgressCardFigures::goalProgress() const
{
    // 500 words towards 2000 give 25; 3000 words give 100 rather than 150, so the bar never runs
    // past its track.
    return std::clamp(double(todayWords) / double(goal) * 100.0, 0.0, 100.0);
}

qint64 ProgressCardFigures::goalOf(qint64 target)
{
    // A target of 0 gives 2000, 300 is raised to 500 and 3000 stays as it is. The result is always
    // positive, which goalProgress needs for its division.
    return std::max(target > 0 ? target : defaultGoal, smallestGoal);
}

qint64 ProgressCardFigures::goalOf(const Database &db, const std::optional<QString> &bookId)
{
    // Stays 0 when there is no book or its project is not found, which the other goalOf turns into
    // the default.
    qint64 target = 0;
    if (bookId)
        if (const auto project = db.get(Tables::projects, *bookId))
            target = integerField(*project, "targetWordCount");
    return goalOf(target);
}

ProgressCardFigures ProgressCardFigures::compute(const Database &db, const std::optional<QString> &bookId,
                                                 const QDateTime &weekStart)
{
    ProgressCardFigures figures;
    db.readTogether([&] {
        // Without a current book todayWords keeps its 0, while the week's count below still covers
        // every book.
        if (bookId)
            figures.todayWords = WritingFigures::wordsChangedBetween(
                db, *bookId, Clock::isoOf(Clock::localDayStart()), Clock::isoOf(Clock::localDayStart(1)));
        figures.weekWords = WritingFigures::wordsChangedSince(db, std::nullopt, Clock::isoOf(weekStart));
        figures.goal = goalOf(db, bookId);
        return true;
    });
    return figures;
}

void ProgressShareCard::paint(QPainter &painter, const QSize &size, const ShareCardColors &colors,
                              const ProgressCardFigures &figures)
{
    const QLocale locale;
    const qreal margin = 72;
    // The margin is taken off both sides: a card 1080 wide leaves 936 for the texts and the bar.
    const qreal width = size.width() - 2 * margin;
    drawText(painter, QRectF(margin, 80, width, 90),
             translate(QStringLiteral("home.progressCard.today"),
                       {{QStringLiteral("count"), locale.toString(figures.todayWords)}}),
             cardFont(64, true), colors.text);
    drawText(painter, QRectF(margin, 185, width, 50),
             translate(QStringLiteral("home.progressCard.week"),
                       {{QStringLiteral("count"), locale.toString(figures.weekWords)}}),
             cardFont(32, false), colors.muted);
    drawBar(painter, QRectF(margin, 270, width, 22), figures.goalProgress(), colors);
    drawText(painter, QRectF(margin, 340, width, 50), translate(QStringLiteral("home.progressCard.motto")),
             cardFont(30, false), colors.text);
    drawText(painter, QRectF(margin, 420, width, 40), QStringLiteral("Tessaly"), cardFont(24, true),
             colors.muted, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace tessaly
