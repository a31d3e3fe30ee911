#pragma once

#include "reference/referencereader.h"

namespace tessaly {

class AiSettingsStore;
class AiTransport;
class PageFetcher;
class ReferenceSummarizer;

// The reader the program uses: pages over the network, summaries through the AI providers.
class NetworkReferenceReader final : public ReferenceReader
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkReferenceReader)

public:
    NetworkReferenceReader(AiSettingsStore &settings, AiTransport &transport, QObject *parent = nullptr);

    PageFetcher &fetcher() { return *m_fetcher; }

    void fetchPage(const QString &url, FetchDone done) override;
    void summarize(const SummaryRequest &request, SummaryDone done) override;

private:
    PageFetcher *m_fetcher = nullptr;
    ReferenceSummarizer *m_summarizer = nullptr;
};

} // namespace tessaly
