// The relationship graph of a large cast (300 characters, 2,000 relations, and four times that): a
// full redraw after new data, and one pointer movement of a node drag as the shown view repaints it,
// against raw QPainter drawing the same shapes and texts once.
// And a 40-page character profile written as PDF (limit 5 s), against painting its page images only.
#include "benchapplication.h"
#include "export/documentpage.h"
#include "export/documentpdf.h"
#include "export/documenttext.h"
#include "storybible/characterprofile.h"
#include "storybible/ui/graphnodeitem.h"
#include "storybible/ui/relationshipgraphview.h"

#include <QApplication>
#include <QBuffer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include "medianreporter.h"
#include "paintcounter.h"
#include "rawgraph.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace tessaly;

namespace {

constexpr int kCharacters = 300;
constexpr int kRelations = 2000;
const char *const kTypes[] = {"master-disciple", "enemy", "lover", "friend", "rival", "family", "nemesis"};
const char *const kRoles[] = {"protagonist", "antagonist", "supporting", "minor"};

// Built a piece at a time: GCC 12 misreads a one-letter literal joined to a string at -O3.
std::string idOf(char prefix, int number)
{
    std::string id(1, prefix);
    id += std::to_string(number);
    return id;
}

struct Cast
{
    std::vector<Record> characters;
    std::vector<Record> relations;

    explicit Cast(int scale)
    {
        QRandomGenerator random(7);
        const int count = kCharacters * scale;
        for (int i = 0; i < count; ++i)
            characters.push_back(Record{
                {"id", idOf('k', 1000 + i)}, {"name", "角色" + std::to_string(i)}, {"role", kRoles[i % 4]}});
        for (int i = 0; i < kRelations * scale; ++i)
            relations.push_back(Record{{"id", idOf('r', 10000 + i)},
                                       {"characterId", idOf('k', 1000 + random.bounded(count))},
                                       {"relatedCharacterId", idOf('k', 1000 + random.bounded(count))},
                                       {"types", {kTypes[i % 7]}}});
    }
};

// A benchmark's name with its argument, as the reporter keys it.
std::string runName(const char *name, int scale)
{
    std::string run(name);
    run += '/';
    run += std::to_string(scale);
    return run;
}

// The cast at 1 or 4 times the size.
const Cast &cast(int scale = 1)
{
    static const Cast single(1);
    static const Cast fourfold(4);
    return scale == 4 ? fourfold : single;
}

QImage frame()
{
    return QImage(RelationshipGraphView::boxWidth, RelationshipGraphView::boxHeight,
                  QImage::Format_ARGB32_Premultiplied);
}

void draw(QGraphicsScene &scene, QImage &image)
{
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(image.rect()), scene.sceneRect());
}

// New data arrives (a live query re-ran): the whole graph is rebuilt and drawn.
void GraphRebuildAndDraw(benchmark::State &state)
{
    RelationshipGraphView view;
    QImage image = frame();
    const Cast &full = cast(int(state.range(0)));
    for (auto _ : state) {
        view.setGraph(full.characters, full.relations);
        draw(*view.scene(), image);
    }
}

std::map<int, int> g_paints;
std::map<int, int> g_steps;

// One pointer movement while dragging: the node and its lines move and the shown view repaints
// what changed. The first movement of a drag is left out (the graph as opened).
void GraphDragStep(benchmark::State &state)
{
    RelationshipGraphView view;
    view.resize(760, 620);
    const Cast &full = cast(int(state.range(0)));
    view.setGraph(full.characters, full.relations);
    view.show();
    GraphNodeItem *dragged = nullptr;
    for (QGraphicsItem *item : view.scene()->items())
        if (auto *node = dynamic_cast<GraphNodeItem *>(item); node && node->id() == "k1000")
            dragged = node;
    dragged->setPos(200, 100);
    QApplication::processEvents();
    QWidget *viewport = view.findChild<QGraphicsView *>()->viewport();
    tessaly::bench::PaintCounter counter(viewport);
    int step = 0;
    for (auto _ : state) {
        ++step;
        dragged->setPos(200 + step % 300, 100 + step % 200);
        QCoreApplication::sendPostedEvents(); // the scene's update and the viewport's repaint
    }
    g_steps[int(state.range(0))] = step;
    g_paints[int(state.range(0))] = counter.paints();
}

