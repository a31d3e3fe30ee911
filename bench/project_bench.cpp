// The project view and the project PDF on a book of 3,000 chapters (9 million characters), 300
// characters and 500 world entries. Prints medians of interleaved runs, each with its baseline:
// - opening the view (interface-thread CPU) against the raw reads of the figures it shows;
// - typing in the synopsis, per key, against the same field alone, bound to nothing;
// - writing the project PDF (wall time, peak memory) against rendering the same document alone.
// Limits: opening under 30 ms, a key under 4 ms, the PDF under 15 s and 500 MB.
#include "export/projectdocument.h"
#include "export/projectfigures.h"
#include "export/ui/projectsheet.h"
#include "export/ui/projectview.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "writing/ui/compactrichtextfield.h"
#include "writing/ui/richtextedit.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "benchcast.h"
#include "benchviewhost.h"
#include "median.h"
#include "threadclock.h"

#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace tessaly;

namespace {

constexpr int kChapters = 3000;
constexpr int kCharacters = 300;
constexpr int kWorldEntries = 500;
// Each round runs every measurement once, so a machine that slows down over the run affects a
// figure and its baseline alike.
constexpr int kRounds = 3;
constexpr int kKeys = 200;

// Linux reports ru_maxrss in kilobytes, so 512,000 becomes 500 MB. It is the high-water mark of
// the whole process: it never falls, and a later reading includes everything that ran before it.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Handling one event can post others, such as a repaint after a layout change, so several passes
// are made. No pass waits: work that finishes later on another thread or timer is not covered.
void settle()
{
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Members are destroyed in reverse order, so the database goes before the temporary folder that
// holds its file. Keep dir declared ahead of db.
struct LargeBook
{
    QTemporaryDir dir;
    Database db;
    QString bookId;

    LargeBook()
    {
        db.open(dir.filePath(QStringLiteral("TessalyDb.sqlite")));
        Record book = RecordDefaults::book(QString());
        book["title"] = "長夜行";
        // The default record brings its own id. It is taken here because the project, chapters,
        // cast and world entries below all refer to the book by it.
        bookId = textField(book, "id");
        db.put(Tables::books, book);
        Record project = RecordDefaults::project(bookId);
        project["targetWordCount"] = 9000000;
        project["synopsis"] = "<p>故事從寒山寺開始。</p>";
        db.put(Tables::projects, project);
        std::string prose;
        for (int i = 0; i < 100; ++i)
            prose += "<p>夜雨落在<b>寒山寺</b>的瓦簷上，像有人在遠處數著念珠。</p>";
        std::vector<Record> chapters;
        for (int i = 0; i < kChapters; ++i) {
            Record chapter = RecordDefaults::chapter(bookId, i);
            chapter["title"] = "第" + std::to_string(i + 1) + "章";
            chapter["content"] = prose;
            chapter["wordCount"] = 2400;
            // Even indexes get a summary and odd ones an empty text, so 1,500 of the 3,000
            // chapters have one and both cases are present.
            chapter["summary"] = i % 2 ? "" : "主角下山，遇見故人。";
            chapters.push_back(std::move(chapter));
        }
        db.putMany(Tables::chapters, chapters);
        bench::addCast(db, bookId, kCharacters, 0);
        std::vector<Record> world;
        for (int i = 0; i < kWorldEntries; ++i) {
            Record entry = RecordDefaults::worldEntry(bookId);
            entry["name"] = "地點" + std::to_string(i);
            entry["description"] = "<p>群山之間的古老城池，終年雲霧繚繞。</p>";
            world.push_back(std::move(entry));
        }
        db.putMany(Tables::worldEntries, world);
    }
};

// The clock covers construction, showing, entering the project and the events that follow. The
// return value is worked out before the view is destroyed, so tearing it down is not counted.
double openView(bench::ViewHost &host)
{
    const double start = bench::threadMilliseconds();
    ProjectView view(host.workspace);
    view.resize(1180, 760);
    view.show();
    view.enter({QStringLiteral("project"), {}});
    settle();
    return bench::threadMilliseconds() - start;
}

double rawReads(Database &db, const QString &bookId)
{
    const double start = bench::threadMilliseconds();
    const ProjectFigures figures = ProjectFigures::read(db, bookId);
    const auto book = db.get(Tables::books, bookId);
    const auto project = db.get(Tables::projects, bookId);
    const double spent = bench::threadMilliseconds() - start;
    // The sum uses all three results, which keeps the reads from being dropped as unused. It is 0
    // only when nothing was found, and then -1 is returned instead of a time.
    return figures.chapters + (book ? 1 : 0) + (project ? 1 : 0) > 0 ? spent : -1;
}

// Returns the mean CPU time per key: 500 ms for 200 keys gives 2.5 ms. Focus is set before the
// clock starts, and the typed letters stay in the field, so its text grows during the run.
double typeInto(QWidget *edit)
{
    edit->setFocus();
    const double start = bench::threadMilliseconds();
    for (int i = 0; i < kKeys; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(edit, &release);
        // Running the events after each key charges that key with its own repaint. Left until
        // after the loop, the repaints could merge into one and the figure would come out too low.
        QCoreApplication::processEvents();
    }
    return (bench::threadMilliseconds() - start) / kKeys;
}

double typeInView(bench::ViewHost &host)
{
    ProjectView view(host.workspace);
    view.resize(1180, 760);
    view.show();
    view.enter({QStringLiteral("project"), {}});
    settle();
    // Opening and settling are already done, so only typing is measured. The text edit belongs to
    // the view and must be used while the view lives; leaving comes after the figure is taken and
    // is not counted.
    const double perKey = typeInto(view.sheet()->synopsisField()->textEdit());
    view.leave();
    return perKey;
}

double typeAlone()
{
    CompactRichTextField field;
    field.resize(600, 200);
    // The same text as the synopsis stored by LargeBook, so both typing runs start from equal
    // content.
    field.setValue(QStringLiteral("<p>故事從寒山寺開始。</p>"));
    field.show();
    settle();
    return typeInto(field.textEdit());
}

// A negative seconds value marks a write that failed.
struct Timed
{
    double seconds = 0;
    double peakMb = 0;
    int pages = 0;
};

Timed projectPdf(Database &db, const QString &bookId, const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const ExportResult written = writeProjectPdf(db, bookId, path);
    // Braced values are evaluated from left to right, so the time is taken before the memory is
    // read. The page count keeps its default of 0; main takes it from renderOnly.
    return {written.ok ? double(timer.elapsed()) / 1000.0 : -1, peakMegabytes()};
}

// The document is already built and the output goes to memory, which leaves database reads and
// file writing out of this baseline.
Timed renderOnly(const DocumentPdfInput &input)
{
    QElapsedTimer timer;
    timer.start();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const DocumentPdfResult written = writeDocumentPdf(out, input);
    return {written.ok ? double(timer.elapsed()) / 1000.0 : -1, peakMegabytes(), written.pages};
}

} // namespace

int main(int argc, char **argv)
{
    // The platform is chosen when QApplication is constructed, so this has to be set before it.
    // Without a display, windows are then drawn offscreen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Test mode moves the standard paths to separate locations, so the run keeps away from the
    // user's own settings and data. It must be on before a path is asked for.
    QStandardPaths::setTestModeEnabled(true);
    Q_INIT_RESOURCE(resources);
    QApplication application(argc, argv);
    LargeBook book;
    bench::ViewHost host(book.db, book.bookId);
    const double startMb = peakMegabytes();
    // Built once, outside the timings, and kept for every round, so its memory is part of each
    // peak reading below. The starting figure is read just before it.
    const DocumentPdfInput document = projectDocument(*ProjectSources::read(book.db, book.bookId));

    std::vector<double> open, reads, key, keyAlone, pdf, render, pdfPeak;
    int pages = 0;
    for (int round = 0; round < kRounds; ++round) {
        open.push_back(openView(host));
        reads.push_back(rawReads(book.db, book.bookId));
        key.push_back(typeInView(host));
        keyAlone.push_back(typeAlone());
        const Timed written = projectPdf(book.db, book.bookId, book.dir.filePath(QStringLiteral("p.pdf")));
        pdf.push_back(written.seconds);
        pdfPeak.push_back(written.peakMb);
        const Timed rendered = renderOnly(document);
        render.push_back(rendered.seconds);
        pages = rendered.pages;
    }
    using bench::median;
    std::printf("\nProject view and PDF, %d chapters, medians of %d rounds\n", kChapters, kRounds);
    // The limits here are only printed text: nothing compares the medians with them, and the exit
    // status is 0 whatever they are. An opening of 24 ms against raw reads of 4 ms prints a ratio
    // of 6.0.
    std::printf("open view        %8.1f ms CPU   raw reads %8.1f ms   ratio %5.1f   (limit 30 ms)\n",
                median(open), median(reads), median(open) / median(reads));
    std::printf("synopsis key     %8.2f ms CPU   alone     %8.2f ms   ratio %5.2f   (limit 4 ms)\n",
                median(key), median(keyAlone), median(key) / median(keyAlone));
    std::printf("project PDF      %8.2f s        render    %8.2f s    ratio %5.2f   (limit 15 s; %d pages)\n",
                median(pdf), median(render), median(pdf) / median(render), pages);
    std::printf("peak memory      %8.0f MB (%.0f MB before the runs; limit 500 MB)\n", median(pdfPeak),
                startMb);
    return 0;
}
