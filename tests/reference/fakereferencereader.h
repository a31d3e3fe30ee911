/*
 * Stands in for a ReferenceReader and leaves the moment of each answer to the test. Requests queue
 * their callbacks, and the answer methods call them oldest first, so a request must be waiting.
 */
#pragma once

#include "reference/referencereader.h"

#include <QStringList>

#include <vector>

namespace tessaly::test {

// A reader that keeps its requests until the test answers them.
class FakeReferenceReader final : public ReferenceReader
{
public:
    void fetchPage(const QString &url, FetchDone done) override
    {
        fetched.append(url);
        fetches.push_back(std::move(done));
    }
    void summarize(const SummaryRequest &request, SummaryDone done) override
    {
        summaries.push_back(request);
        summaryAnswers.push_back(std::move(done));
    }
    void answerFetch(const ReferenceRead &read)
    {
        // Taken out of the queue before it runs, so a callback that starts another fetch can
        // append without disturbing this one.
        auto done = std::move(fetches.front());
        fetches.erase(fetches.begin());
        done(read);
    }
    void answerSummary(const SummaryResult &result)
    {
        auto done = std::move(summaryAnswers.front());
        summaryAnswers.erase(summaryAnswers.begin());
        done(result);
    }

    QStringList fetched;
    std::vector<FetchDone> fetches;
    std::vector<SummaryRequest> summaries;
    std::vector<SummaryDone> summaryAnswers;
};

} // namespace tessaly::test