// The same lines, labels, circles and names drawn straight with QPainter.
void RawGraphPaint(benchmark::State &state)
{
    RelationshipGraph graph;
    const Cast &full = cast(int(state.range(0)));
    graph.setCharacters(full.characters);
    const std::vector<RelationshipGraph::Line> lines = graph.lines(full.relations);
    const std::vector<RelationshipGraph::Node> nodes = graph.nodes();
    QImage image = frame();
    for (auto _ : state)
        bench::paintRawGraph(image, lines, nodes);
}

// A profile long enough for 40 pages: a long backstory and many relations.
DocumentPdfInput fortyPageProfile()
{
    CharacterProfileSources sources;
    QString backstory;
    for (int i = 0; i < 300; ++i)
        backstory += QStringLiteral("第 %1 段：林動站在山巔，望著遠方翻湧的雲海，心中默念師父的叮囑，"
                                    "終究還是提劍下山，踏上那條誰也說不清盡頭的路。\n\n")
                         .arg(i);
    sources.character = Record{{"id", "k1"}, {"name", "林動"}, {"backstory", toUtf8(backstory)}};
    sources.characters = cast().characters;
    for (int i = 0; i < 60; ++i)
        sources.relations.push_back(Record{{"id", idOf('r', i)},
                                           {"relatedCharacterId", idOf('k', 1000 + i)},
                                           {"types", {kTypes[i % 7]}},
                                           {"description", "多年前的一場誤會，讓兩人反目成仇。"}});
    return characterProfileDocument(sources);
}

int g_pages = 0;

void ProfilePdf40Pages(benchmark::State &state)
{
    const DocumentPdfInput input = fortyPageProfile();
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        g_pages = writeDocumentPdf(out, input).pages;
    }
}

// The page images alone, without the PDF: the layout and the painting at scale 2.
void ProfilePageImagesOnly(benchmark::State &state)
{
    const DocumentPdfInput input = fortyPageProfile();
    for (auto _ : state) {
        const DocumentPage page(input.title, input.bodyHtml, input.watermark);
        for (const DocumentPage::Strip &strip : page.strips(2150, 2054))
            benchmark::DoNotOptimize(page.paint(strip));
    }
}

BENCHMARK(GraphRebuildAndDraw)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(GraphDragStep)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(RawGraphPaint)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(ProfilePdf40Pages)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ProfilePageImagesOnly)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter([](const bench::MedianReporter &r) {
        for (const int scale : {1, 4}) {
            for (const auto &[what, time] : {std::pair{"real", &bench::MedianReporter::real},
                                             std::pair{"CPU", &bench::MedianReporter::cpu}}) {
                const double rebuild = (r.*time)(runName("GraphRebuildAndDraw", scale));
                const double step = (r.*time)(runName("GraphDragStep", scale));
                const double raw = (r.*time)(runName("RawGraphPaint", scale));
                std::printf(
                    "Graph of %d characters and %d relations, %s: rebuild and draw %.2f ms, drag step "
                    "%.2f ms (limit 8 ms), raw QPainter %.2f ms; rebuild / raw = %.2f, drag step / raw = "
                    "%.3f\n",
                    kCharacters * scale, kRelations * scale, what, rebuild, step, raw, rebuild / raw,
                    step / raw);
            }
            std::printf("Drag steps painted the view %.2f times each\n",
                        g_steps[scale] ? double(g_paints[scale]) / g_steps[scale] : 0.0);
        }
        std::printf(
            "Profile PDF of %d pages: %.0f ms (limit 5000 ms); page images only %.0f ms; ratio %.2f\n",
            g_pages, r.real("ProfilePdf40Pages"), r.real("ProfilePageImagesOnly"),
            r.real("ProfilePdf40Pages") / r.real("ProfilePageImagesOnly"));
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
