// Dragging an inspiration card: one stored card and one redraw of the canvas per pointer movement,
// with 300 cards on the board, against raw SQLite writing the same record.
#include "app/toastcenter.h"
#include "notes/boardsession.h"
#include "notes/ui/boardcanvas.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/statement.h"
#include "store/tablenames.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include "medianreporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

using namespace tessaly;

namespace {

constexpr int kCards = 300;

struct FullBoard
{
    QTemporaryDir dir;
    Database db;
    ToastCenter toasts;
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
        dragged = textField(cards[kCards / 2], "id");
    }
};

FullBoard &board()
{
    static FullBoard full;
    return full;
}

void DragStep(benchmark::State &state)
{
    FullBoard &full = board();
    BoardSession session(full.db, full.toasts);
    session.setBook(full.bookId);
    BoardCanvas canvas(session);
    canvas.resize(1100, 720);
    QImage frame(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.render(&frame); // the board as opened; the drag is what is measured
    int step = 0;
    for (auto _ : state) {
        session.moveCard(full.dragged, QPoint(400 + step % 200, 300 + step % 100));
        canvas.render(&frame);
        ++step;
    }
}

// The store alone, without the redraw.
void DragWrite(benchmark::State &state)
{
    FullBoard &full = board();
    BoardSession session(full.db, full.toasts);
    session.setBook(full.bookId);
    int step = 0;
    for (auto _ : state) {
        session.moveCard(full.dragged, QPoint(400 + step % 200, 300 + step % 100));
        ++step;
    }
}

// The same record written by hand with one prepared statement, and no drawing.
void RawCardWrite(benchmark::State &state)
{
    FullBoard &full = board();
    Record card = full.db.get(Tables::inspirationCards, full.dragged).value();
    sqlite3 *db = full.db.handle();
    int step = 0;
    for (auto _ : state) {
        card["x"] = 400 + step % 200;
        const std::string doc = card.dump();
        Statement statement(db, "UPDATE inspirationCards SET doc = ?1 WHERE key = ?2");
        statement.bindText(1, std::string_view(doc));
        statement.bindText(2, full.dragged);
        statement.step();
        ++step;
    }
}

BENCHMARK(DragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(DragWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(RawCardWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter([](const bench::MedianReporter &r) {
        std::printf("DragStep (store and redraw, %d cards): %.2f ms real, %.2f ms CPU (limit 4 ms)\n", kCards,
                    r.real("DragStep"), r.cpu("DragStep"));
        std::printf("DragStep / RawCardWrite = %.2f real, %.2f CPU\n",
                    r.real("DragStep") / r.real("RawCardWrite"), r.cpu("DragStep") / r.cpu("RawCardWrite"));
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
