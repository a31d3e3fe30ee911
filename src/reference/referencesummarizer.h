#pragma once

#include "ai/aicallresult.h"
#include "reference/referencereader.h"

#include <QObject>

namespace tessaly {

class AiSettingsStore;
class AiTransport;
struct AiSettings;

// Summarises a read source with an AI provider. The provider is the chosen one; with AI switched
// off, Ollama when its last connection test succeeded, else the first of Claude, OpenAI,
// DeepSeek and Grok with a key, else Ollama: summarising works while the other features are off.
// No reference notes are added to the request, and the key goes to that provider only.
class ReferenceSummarizer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReferenceSummarizer)

public:
    ReferenceSummarizer(AiSettingsStore &settings, AiTransport &transport, QObject *parent = nullptr);

    // done runs later, never inside this call, and not once the summarizer is gone.
    void summarize(const SummaryRequest &request, ReferenceReader::SummaryDone done);

    static QString providerFor(const AiSettings &settings);
    static QString systemPrompt(const QString &targetLanguage);
    static QString prompt(const SummaryRequest &request);
    // A reply as a summary: its JSON object (whole, else from the first "{" to the last "}")
    // with a non-empty "summary"; anything else fails with "ai_failed".
    static SummaryResult resultOf(const AiCallOutcome &outcome);

private:
    AiSettingsStore &m_settings;
    AiTransport &m_transport;
};

} // namespace tessaly
