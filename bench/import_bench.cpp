// Import on a long novel: rule-based entity detection of 120,000 characters, a 10 MB text split
// into sections and prepared into suggestions, a 300-page PDF read against pdftotext reading the
// same file, and importing a 10 MB and a 40 MB text with tessaly-cli against `wc -m` counting the
// same file's characters, both as whole processes. Printed against their limits at the end.
#include "import/entitydetection.h"
#include "import/importfile.h"
#include "import/suggestionpreparation.h"
#include "medianreporter.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

QString novel(qsizetype characters)
{
    const QString paragraph = QStringLiteral(
        "夜色漸深，青雲門外的風帶著松針的氣味。林遠站在青雲山的石階盡頭，回頭望了一眼燈火通明的大殿。"
        "師父說過，修行之路從來不是為了長生。他握緊腰間的玄鐵劍，想起天罡劍法的最後一式。Alice 與 Bob Stone "
        "在鎮上的茶館裡聽說書先生講起三十年前的那場大戰。\n");
    QString text;
    text.reserve(characters + paragraph.size());
    for (int chapter = 1; text.size() < characters; ++chapter) {
        text += QStringLiteral("## 第%1章\n").arg(chapter);
        for (int i = 0; i < 20 && text.size() < characters; ++i)
            text += paragraph;
    }
    return text;
}

void BM_DetectEntitiesLocally(benchmark::State &state)
{
    const QString text = novel(120000).left(120000);
    for (auto _ : state)
        benchmark::DoNotOptimize(tessaly::detectEntitiesLocally(text));
}

void BM_PrepareTenMegabytes(benchmark::State &state)
{
    tessaly::ImportPreparation input;
    // 10 MB of UTF-8 text: about 3.4 million ideographs.
    input.queue = {{QStringLiteral("s"), QStringLiteral("novel.txt"), QStringLiteral("novel"),
                    novel(10 * 1024 * 1024 / 3)}};
    for (auto _ : state)
        benchmark::DoNotOptimize(tessaly::prepareSuggestions(input));
}

// A 300-page novel typeset as a PDF, made once per run.
const QString &novelPdf()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("novel.pdf"));
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setResolution(96);
        QTextDocument document;
        QFont font;
        font.setFamilies({QStringLiteral("Noto Serif CJK TC")});
        font.setPixelSize(14);
        document.setDefaultFont(font);
        document.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
        QString text = novel(4000);
        while (document.pageCount() < 300) {
            document.setPlainText(text);
            text += novel(20000);
        }
        document.print(&writer);
        return file;
    }();
    return path;
}

void BM_ReadPdf(benchmark::State &state)
{
    const QString path = novelPdf();
    for (auto _ : state)
        benchmark::DoNotOptimize(tessaly::readImportFile(path));
}

// The baseline: poppler's own command reading the same file to text.
void BM_Pdftotext(benchmark::State &state)
{
    const QString path = novelPdf();
    for (auto _ : state) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
        pdftotext.waitForFinished(-1);
        benchmark::DoNotOptimize(pdftotext.readAllStandardOutput());
    }
}

// A novel of about this many megabytes of UTF-8 text, written once per run.
const QString &novelText(int megabytes)
{
    static QTemporaryDir folder;
    static std::map<int, QString> paths;
    QString &path = paths[megabytes];
    if (path.isEmpty()) {
        path = folder.filePath(QStringLiteral("novel-%1.txt").arg(megabytes));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(novel(qsizetype(megabytes) * 1024 * 1024 / 3).toUtf8());
    }
    return path;
}

const QString &oneLineText()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("one-line.txt"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(novel(40).toUtf8());
        return file;
    }();
    return path;
}

struct ProcessRun
{
    double seconds = 0;
    long peakKiB = 0;
};

// The high-water mark of a process's resident memory once it runs the program named, else 0.
// (The rusage of a spawned child would count the parent's memory it shared before its exec.)
long highWaterKiB(pid_t pid, const std::string &program)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = status.readAll();
    const std::string name = program.substr(program.rfind('/') + 1).substr(0, 15);
    if (!text.startsWith("Name:\t" + QByteArray::fromStdString(name) + '\n'))
        return 0;
    const qsizetype at = text.indexOf("VmHWM:");
    return at < 0 ? 0
                  : text.mid(at + 6, text.indexOf('\n', at) - at - 6).trimmed().split(' ').value(0).toLong();
}

