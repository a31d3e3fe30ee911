// The desk's chapter list over a 3,000-chapter book grouped into 30 volumes, against the same
// book without volumes in the same run: the interface thread's CPU for filling the list and laying
// it out, and for showing it again after a save changed one chapter's words. Medians of
// interleaved rounds.
#include "benchapplication.h"
#include "writing/ui/chapterlistwidget.h"

#include <QApplication>

#include "median.h"
#include "threadclock.h"

#include <cstdio>
#include <vector>

using namespace tessaly;

using tessaly::bench::median;
using tessaly::bench::threadMilliseconds;

namespace {

// Times the list widget directly, without a database or the benchmark library. Each call of
// measure() builds its own chapters and a new widget, fills it, changes one chapter and fills it
// again. main alternates the plain and the grouped book for five rounds, so a slow drift of the
// machine touches both alike, and prints the medians with their ratios.
constexpr int kChapters = 3000;
constexpr int kVolumes = 30;
constexpr int kRounds = 5;

std::vector<ChapterSummary> book(bool volumes)
{
    std::vector<ChapterSummary> chapters(kChapters);
    for (int i = 0; i < kChapters; ++i) {
        ChapterSummary &chapter = chapters[size_t(i)];
        chapter.id = QStringLiteral("chapter-%1").arg(i);
        chapter.title = QStringLiteral("第%1章 風起雲湧之時，少年負劍下山").arg(i + 1);
        chapter.sortOrder = i;
        chapter.status = QStringLiteral("draft");
        chapter.wordCount = 2000 + i;
        // Integer division makes runs of 100 chapters: 0 to 99 fall in volume 1, 100 starts volume
        // 2 and 2999 ends volume 30. Without volumes the field keeps its default.
        if (volumes)
            chapter.volume = QStringLiteral("第%1卷").arg(i / (kChapters / kVolumes) + 1);
    }
    return chapters;
}

struct Figures
{
    double fill = 0;
    double afterSave = 0;
};

Figures measure(bool volumes)
{
    std::vector<ChapterSummary> chapters = book(volumes);
    ChapterListWidget list;
    list.resize(280, 900);
    list.show();
    const QString selected = chapters[10].id;
    double start = threadMilliseconds();
    list.setChapters(chapters, selected);
    // Item views normally put off their layout until events are processed; calling it directly
    // brings that work inside the timed part.
    list.doItemsLayout();
    Figures figures;
    figures.fill = threadMilliseconds() - start;
    // The id, the order and the selection stay the same and one word count goes from 2010 to 2015,
    // so the second call brings a single changed row to a list that is already filled.
    chapters[10].wordCount += 5;
    start = threadMilliseconds();
    list.setChapters(chapters, selected);
    list.doItemsLayout();
    figures.afterSave = threadMilliseconds() - start;
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before measure() creates the first widget.
    bench::BenchApplication app(argc, argv);
    std::vector<double> plainFill, plainSave, groupedFill, groupedSave;
    for (int round = 0; round < kRounds; ++round) {
        const Figures plain = measure(false);
        const Figures grouped = measure(true);
        plainFill.push_back(plain.fill);
        plainSave.push_back(plain.afterSave);
        groupedFill.push_back(grouped.fill);
        groupedSave.push_back(grouped.afterSave);
    }
    std::printf("chapter list, %d chapters, %d volumes (interface-thread CPU, median of %d)\n", kChapters,
                kVolumes, kRounds);
    std::printf("  fill and lay out:  grouped %.2f ms, without volumes %.2f ms, ratio %.2f\n",
                median(groupedFill), median(plainFill), median(groupedFill) / median(plainFill));
    std::printf("  after a save:      grouped %.2f ms, without volumes %.2f ms, ratio %.2f\n",
                median(groupedSave), median(plainSave), median(groupedSave) / median(plainSave));
    return 0;
}
