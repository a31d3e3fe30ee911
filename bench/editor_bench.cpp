// Typing, loading and writing a chapter of 100,000 characters in the chapter editor.
#include "benchapplication.h"
#include "writing/htmlfragmentwriter.h"
#include "writing/ui/chaptereditor.h"
#include "writing/ui/richtextedit.h"
#include "writing/wordcount.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextCursor>

#include "median.h"
#include "medianreporter.h"
#include "threadclock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using tessaly::bench::median;

namespace {

using namespace tessaly;

// Half of this is where the typing benchmarks put the cursor, and main builds a benchmark name
// from it, so both follow when it changes.
constexpr int chapterCharacters = 100000;
// Sixty times the short chapter. main prints that quotient as the limit for long / short: a load
// that grows in step with length stays near 60.
constexpr int longChapterCharacters = 6000000;

// The build machine is shared, so wall time mostly measures other people's work: processor time
// of this thread is reported too.
using bench::threadMilliseconds;

// Paragraphs of mixed Chinese and Latin text with a few marks, a heading every 40 paragraphs.
QString chapterHtml(const QString &seed, int paragraphCharacters = 180, int chapterLength = chapterCharacters)
{
    // The seed opens every repeat of the sentence, so chapters made from "A" and "B" differ all
    // the way through.
    const QString sentence =
        seed + QStringLiteral("他抬起頭，望向遠方的山門，雲霧繚繞之間隱約可見 the old road. ");
    const int n = paragraphCharacters;
    QString html;
    int characters = 0;
    // Headings are not counted and the last paragraph is always whole, so the length rounds up:
    // 100,000 characters at 180 each give 556 paragraphs and 100,080 characters.
    for (int paragraph = 0; characters < chapterLength; ++paragraph) {
        QString text;
        while (text.size() < n)
            text += sentence;
        text.truncate(n);
        characters += n;
        if (paragraph % 40 == 0)
            html += QStringLiteral("<h2>Part %1</h2>").arg(paragraph / 40 + 1);
        // The pieces are cut from one text at fixed fractions. With n = 180 they are 60 plain, 20
        // bold, 30 plain, 20 italic and the last 50, which join up again exactly because 180 is a
        // multiple of 18.
        html += QStringLiteral("<p>") + text.left(n / 3) + QStringLiteral("<strong>") +
                text.mid(n / 3, n / 9) + QStringLiteral("</strong>") + text.mid(4 * n / 9, n / 6) +
                QStringLiteral("<em>") + text.mid(11 * n / 18, n / 9) + QStringLiteral("</em>") +
                text.mid(13 * n / 18) + QStringLiteral("</p>");
    }
    return html;
}

// Shows the editor and drains its events before any timing starts, so the cost of the window's
// first appearance does not land in the first measured pass.
void prepare(ChapterEditor &editor)
{
    editor.resize(1100, 800);
    editor.show();
    QCoreApplication::processEvents();
}

// Opening a chapter of the given length; a whole novel pasted into one chapter must open in time
// that grows with its length and no faster.
void BM_LoadChapter(benchmark::State &state)
{
    ChapterEditor editor;
    prepare(editor);
    const int length = int(state.range(0));
    // Both texts are built ahead of the loop to keep string building out of the times. Alternating
    // them gives each load content that differs from what the editor holds.
    const QString chapters[] = {chapterHtml(QStringLiteral("A"), 180, length),
                                chapterHtml(QStringLiteral("B"), 180, length)};
    int which = 0;
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double start = threadMilliseconds();
        editor.load(chapters[which]);
        QCoreApplication::processEvents(); // layout and first paint
        // The clock is read only after processEvents, because layout and painting that were merely
        // posted by load would otherwise go uncounted.
        cpu.push_back(threadMilliseconds() - start);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Manual time is expected in seconds, hence the division of milliseconds by 1e3. Without
        // this call UseManualTime would have nothing to report.
        state.SetIterationTime(cpu.back() / 1e3);
        which = 1 - which;
    }
    state.counters["characters"] = double(editor.plainText().size());
    state.counters["cpu_median_ms"] = median(cpu);
    state.counters["wall_median_ms"] = median(wall);
}
BENCHMARK(BM_LoadChapter)
    ->Arg(chapterCharacters)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
