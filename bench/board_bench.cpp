// Dragging an inspiration card with 300 cards on the board. One pointer movement costs the event,
// the repaint of where the card was and is, and a share of the store: a drag stores the card at
// most once per BoardSession::placementDelay, so at 60 movements a second one write serves
// 60 × delay movements. The baseline draws the same cards into the same region with raw QPainter.
#include "benchapplication.h"
#include "notes/boardcards.h"
#include "notes/boardsession.h"
#include "notes/ui/boardcanvas.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include "medianreporter.h"
#include "paintcounter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace tessaly;

namespace {

constexpr int kCards = 300;
constexpr int kDragged = 10; // a card inside the shown part of the plane
constexpr double kMovementsPerSecond = 60;
const QSize kCanvas(1100, 720);

double movementsPerWrite()
{
    return kMovementsPerSecond * double(BoardSession::placementDelay.count()) / 1000.0;
}

struct FullBoard
{
    QTemporaryDir dir;
    Database db;
    QString bookId = newRecordId();
    QString dragged;

    FullBoard()
    {
        db.open(dir.filePath(QStringLiteral("TessalyDb.sqlite")));
        std::vector<Record> cards;
        for (int i = 0; i < kCards; ++i) {
            Record card = RecordDefaults::inspirationCard(bookId, i % 3 ? QStringLiteral("text")
                                                                        : QStringLiteral("link"));
            card["title"] = "靈感 " + std::to_string(i);
            card["content"] = "兩名劍客在結冰的湖面上對峙，月光照著劍鋒。";
            card["x"] = (i * 97) % 1800;
            card["y"] = (i * 53) % 1200;
            cards.push_back(std::move(card));
        }
        db.putMany(Tables::inspirationCards, cards);
        dragged = textField(cards[kDragged], "id");
    }
};

FullBoard &board()
{
    static FullBoard full;
    return full;
}

// The pointer position of the drag's nth movement, relative to where it was pressed.
QPointF offsetAt(int step)
{
    return QPointF(step % 120 - 60, (step / 2) % 80 - 40);
}

void sendMouse(QWidget &widget, QEvent::Type type, QPointF at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

int g_paints = 0;
int g_movements = 0;

// One pointer movement of a card drag: the event and the repaint of its region, no write (the
// coalescing timer never runs here; the writes are measured below).
void DragMovement(benchmark::State &state)
{
    FullBoard &full = board();
    BoardSession session(full.db);
    session.setBook(full.bookId);
    BoardCanvas canvas(session);
    canvas.resize(kCanvas);
    canvas.show();
    QApplication::processEvents(); // the board as opened; the drag is what is measured
    const auto index = std::find_if(session.shown().begin(), session.shown().end(),
                                    [&full](const Record &c) { return textField(c, "id") == full.dragged; });
    const QPointF pressAt = canvas.cardRect(int(index - session.shown().begin())).center();
    sendMouse(canvas, QEvent::MouseButtonPress, pressAt);
    QApplication::processEvents();
    tessaly::bench::PaintCounter counter(&canvas);
    int step = 0;
    for (auto _ : state) {
        sendMouse(canvas, QEvent::MouseMove, pressAt + offsetAt(step));
        QCoreApplication::sendPostedEvents(); // the repaint the movement asked for
        ++step;
    }
    g_movements = step;
    g_paints = counter.paints();
    sendMouse(canvas, QEvent::MouseButtonRelease, pressAt + offsetAt(step));
}

// One durable write of the dragged card, as the coalescing timer or the release does it.
void DragWrite(benchmark::State &state)
{
    FullBoard &full = board();
    BoardSession session(full.db);
    session.setBook(full.bookId);
    int step = 0;
    for (auto _ : state) {
        session.moveCard(full.dragged, QPoint(400 + step % 200, 300 + step % 100));
        session.storePlacement();
        ++step;
    }
}

// The same cards drawn straight with QPainter into the same regions, faces drawn afresh.
void RawRegionPaint(benchmark::State &state)
{
    FullBoard &full = board();
    std::vector<Record> cards =
        full.db.where(Tables::inspirationCards, QStringLiteral("bookId"), toUtf8(full.bookId));
    cards = arrangeCards(cards, {});
    Record *dragged = &*std::find_if(cards.begin(), cards.end(),
                                     [&full](const Record &c) { return textField(c, "id") == full.dragged; });
    const QPoint start = BoardSession::planeRectOf(*dragged).topLeft();
    QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
    QFont bold;
    bold.setBold(true);
    int step = 0;
    for (auto _ : state) {
        const QRect before = BoardSession::planeRectOf(*dragged);
        (*dragged)["x"] = start.x() + int(offsetAt(step).x());
        (*dragged)["y"] = start.y() + int(offsetAt(step).y());
        const QRect region = (before | BoardSession::planeRectOf(*dragged)).adjusted(-1, -1, 2, 2);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(region);
        painter.fillRect(region, Qt::white);
        for (const Record &card : cards) {
            const QRectF place(BoardSession::planeRectOf(card));
            if (!place.intersects(QRectF(region)))
                continue;
            const CardFace face = cardFace(card, false);
            const QColor swatch = cardSwatch(textField(card, "color"));
            painter.setPen(QPen(swatch, 1.5));
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(place.adjusted(1, 1, -1, -1), 10, 10);
            painter.setPen(Qt::NoPen);
            painter.setBrush(swatch);
            painter.drawEllipse(QRectF(place.left() + 12, place.top() + 13, 10, 10));
            painter.setPen(Qt::black);
            painter.setFont(bold);
            painter.drawText(QRectF(place.left() + 28, place.top() + 6, place.width() - 60, 24),
                             Qt::AlignLeft | Qt::AlignVCenter, face.title);
            painter.setFont(QFont());
            painter.drawText(place.adjusted(12, 36, -12, -28),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, face.body);
            painter.drawText(QRectF(place.left() + 12, place.bottom() - 28, place.width() - 38, 22),
                             Qt::AlignLeft | Qt::AlignVCenter, face.tags.join(QLatin1Char(' ')));
        }
        ++step;
    }
}

BENCHMARK(DragMovement)->Unit(benchmark::kMillisecond);
BENCHMARK(DragWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(RawRegionPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter([](const bench::MedianReporter &r) {
        const double perWrite = movementsPerWrite();
        const auto perMovement = [&](double movement, double write) { return movement + write / perWrite; };
        const double real = perMovement(r.real("DragMovement"), r.real("DragWrite"));
        const double cpu = perMovement(r.cpu("DragMovement"), r.cpu("DragWrite"));
        std::printf("Card drag, %d cards: %.3f ms per movement real, %.3f ms CPU (limit 4 ms) = event and "
                    "repaint %.3f ms + one write (%.2f ms) per %.0f movements; %.2f paints per movement\n",
                    kCards, real, cpu, r.real("DragMovement"), r.real("DragWrite"), perWrite,
                    g_movements ? double(g_paints) / g_movements : 0.0);
        std::printf("Per movement / RawRegionPaint = %.2f real, %.2f CPU\n", real / r.real("RawRegionPaint"),
                    cpu / r.cpu("RawRegionPaint"));
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