// The command-line companion of this build: the benches sit in bench/, it in src/.
std::string cliPath()
{
    return (QCoreApplication::applicationDirPath() + QStringLiteral("/../src/tessaly-cli")).toStdString();
}

// Runs a program to its end with its output thrown away: its wall time and peak resident memory,
// sampled every half millisecond (or as often as it can be read, for a run too short for that).
ProcessRun runProcess(const std::vector<std::string> &arguments, useconds_t sampleEvery = 500)
{
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    ProcessRun run;
    if (posix_spawnp(&child, argv.front(), &actions, nullptr, argv.data(), environ) == 0) {
        for (;;) {
            siginfo_t info{};
            if (waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child)
                break;
            run.peakKiB = std::max(run.peakKiB, highWaterKiB(child, arguments.front()));
            if (sampleEvery > 0)
                usleep(sampleEvery);
        }
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int status = 0;
        waitpid(child, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// The highest peak of each measured process, by benchmark name.
std::map<std::string, long> &peakKiB()
{
    static std::map<std::string, long> peaks;
    return peaks;
}

void measureProcess(benchmark::State &state, const std::string &name,
                    const std::vector<std::string> &arguments)
{
    long &peak = peakKiB()[name + "/" + std::to_string(state.range(0))];
    for (auto _ : state) {
        const ProcessRun run = runProcess(arguments);
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakKiB);
    }
    state.counters["peak_MiB"] = double(peak) / 1024;
}

// The suggestions of one text file, as the import center prepares them, printed as JSON.
void BM_CliImportText(benchmark::State &state)
{
    measureProcess(state, "BM_CliImportText",
                   {cliPath(), "import", novelText(int(state.range(0))).toStdString()});
}

// The baseline: counting the same file's characters.
void BM_WcCharacters(benchmark::State &state)
{
    measureProcess(state, "BM_WcCharacters", {"wc", "-m", novelText(int(state.range(0))).toStdString()});
}

} // namespace

BENCHMARK(BM_WcCharacters)->Arg(10)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CliImportText)->Arg(10)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pdftotext)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DetectEntitiesLocally)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareTenMegabytes)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Typesetting the PDF needs fonts, so a GUI application; offscreen is enough.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    tessaly::bench::MedianReporter reporter([](const tessaly::bench::MedianReporter &results) {
        std::printf("detectEntitiesLocally, 120,000 characters: %.0f ms (limit 300 ms)\n",
                    results.real("BM_DetectEntitiesLocally"));
        std::printf("split and prepare, 10 MB text: %.0f ms (limit 2000 ms)\n",
                    results.real("BM_PrepareTenMegabytes"));
        std::printf("300-page PDF: %.0f ms, pdftotext %.0f ms; throughput %.2f x pdftotext (at least 0.8)\n",
                    results.real("BM_ReadPdf"), results.real("BM_Pdftotext"),
                    results.real("BM_Pdftotext") / results.real("BM_ReadPdf"));
        // What the program carries to import anything at all: a one-line file.
        const double own =
            double(runProcess({cliPath(), "import", oneLineText().toStdString()}, 0).peakKiB) / 1024;
        for (const char *size : {"10", "40"}) {
            const double cli = results.real(std::string("BM_CliImportText/") + size);
            const double wc = results.real(std::string("BM_WcCharacters/") + size);
            const double file = double(QFileInfo(novelText(std::stoi(size))).size()) / (1024 * 1024);
            const double peak = double(peakKiB()[std::string("BM_CliImportText/") + size]) / 1024;
            std::printf(
                "import of a %s MB text: tessaly-cli %.0f ms, wc -m %.0f ms; %.2f x wc -m (limit 1.5); "
                "peak %.1f MiB for a %.1f MiB file, %.2f x (limit 3); %.1f MiB (%.2f x the file) above the "
                "%.1f MiB of importing a one-line file\n",
                size, cli, wc, cli / wc, peak, file, peak / file, peak - own, (peak - own) / file, own);
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
