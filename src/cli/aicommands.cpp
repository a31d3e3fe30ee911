/*
 * Runs the AI checks from the command line: it looks up the check by kind, has it build a request
 * from the workspace, and then either prints the two prompts or sends them to the configured
 * provider. ai() does the part both verbs share and hands the finished request to runAi(), which
 * makes the call, stores the answer and prints the stored report. The provider's key and its
 * answer both arrive asynchronously, so each is awaited in a local event loop, which needs an
 * application object to exist.
 */
#include "cli/commandline.h"

#include "ai/aicallresult.h"
#include "ai/aicheck.h"
#include "ai/aiclient.h"
#include "ai/aiprovider.h"
#include "ai/aiservices.h"
#include "ai/aisettingsstore.h"
#include "app/credentialstore.h"
#include "app/i18n.h"
#include "app/languagerules.h"
#include "store/database.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "storybible/abilityconsistency.h"
#include "storybible/structurechecks.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>

#include <vector>

namespace tessaly {

namespace {

// The checks the companion runs, by kind: the same definitions the views run.
const AiCheck *findCheck(const QString &kind)
{
    // A check that is not in this list is unknown to ai prompt and ai run alike. The kind is
    // compared exactly, case included.
    static const std::vector<const AiCheck *> checks{
        &AbilityConsistency::check(), &StructureChecks::plotContradiction(),
        &StructureChecks::characterConsistency(), &StructureChecks::mindMap()};
    for (const AiCheck *check : checks)
        if (check->kind == kind)
            return check;
    return nullptr;
}

QByteArray jsonText(const Record &record)
{
    // Text outside ASCII stays readable instead of being escaped, and bytes that are not valid
    // UTF-8 are replaced, where the default handler would throw.
    return QByteArray::fromStdString(record.dump(2, ' ', false, Record::error_handler_t::replace)) + '\n';
}

// Keys come from the system store asynchronously: wait (a few seconds at most) until the selected
// provider's key has arrived, or the store has answered without it.
void waitForKey(AiServices &ai)
{
    const AiSettings settings = ai.settings().loadAiSettings();
    const AiProvider *provider = findAiProvider(settings.selectedProvider);
    if (!provider || !provider->requiresKey || !settings.config(provider->id).trimmedKey().isEmpty())
        return;
    // Whichever comes first ends the wait, the store's signal or 5000 ms. A timeout is not
    // reported here: the call then goes ahead with whatever key there is.
    QEventLoop loop;
    QObject::connect(&ai.credentials(), &CredentialStore::changed, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int CommandLine::ai(const QCommandLineParser &parser, const QStringList &words)
{
    const QString &kind = words.at(2);
    const AiCheck *check = findCheck(kind);
    if (!check)
        return fail(QStringLiteral("no AI check of the kind %1").arg(kind), Usage);
    PreferenceStore preferenceStore;
    Preferences preferences(preferenceStore);
    QString language = parser.value(QStringLiteral("language"));
    // --language wins; without it the cached preference and the system's languages decide. The
    // result is checked below in either case.
    if (language.isEmpty())
        language =
            startLanguage(preferences.read(PreferenceKeys::cachedLanguage), QLocale::system().uiLanguages());
    if (!I18n::supportedLanguages().contains(language))
        return fail(QStringLiteral("--language needs en, zh-TW or zh-CN, not %1").arg(language), Usage);
    Database db;
    if (!openDatabase(databasePath(parser), db))
        return Failure;
    AiCheckSubject subject{words.at(3)};
    // Both options fill the same field and character is read last, so with --target A --character
    // B the check is about B.
    for (const char *option : {"target", "character"})
        if (parser.isSet(QLatin1String(option)))
            subject.targetId = parser.value(QLatin1String(option));
    const std::optional<AiCheckRequest> request = check->request(db, subject, language);
    if (!request && subject.targetId)
        return fail(QStringLiteral("no book with the id %1 and a record %2 of it")
                        .arg(subject.bookId, *subject.targetId));
    if (!request)
        return fail(QStringLiteral("no book with the id %1").arg(subject.bookId));
    // Printing the prompts ends here, before any provider, key or network is involved.
    if (words.at(1) == QLatin1String("prompt")) {
        Record printed = Record::object();
        printed["system"] = toUtf8(request->systemPrompt);
        printed["prompt"] = toUtf8(request->prompt);
        return writeStandardOutput(jsonText(printed));
    }
    return runAi(db, preferences, *check, subject, *request);
}

int CommandLine::runAi(Database &db, const Preferences &preferences, const AiCheck &check,
                       const AiCheckSubject &subject, const AiCheckRequest &request)
{
    AiServices ai(db, preferences);
    waitForKey(ai);
    // Filled by the callback, which then ends the loop, so the outcome is read only after exec()
    // has returned.
    std::optional<AiCallOutcome> outcome;
    QEventLoop loop;
    ai.client().callAi(request.prompt, request.systemPrompt, {}, &loop, [&](const AiCallOutcome &answer) {
        outcome = answer;
        loop.quit();
    });
    loop.exec();
    if (!outcome->ok())
        return fail(QStringLiteral("the AI check failed: %1").arg(outcome->error));
    const AiCheckStored stored = storeAiCheckAnswer(db, check, subject, *outcome->result);
    if (!stored.result.ok())
        return fail(QStringLiteral("the answer could not be stored: %1").arg(stored.result.detail));
    return writeStandardOutput(jsonText(stored.report));
}

} // namespace tessaly
