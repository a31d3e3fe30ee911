#pragma once

#include "import/suggestionpreparation.h"

#include <QObject>

#include <functional>

namespace tessaly {

class AiClient;
class AiSettingsStore;

// The instruction sent with the queued sources when the AI is asked for the book's entities.
QString sourceAnalysisSystemPrompt();
// {"bookTitle": …, "sources": [{sourceName, title, content}, …]} indented by two spaces.
QString sourceAnalysisPrompt(const QString &bookTitle, const QList<ImportSource> &queue);

// The suggestions an AI reply gives: the reply is the first source's extraction (rule-based when
// it yields nothing or is not pure JSON), every other source's is rule-based. None when the reply
// is an object whose lists cannot be read.
std::optional<QList<ImportSuggestion>> suggestionsFromAiReply(const ImportPreparation &input,
                                                              const QString &reply);

struct SourceAnalysis
{
    enum class Outcome { NotReady, Failed, Answered };

    Outcome outcome = Outcome::NotReady;
    // Answered: from the reply; Failed: the rule-based preparation; NotReady: none.
    QList<ImportSuggestion> suggestions;
    // The display name of the provider that answered.
    QString aiName;
};

// Asks the AI for the entities of every queued source. done runs later, only while receiver lives.
void analyzeSourcesWithAi(AiClient &client, AiSettingsStore &settings, const ImportPreparation &input,
                          QObject *receiver, std::function<void(const SourceAnalysis &)> done);

} // namespace tessaly
