// Rule-based detection of names over a whole book: about 9.4 million characters of varied
// Chinese prose with recurring names, places and techniques, as the characters view scans it.
// Prints the time and the memory the detection adds at its peak, against reading the same text
// once (counting its ideographs), and how soon a detection told to stop part way stops.
#include "import/entitydetection.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace tessaly;

namespace {

constexpr qsizetype kCharacters = 9'400'000;

// Peak and current resident memory of this process, in MiB.
double statusMiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// Prose drawn from a few thousand common ideographs, words of one to three of them, with
// punctuation, and names that recur through the book.
QString book()
{
    QRandomGenerator random(7);
    QString common;
    for (char16_t c = 0x4E00; common.size() < 3500; c += 3)
        common.append(QChar(c));
    const QStringList names{QStringLiteral("沈青崖"), QStringLiteral("林清雪"),   QStringLiteral("寒山寺"),
                            QStringLiteral("青雲門"), QStringLiteral("太虛劍法"), QStringLiteral("蕭炎"),
                            QStringLiteral("玄天宗"), QStringLiteral("乾坤袋")};
    QString text;
    text.reserve(kCharacters + 100);
    while (text.size() < kCharacters) {
        const int words = 4 + int(random.bounded(10));
        for (int w = 0; w < words; ++w) {
            if (random.bounded(40) == 0) {
                text += names.at(int(random.bounded(names.size())));
                continue;
            }
            // Skewed towards the first characters, as real prose is.
            const int length = 1 + int(random.bounded(3));
            for (int i = 0; i < length; ++i) {
                const double u = random.generateDouble();
                text += common.at(int(u * u * u * common.size()));
            }
        }
        text += random.bounded(3) == 0 ? QStringLiteral("。\n") : QStringLiteral("，");
    }
    return text;
}

// Milliseconds from telling a detection to stop, a third of the way in, until it returns.
double stopDelayMs(const QString &text, double detectMs)
{
    std::atomic<bool> stop = false;
    std::atomic<qint64> returned = 0;
    QElapsedTimer clock;
    clock.start();
    std::thread detecting([&] {
        detectEntitiesLocally(text, {{}, [&] { return stop.load(); }});
        returned = clock.nsecsElapsed();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(qint64(detectMs / 3)));
    const qint64 told = clock.nsecsElapsed();
    stop = true;
    detecting.join();
    return double(returned - told) / 1e6;
}

} // namespace

int main()
{
    const QString text = book();
    QElapsedTimer timer;
    timer.start();
    const qsizetype ideographs = std::count_if(
        text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
    const double readMs = double(timer.nsecsElapsed()) / 1e6;

    const double before = statusMiB("VmRSS:");
    timer.restart();
    const DetectionResult result = detectEntitiesLocally(text);
    const double detectMs = double(timer.nsecsElapsed()) / 1e6;
    const double peak = statusMiB("VmHWM:") - before;

    std::printf("%lld characters (%lld ideographs)\n", static_cast<long long>(text.size()),
                static_cast<long long>(ideographs));
    std::printf("detection %.0f ms, reading the text once %.1f ms; memory added at the peak %.0f MiB"
                " (limits 2,000 ms and 200 MB)\n",
                detectMs, readMs, peak);
    std::printf("told to stop a third of the way in, it stopped %.1f ms later\n",
                stopDelayMs(text, detectMs));
    for (const QList<DetectedEntity> &list : result.lists) {
        for (const DetectedEntity &entity : list.mid(0, 3))
            std::printf("  %s %lld\n", qPrintable(entity.name), static_cast<long long>(entity.count));
    }
    return 0;
}
