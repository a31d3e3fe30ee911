/*
 * Reads a book's chapters into one text and finds the recurring names in it, through the AI or
 * through local rules. start() picks the route from the AI settings and runs a job that reads the
 * chapters; its Outcome comes through watch() to take(), which emits a signal or passes the text
 * to askAi(). A failed call or unreadable reply leads to detectLocally(), whose job returns by the
 * same path. start() and cancel() raise m_generation, and callbacks carrying an older number
 * deliver nothing. A database without a path runs the jobs inline on the calling thread.
 */
#include "storybible/bookdetection.h"

#include "ai/aiclient.h"
#include "ai/aisettingsstore.h"
#include "store/backgroundconnection.h"
#include "store/database.h"
#include "store/readquery.h"
#include "storybible/characterdetection.h"

#include <QFutureWatcher>

#include <algorithm>

namespace tessaly {

namespace {

// Reading the chapters is about a fifth of the work; the rules are the rest.
constexpr int kReadingShare = 20;

// A control that reports per mille of one share of the job as percent of the whole, and stops
// when the job's future is cancelled.
template <typename T> DetectionControl shareOf(QPromise<T> &promise, int from, int to)
{
    // With from 20 and to 100, 500 per mille becomes 20 + 80 * 500 / 1000 = 60 percent. Both
    // lambdas hold the promise by reference, so the control must not outlive it.
    return {[&promise, from, to](int perMille) {
                promise.setProgressValue(from + (to - from) * perMille / 1000);
            },
            [&promise] { return promise.isCanceled(); }};
}

} // namespace

BookDetection::BookDetection(Database &db, AiClient &client, AiSettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_client(client)
    , m_settings(settings)
{}

BookDetection::~BookDetection()
{
    // The connection then waits for the job, which stops at its next step.
    m_future.cancel();
}

std::optional<QString> BookDetection::readManuscript(const Database &db, const QString &bookId,
                                                     const DetectionControl &control)
{
    ReadQuery count(db, "SELECT count(*) FROM chapters WHERE bookId = ?", {bookId});
    // At least 1, so the progress division below never divides by zero.
    const qint64 total = count.next() ? std::max<qint64>(count.integer(0), 1) : 1;
    ReadQuery chapters(db, "SELECT doc FROM chapters WHERE bookId = ? ORDER BY sortOrder, createdAt, key",
                       {bookId});
    QString text;
    bool first = true;
    // The counter also advances over discarded chapters, because the total counts them too.
    for (qint64 read = 0; chapters.next(); ++read) {
        // Every chapter is a step: a chapter costs far more than asking.
        if (control.stopped && control.stopped())
            return std::nullopt;
        const Record chapter = parseRecord(chapters.textView(0));
        if (chapter.is_discarded())
            continue;
        appendManuscriptChapter(text, chapter, first);
        first = false;
        // The third of four chapters reports 750. The cap holds the value at 1000 if the second
        // query yields more rows than the count did.
        if (control.progressed)
            control.progressed(int(std::min<qint64>(read + 1, total) * 1000 / total));
    }
    return text;
}

void BookDetection::start(const QString &bookId)
{
    cancel();
    const quint64 generation = ++m_generation;
    m_running = true;
    m_bookId = bookId;
    // Asked here and captured by value, so the job does not touch the settings store from its own
    // thread.
    const bool local = !m_settings.getAiAvailability().ready;
    const auto job = [bookId, local](Database &db, QPromise<Outcome> &promise) {
        promise.setProgressRange(0, 100);
        Outcome outcome;
        // A stopped read returns an Outcome with nothing set, which take() treats as a stop and
        // ends without a signal.
        std::optional<QString> text = readManuscript(db, bookId, shareOf(promise, 0, kReadingShare));
        if (!text)
            return outcome;
        outcome.blank = text->trimmed().isEmpty();
        if (outcome.blank)
            return outcome;
        if (local)
            outcome.result = detectEntitiesLocally(*text, shareOf(promise, kReadingShare, 100));
        else
            outcome.text = std::move(*text);
        return outcome;
    };
    // Inline, the outcome is handled before start() returns, so a signal can reach listeners
    // during the call.
    if (m_db.path().isEmpty()) {
        QPromise<Outcome> promise;
        promise.start();
        take(generation, job(m_db, promise));
        return;
    }
    // The view's connection lives on the interface thread; the detection reads on one of its own.
    if (!m_connection || m_connection->path() != m_db.path())
        m_connection =
            std::make_unique<BackgroundConnection>(m_db.path(), BackgroundConnection::Access::Read);
    watch(generation, m_connection->runWatched<Outcome>(job));
}

void BookDetection::watch(quint64 generation, QFuture<Outcome> future)
{
    m_future = future;
    // The watcher goes with this object, so a job that outlives it reports to no one.
    auto *watcher = new QFutureWatcher<Outcome>(this);
    connect(watcher, &QFutureWatcher<Outcome>::progressValueChanged, this, [this, generation](int percent) {
        if (generation == m_generation)
            Q_EMIT progressed(percent);
    });
    // A cancelled job may finish without a result, and asking for one would then be invalid, hence
    // the count check.
    connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation == m_generation && !watcher->isCanceled() && watcher->future().resultCount() > 0)
            take(generation, watcher->result());
    });
    watcher->setFuture(future);
}

void BookDetection::take(quint64 generation, const Outcome &outcome)
{
    if (outcome.blank) {
        m_running = false;
        Q_EMIT nothingToRead();
    } else if (outcome.result) {
        m_running = false;
        Q_EMIT finished(*outcome.result);
    } else if (!outcome.text.isEmpty()) {
        askAi(generation, outcome.text);
    } else {
        m_running = false; // stopped
    }
}

void BookDetection::askAi(quint64 generation, const QString &text)
{
    AiCallContext context;
    context.bookId = m_bookId;
    // Only the beginning goes to the AI, but the callback keeps the whole text so that the local
    // rules can search all of it.
    m_client.callAi(text.left(kDetectionPromptLimit), entityDetectionSystemPrompt(), context, this,
                    [this, generation, text](const AiCallOutcome &reply) {
                        if (generation != m_generation)
                            return;
                        // Stays empty both when the call fails and when the reply cannot be
                        // parsed, so one branch handles both.
                        std::optional<DetectionResult> result;
                        if (reply.ok())
                            result = parseDetectionReply(reply.result->text);
                        if (result) {
                            m_running = false;
                            Q_EMIT finished(*result);
                        } else {
                            detectLocally(generation, text);
                        }
                    });
}

void BookDetection::detectLocally(quint64 generation, QString text)
{
    const auto job = [text = std::move(text)](Database &, QPromise<Outcome> &promise) {
        promise.setProgressRange(0, 100);
        Outcome outcome;
        // The chapters are already read, so progress continues from 20 percent instead of starting
        // over.
        outcome.result = detectEntitiesLocally(text, shareOf(promise, kReadingShare, 100));
        return outcome;
    };
    if (!m_connection) {
        QPromise<Outcome> promise;
        promise.start();
        take(generation, job(m_db, promise));
        return;
    }
    watch(generation, m_connection->runWatched<Outcome>(job));
}

void BookDetection::cancel()
{
    // Cancelling the future does not reach an AI call under way; the raised number is what makes
    // its reply ignored.
    ++m_generation;
    m_future.cancel();
    m_running = false;
}

} // namespace tessaly
