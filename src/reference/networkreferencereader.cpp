/*
 * Hands page reads to a PageFetcher and summaries to a ReferenceSummarizer, both made as children
 * of the reader so that Qt deletes them with it; the done callbacks are passed on to them
 * unchanged.
 */
#include "reference/networkreferencereader.h"

#include "reference/pagefetcher.h"
#include "reference/referencesummarizer.h"

namespace tessaly {

NetworkReferenceReader::NetworkReferenceReader(AiSettingsStore &settings, AiTransport &transport,
                                               QObject *parent)
    : ReferenceReader(parent)
    , m_fetcher(new PageFetcher(this))
    , m_summarizer(new ReferenceSummarizer(settings, transport, this))
{}

void NetworkReferenceReader::fetchPage(const QString &url, FetchDone done)
{
    m_fetcher->fetch(url, std::move(done));
}

void NetworkReferenceReader::summarize(const SummaryRequest &request, SummaryDone done)
{
    m_summarizer->summarize(request, std::move(done));
}

} // namespace tessaly