// Two passes are enough to load each of the two texts once at this length.
BENCHMARK(BM_LoadChapter)
    ->Arg(longChapterCharacters)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_TypeIntoChapter(benchmark::State &state)
{
    ChapterEditor editor;
    prepare(editor);
    editor.load(chapterHtml(QStringLiteral("A")));
    RichTextEdit *edit = editor.textEdit();
    edit->setFocus();
    // textCursor() hands out a copy, so the move to the middle takes effect only once
    // setTextCursor gives it back.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(chapterCharacters / 2);
    edit->setTextCursor(cursor);
    QCoreApplication::processEvents();
    std::vector<double> times;
    std::vector<double> wall;
    for (auto _ : state) {
        // Cleared on each pass, so the counters after the loop describe the last 200 keys and not
        // all 600.
        times.clear();
        wall.clear();
        for (int i = 0; i < 200; ++i) {
            // Character and key code advance together through the alphabet and wrap: i = 27 types
            // 'b' with Qt::Key_B.
            const QChar c = QLatin1Char(char('a' + i % 26));
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + i % 26, Qt::NoModifier, QString(c));
            QElapsedTimer timer;
            timer.start();
            const double start = threadMilliseconds();
            // sendEvent delivers at once, while the repaint it asks for is queued. That is why
            // processEvents belongs inside the timed span.
            QApplication::sendEvent(edit, &press);
            QApplication::sendEvent(edit, &release);
            QCoreApplication::processEvents(); // repaint
            times.push_back(threadMilliseconds() - start);
            wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        // A pass reports the median key, not the sum of 200, so one slow key does not move the
        // result much.
        state.SetIterationTime(median(times) / 1e3);
    }
    state.counters["cpu_median_ms"] = median(times);
    state.counters["wall_median_ms"] = median(wall);
}
BENCHMARK(BM_TypeIntoChapter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteChapterHtml(benchmark::State &state)
{
    ChapterEditor editor;
    editor.load(chapterHtml(QStringLiteral("A")));
    // The document is only read here, so every pass writes the same HTML, and the editor need not
    // be shown.
    const QTextDocument &document = *editor.textEdit()->document();
    for (auto _ : state)
        benchmark::DoNotOptimize(writeHtmlFragment(document));
}
BENCHMARK(BM_WriteChapterHtml)->Unit(benchmark::kMillisecond);

// What an automatic save asks of the editor after one more character: the HTML and its words,
// in a chapter of 100,000 characters in some 1,000 paragraphs. Timed in processor time.
template <typename Read> void typeThenRead(benchmark::State &state, const Read &read)
{
    // Paragraphs of 100 characters instead of 180 give the chapter more blocks for the same
    // length.
    ChapterEditor editor;
    editor.load(chapterHtml(QStringLiteral("A"), 100));
    RichTextEdit &edit = *editor.textEdit();
    QTextCursor cursor(edit.document());
    cursor.setPosition(chapterCharacters / 2);
    for (auto _ : state) {
        // The insertion stays outside the timed span. Each pass needs its own edit so that the
        // read follows a real change and cannot just repeat the previous answer.
        cursor.insertText(QStringLiteral("字"));
        const double start = threadMilliseconds();
        benchmark::DoNotOptimize(read(edit));
        state.SetIterationTime((threadMilliseconds() - start) / 1e3);
    }
    state.counters["blocks"] = edit.document()->blockCount();
}

void BM_EditedHtmlAndCount(benchmark::State &state)
{
    // Asks the edit itself for both values. Adding size and count into one number makes the result
    // depend on both reads.
    typeThenRead(state, [](const RichTextEdit &edit) { return edit.html().size() + edit.wordCount(); });
}
BENCHMARK(BM_EditedHtmlAndCount)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_FullHtmlAndCount(benchmark::State &state)
{
    // The comparison: serialises the whole document and counts the words of that HTML, whatever
    // was edited.
    typeThenRead(state, [](const RichTextEdit &edit) {
        const QString html = writeHtmlFragment(*edit.document());
        return html.size() + countWords(chapterPlainText(html));
    });
}
BENCHMARK(BM_FullHtmlAndCount)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The callback looks results up by name, so renaming a benchmark means changing these strings
    // too. The long and short loads carry their argument after a slash, as in
    // BM_LoadChapter/100000.
    bench::MedianReporter reporter([](const bench::MedianReporter &r) {
        const char *edited = "BM_EditedHtmlAndCount";
        const char *full = "BM_FullHtmlAndCount";
        std::printf("%s: %.1f us; %s: %.1f us; edited / full = %.3f\n", edited, r.real(edited), full,
                    r.real(full), r.real(edited) / r.real(full));
        const std::string shortOne = "BM_LoadChapter/" + std::to_string(chapterCharacters);
        const std::string longOne = "BM_LoadChapter/" + std::to_string(longChapterCharacters);
        std::printf("%s: %.0f ms CPU; %s: %.0f ms CPU; long / short = %.1f (limit %d)\n", longOne.c_str(),
                    r.real(longOne), shortOne.c_str(), r.real(shortOne), r.real(longOne) / r.real(shortOne),
                    longChapterCharacters / chapterCharacters);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
