// Import on a long novel: rule-based entity detection of 120,000 characters, a 10 MB text split
// into sections and prepared into suggestions, and a 300-page PDF read against pdftotext reading
// the same file. Printed against their limits at the end.
#include "import/entitydetection.h"
#include "import/importfile.h"
#include "import/suggestionpreparation.h"
#include "medianreporter.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>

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

} // namespace

BENCHMARK(BM_ReadPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pdftotext)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DetectEntitiesLocally)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareTenMegabytes)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Typesetting the PDF needs fonts, so a GUI application (offscreen is enough).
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
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
