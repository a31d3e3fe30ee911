/*
 * Asks an AI service for the characters, places, chapters and items in the import queue and turns
 * its JSON reply into suggestions. analyzeSourcesWithAi sends one request for the whole queue and
 * hands the reply to suggestionsFromAiReply. If the call fails or the reply has unusable lists,
 * the result is marked as failed and carries the suggestions of prepareSuggestions instead.
 */
#include "import/sourceanalysis.h"

#include "ai/aiclient.h"
#include "ai/aiprovider.h"
#include "ai/aisettingsstore.h"

namespace tessaly {

QString sourceAnalysisSystemPrompt()
{
    // The four list names and their fields are the contract for the reply: renaming one here needs
    // the same change where extractions are read.
    return QStringLiteral(
        "你是一個專業的中文小說分析師。請仔細分析以下小說內容，找出所有人物、地點、章節和重要物品。"
        "即使是次要角色（例如：媽媽、爸爸、師父、掌門、店小二）也要列出來。用 JSON "
        "格式回答，不要遺漏任何角色。"
        "回傳格式：{ \"characters\": [{ \"name\": \"角色名稱\", \"role\": "
        "\"protagonist/antagonist/supporting/minor\", "
        "\"mentions\": 1, \"description\": \"簡短描述\", \"aliases\": [\"別名\"] }], \"locations\": [{ "
        "\"name\": "
        "\"地點名稱\", \"type\": \"city/building/region/other\", \"description\": \"簡短描述\" }], "
        "\"chapters\": [{ "
        "\"title\": \"章節標題\", \"summary\": \"簡短摘要\" }], \"items\": [{ \"name\": \"物品名稱\", "
        "\"type\": "
        "\"weapon/artifact/item/other\", \"owner\": \"持有者\", \"description\": \"簡短描述\" }] }");
}

QString sourceAnalysisPrompt(const QString &bookTitle, const QList<ImportSource> &queue)
{
    Record sources = Record::array();
    for (const ImportSource &source : queue)
        sources.push_back({{"sourceName", toUtf8(source.sourceName)},
                           {"title", toUtf8(source.title)},
                           {"content", toUtf8(source.content)}});
    const Record prompt{{"bookTitle", toUtf8(bookTitle)}, {"sources", std::move(sources)}};
    // The replace handler puts a substitute character where the text is not valid UTF-8; the
    // default handler would throw. Chinese text is left unescaped.
    return fromUtf8(prompt.dump(2, ' ', false, Record::error_handler_t::replace));
}

std::optional<QList<ImportSuggestion>> suggestionsFromAiReply(const ImportPreparation &input,
                                                              const QString &reply)
{
    Record extraction = parseRecord(toUtf8(reply));
    // A reply that does not parse counts as an empty extraction, not as a failure, so the sources
    // can still get rule-based suggestions below.
    if (extraction.is_discarded())
        extraction = Record::object();
    if (!extractionListsReadable(extraction))
        return std::nullopt;
    QList<ImportSuggestion> suggestions;
    for (qsizetype index = 0; index < input.queue.size(); ++index) {
        const ImportSource &source = input.queue.at(index);
        QList<ImportSuggestion> own;
        // The reply is one extraction for the whole queue, so its suggestions are all attached to
        // the first source. With three sources, the second and third go straight to the local
        // rules.
        if (index == 0)
            own = suggestionsFromExtraction(source, extraction, input.book);
        // The first source comes here too when the reply gave it nothing.
        if (own.isEmpty())
            own = suggestionsFromExtraction(source, localExtraction(source), input.book);
        suggestions += own;
    }
    return suggestions;
}

void analyzeSourcesWithAi(AiClient &client, AiSettingsStore &settings, const ImportPreparation &input,
                          QObject *receiver, std::function<void(const SourceAnalysis &)> done)
{
    // The queued call keeps done from running before this function returns, and Qt drops it if the
    // receiver is destroyed first.
    if (!settings.getAiAvailability().ready) {
        QMetaObject::invokeMethod(
            receiver, [done] { done({}); }, Qt::QueuedConnection);
        return;
    }
    AiCallContext context;
    if (!input.book.id.isEmpty())
        context.bookId = input.book.id;
    // The callback holds its own copy of input, because the caller's object may be gone when the
    // reply arrives.
    client.callAi(sourceAnalysisPrompt(input.book.title, input.queue), sourceAnalysisSystemPrompt(), context,
                  receiver, [input, done](const AiCallOutcome &outcome) {
                      std::optional<QList<ImportSuggestion>> suggestions;
                      if (outcome.ok())
                          suggestions = suggestionsFromAiReply(input, outcome.result->text);
                      // Empty after a failed call and after a reply with malformed lists; an empty
                      // list of suggestions still counts as answered.
                      if (!suggestions) {
                          done({SourceAnalysis::Outcome::Failed, prepareSuggestions(input), {}});
                          return;
                      }
                      const AiProvider *provider = findAiProvider(outcome.result->provider);
                      // A provider that is not found is shown by the identifier in the result.
                      done({SourceAnalysis::Outcome::Answered, *suggestions,
                            provider ? provider->displayName : outcome.result->provider});
                  });
}

} // namespace tessaly
