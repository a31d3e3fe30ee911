// Simplified ↔ Traditional conversion of a 10 MB chapter text: our converter against the
// `opencc` command-line tool on the same text and configuration, measured in the same run.
#include "app/scriptconverter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

using tessaly::ScriptConverter;

namespace {

constexpr qsizetype kTextBytes = 10 * 1024 * 1024;

// Both texts in memory for our converter and on disk for the tool, which reads files.
struct Corpus
{
    QTemporaryDir dir;
    QByteArray simplified;
    QByteArray traditional;
    QString simplifiedPath;
    QString traditionalPath;
    // Despite its name, this file holds one character; it is used to time the tool's start-up.
    QString emptyPath;
};

// Appends whole paragraphs until the size is reached, so no UTF-8 character is cut and the text
// ends less than one paragraph over 10 MiB. The extra room in reserve() covers that excess without
// a reallocation.
QByteArray sampleText()
{
    const QByteArray paragraph = QByteArrayLiteral(
        "<p>夜色渐深，山门外的风带着松针的气味。林远站在石阶尽头，回头望了一眼灯火通明的大殿，"
        "心里却没有半点欢喜。师父说过，修行之路从来不是为了长生，而是为了在乱世里守住一颗本心。"
        "他握紧腰间的长剑，剑鞘上刻着的云纹早已被岁月磨得发亮。</p>"
        "<p>“你真的要下山？”苏晓从树影里走出来，发间的银簪在月光下闪了一闪。“后山的禁制还没有解开，"
        "掌门那边也没有答应。”林远点点头，只说了一句：“这里的事，总要有人去了结。”</p>"
        "<p>第二天清晨，他们在镇上的茶馆里听说书先生讲起三十年前的那场大战，讲到魔道宗主一夜之间"
        "灭了七个门派，满堂的客人都沉默了。窗外下起了小雨，街上的行人撑起油纸伞，匆匆走过。</p>\n");
    QByteArray text;
    text.reserve(kTextBytes + paragraph.size());
    while (text.size() < kTextBytes)
        text += paragraph;
    return text;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Built once. The Traditional text is our converter's own output, and both sides get the same
// bytes for the way back. This conversion also means that the converter's first use towards
// Traditional falls outside the timed loops.
Corpus &corpus()
{
    static Corpus instance = [] {
        Corpus c;
        c.simplified = sampleText();
        const tessaly::ConversionResult converted =
            ScriptConverter::instance().convertUtf8(ScriptConverter::Direction::ToTraditional, c.simplified);
        if (!converted.ok())
            qFatal("%s", qPrintable(converted.error));
        c.traditional = converted.text.toUtf8();
        c.simplifiedPath = c.dir.filePath(QStringLiteral("simplified.txt"));
        c.traditionalPath = c.dir.filePath(QStringLiteral("traditional.txt"));
        c.emptyPath = c.dir.filePath(QStringLiteral("empty.txt"));
        if (!writeFile(c.simplifiedPath, c.simplified) || !writeFile(c.traditionalPath, c.traditional) ||
            !writeFile(c.emptyPath, QByteArrayLiteral("汉")))
            qFatal("cannot write the benchmark texts");
        return c;
    }();
    return instance;
}

// Best (shortest) seconds per run of each measurement, for the ratios printed at the end.
struct Best
{
    // The largest value lets the first sample win any std::min, and tells printRatio() that a
    // measurement has not run.
    double ours = std::numeric_limits<double>::max();
    double tool = std::numeric_limits<double>::max();
    double toolStart = std::numeric_limits<double>::max();
    // Processor time, steadier than wall time on a busy machine.
    double oursCpu = std::numeric_limits<double>::max();
    double toolCpu = std::numeric_limits<double>::max();
};

// Counts the calling thread only; work done on another thread would not show up here.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// User plus system time of the child processes that have ended and been waited for. It is a
// running total, so callers take the difference around one run, and the second reading must come
// after the wait.
double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
// The benchmarks of each direction lower these minima, and main() prints them at the end.
Best g_toTraditional;
Best g_toSimplified;

Best &bestFor(ScriptConverter::Direction direction)
{
    return direction == ScriptConverter::Direction::ToTraditional ? g_toTraditional : g_toSimplified;
}

const QByteArray &inputFor(ScriptConverter::Direction direction)
{
    return direction == ScriptConverter::Direction::ToTraditional ? corpus().simplified
                                                                  : corpus().traditional;
}

void BM_Ours(benchmark::State &state, ScriptConverter::Direction direction)
{
    const QByteArray &input = inputFor(direction);
    for (auto _ : state) {
        // Read before the timer starts and again after the wall time is taken, so the little
        // bookkeeping in between counts as processor time but not as wall time.
        const double cpuBefore = threadCpuSeconds();
        QElapsedTimer timer;
        timer.start();
        const tessaly::ConversionResult result = ScriptConverter::instance().convertUtf8(direction, input);
        // Back to UTF-8, as the tool writes it.
        const QByteArray output = result.text.toUtf8();
        benchmark::DoNotOptimize(output.constData());
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        // The benchmarks are registered with UseManualTime(), so each iteration has to report its
        // own seconds.
        state.SetIterationTime(seconds);
        bestFor(direction).ours = std::min(bestFor(direction).ours, seconds);
        bestFor(direction).oursCpu = std::min(bestFor(direction).oursCpu, threadCpuSeconds() - cpuBefore);
    }
    state.SetBytesProcessed(state.iterations() * input.size());
}

// Wall time of one complete run of the tool: starting the process, loading, reading, converting
// and writing. A tool that can't be started, takes over two minutes or returns an error code ends
// the program, so no failed run enters the figures.
double runTool(const QString &config, const QString &input, const QString &output)
{
    QElapsedTimer timer;
    timer.start();
    QProcess tool;
    tool.start(QStringLiteral("opencc"),
               {QStringLiteral("-c"), config, QStringLiteral("-i"), input, QStringLiteral("-o"), output});
    if (!tool.waitForFinished(120000) || tool.exitCode() != 0)
        qFatal("opencc failed: %s", tool.readAllStandardError().constData());
    return double(timer.nsecsElapsed()) / 1e9;
}

void BM_Tool(benchmark::State &state, ScriptConverter::Direction direction)
{
    const bool toTraditional = direction == ScriptConverter::Direction::ToTraditional;
    // The configuration has to match the direction and the input file: s2tw for the Simplified
    // text, tw2s for the Traditional one.
    const QString config = toTraditional ? QStringLiteral("s2tw.json") : QStringLiteral("tw2s.json");
    const QString input = toTraditional ? corpus().simplifiedPath : corpus().traditionalPath;
    const QString output = corpus().dir.filePath(QStringLiteral("out.txt"));
    for (auto _ : state) {
        const double cpuBefore = childrenCpuSeconds();
        const double seconds = runTool(config, input, output);
        state.SetIterationTime(seconds);
        // runTool() returns only after the process has finished, so its processor time is already
        // in the total read here.
        bestFor(direction).toolCpu = std::min(bestFor(direction).toolCpu, childrenCpuSeconds() - cpuBefore);
        bestFor(direction).tool = std::min(bestFor(direction).tool, seconds);
    }
    // The tool's own start-up (loading its dictionaries) measured on a one-character file, so
    // that its conversion speed alone can be compared too.
    for (int i = 0; i < 3; ++i)
        bestFor(direction).toolStart =
            std::min(bestFor(direction).toolStart, runTool(config, corpus().emptyPath, output));
    // The bytes are those of the input, as in BM_Ours, so the two throughput figures can be
    // compared.
    state.SetBytesProcessed(state.iterations() * inputFor(direction).size());
}

void printRatio(const char *name, const Best &best)
{
    // A direction with only one side measured, for example under a benchmark filter, is left out,
    // as its ratio would mean nothing. With ours at 200 ms and the tool at 500 ms, 100 of them
    // start-up, the line shows 2.50x: start-up is printed but not subtracted.
    if (best.ours == std::numeric_limits<double>::max() || best.tool == std::numeric_limits<double>::max())
        return;
    // Throughput ratio = the tool's time ÷ ours on the same text; 1.0 is parity.
    std::printf("%s, 10 MB: wall ours %.0f ms, opencc tool %.0f ms (of which start-up %.0f ms) -> %.2fx; "
                "processor ours %.0f ms, tool %.0f ms -> %.2fx (target >= 0.9x)\n",
                name, best.ours * 1e3, best.tool * 1e3, best.toolStart * 1e3, best.tool / best.ours,
                best.oursCpu * 1e3, best.toolCpu * 1e3, best.toolCpu / best.oursCpu);
}

} // namespace

BENCHMARK_CAPTURE(BM_Ours, s2tw, ScriptConverter::Direction::ToTraditional)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tool, s2tw, ScriptConverter::Direction::ToTraditional)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ours, tw2s, ScriptConverter::Direction::ToSimplified)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tool, tw2s, ScriptConverter::Direction::ToSimplified)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Builds the texts before any benchmark starts, so that a failure to convert or write them
    // ends the program at once.
    corpus();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatio("s2tw", g_toTraditional);
    printRatio("tw2s", g_toSimplified);
    return 0;
}
