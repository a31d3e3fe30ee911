// A 3,000-chapter book of 9 million characters exported as an e-book, against writing the same
// parts with the zip library alone; the peak memory of the process is reported beside it.
#include "publishing/bookexport.h"
#include "store/database.h"
#include "store/transaction.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

using namespace tessaly;

namespace {

constexpr int kChapters = 3000;
constexpr int kChapterChars = 3000;

// The constructor fills the database, exports the book once and unpacks the result, so the
// baseline later compresses the very bytes an export produced.
struct Book
{
    QTemporaryDir dir;
    Database db;
    std::vector<std::pair<QString, QByteArray>> parts; // the written e-book's parts, in order

    Book()
    {
        db.open(dir.filePath(QStringLiteral("book.sqlite")));
        const QString ideographs = QStringLiteral("天地玄黃宇宙洪荒日月盈昃辰宿列張寒來暑往秋收冬藏");
        QString content = QStringLiteral("<p>");
        // The length counts the tags too, and the loop stops once it reaches 3,000. A paragraph
        // break comes before indexes 39, 79, 119 and so on: the first paragraph has 39 characters
        // and the full ones after it 40.
        for (int i = 0; content.size() < kChapterChars; ++i)
            content +=
                (i % 40 == 39 ? QStringLiteral("</p><p>") : QString()) + ideographs.at(i % ideographs.size());
        content += QStringLiteral("</p>");
        db.transact({QStringLiteral("books"), QStringLiteral("chapters")}, [&](Transaction &tx) {
            tx.put(QStringLiteral("books"), Record{{"id", "book"}, {"title", "寒山"}});
            for (int c = 0; c < kChapters; ++c)
                tx.put(QStringLiteral("chapters"), Record{{"id", "chapter-" + std::to_string(c)},
                                                          {"bookId", "book"},
                                                          {"sortOrder", c},
                                                          {"title", "夜雨"},
                                                          {"content", toUtf8(content)}});
        });
        const QString path = dir.filePath(QStringLiteral("first.epub"));
        BookExport::write(db, BookExportFormat::Epub, {.bookId = QStringLiteral("book")}, path);
        QuaZip zip(path);
        zip.open(QuaZip::mdUnzip);
        // The loop ends when there is no next entry; an archive without entries would leave parts
        // empty. Each QuaZipFile reads the entry the archive currently stands on, and is gone
        // before the archive moves on.
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            QuaZipFile file(&zip);
            file.open(QIODevice::ReadOnly);
            parts.emplace_back(zip.getCurrentFileName(), file.readAll());
        }
    }
};

// Built on the first call, which the benchmarks make ahead of their timed loops, and then shared
// by all of them.
Book &book()
{
    static Book shared;
    return shared;
}

// The value, in kilobytes on Linux, is the peak of the whole process so far. It includes building
// the book and earlier benchmarks, so a later one can never report less.
void reportPeak(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_EpubExport(benchmark::State &state)
{
    Book &shared = book();
    const QString path = shared.dir.filePath(QStringLiteral("export.epub"));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            BookExport::write(shared.db, BookExportFormat::Epub, {.bookId = QStringLiteral("book")}, path)
                .ok);
    reportPeak(state);
}

void BM_ZipAloneBaseline(benchmark::State &state)
{
    Book &shared = book();
    const QString path = shared.dir.filePath(QStringLiteral("baseline.zip"));
    for (auto _ : state) {
        QuaZip zip(path);
        zip.open(QuaZip::mdCreate);
        for (const auto &[name, bytes] : shared.parts) {
            // Destroying the object at the end of each pass closes its entry, which must happen
            // before the next one is opened.
            QuaZipFile file(&zip);
            file.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
            file.write(bytes);
        }
        // Closing writes the archive's central directory, so it has to come before the file is
        // synced.
        zip.close();
        QFile written(path);
        // ReadWrite keeps the contents, whereas WriteOnly alone would truncate the archive just
        // written. The file is reopened to get a descriptor for fsync, which puts the wait for the
        // disk into the measured time.
        written.open(QIODevice::ReadWrite);
        benchmark::DoNotOptimize(written.handle());
        written.flush();
        fsync(written.handle());
    }
    reportPeak(state);
}

} // namespace

// Baseline and export alternate, three runs of three iterations each, so drift in the machine's
// speed is spread over both.
BENCHMARK(BM_ZipAloneBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EpubExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZipAloneBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EpubExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZipAloneBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EpubExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
