/*
 * Finds the Latin words in a text, passes over those that digits, capitals, addresses or the
 * accepted list exempt, and asks Hunspell about the rest. The dictionary is read on a worker
 * thread, once per file, and held by shared pointer, so copies of a checker use one Hunspell
 * object. Accepted words and remembered answers are members of their own. A const check() still
 * writes to the remembered answers, so one checker must not be used from two threads at once.
 */
#include "writing/spellchecker.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <hunspell/hunspell.hxx>

namespace tessaly {
namespace {

// A null result stands for "no dictionary": check() and suggestions() test for it before going on,
// and isKnown() relies on check() having done so.
std::shared_ptr<Hunspell> openDictionary(const QString &affixPath, const QString &dictionaryPath)
{
    // Hunspell only prints a warning for missing files and then knows no word at all.
    if (!QFileInfo(affixPath).isReadable() || !QFileInfo(dictionaryPath).isReadable())
        return nullptr;
    return std::make_shared<Hunspell>(QFile::encodeName(affixPath).constData(),
                                      QFile::encodeName(dictionaryPath).constData());
}

// An apostrophe, straight or curly, belongs to a word only between letters: "don't" is one match,
// while the quotes around 'word' stay outside it.
const QRegularExpression &wordPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("[A-Za-z\\x{00C0}-\\x{024F}]+(?:['\\x{2019}][A-Za-z\\x{00C0}-\\x{024F}]+)*"));
    return pattern;
}

const QRegularExpression &addressPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(?:[A-Za-z][A-Za-z0-9+.-]*://|www\\.)[^\\s]+|[^\\s@]+@[^\\s@]+\\.[^\\s@]+"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Spans are half-open, the end being one past the last character, which is how insideAny() reads
// them.
QList<std::pair<int, int>> addressSpans(const QString &text)
{
    QList<std::pair<int, int>> spans;
    for (auto it = addressPattern().globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        spans.append({match.capturedStart(), match.capturedEnd()});
    }
    return spans;
}

bool insideAny(const QList<std::pair<int, int>> &spans, int position)
{
    return std::any_of(spans.begin(), spans.end(), [position](const auto &span) {
        return position >= span.first && position < span.second;
    });
}

// In "mp3" the word match is "mp" and the character at its end is "3", so it is skipped. The
// bounds tests come first because at() needs a valid index.
bool touchesDigit(const QString &text, int start, int end)
{
    return (start > 0 && text.at(start - 1).isDigit()) || (end < text.size() && text.at(end).isDigit());
}

// A single capital such as "I" does not count, so it still goes to the dictionary.
bool isAllCapitals(const QString &word)
{
    return word.size() > 1 && word == word.toUpper();
}

} // namespace

SpellChecker::SpellChecker(const QString &affixPath, const QString &dictionaryPath)
    : m_dictionary(openDictionary(affixPath, dictionaryPath))
{}

QFuture<SpellChecker> SpellChecker::systemEnglish(const QString &variant)
{
    static QMutex guard;
    static QHash<QString, QFuture<SpellChecker>> loading;
    const QString name =
        variant == QLatin1String("en-GB") ? QStringLiteral("en_GB") : QStringLiteral("en_US");
    const QString folder = QStringLiteral("/usr/share/hunspell/");
    const QString file =
        QFile::exists(folder + name + QStringLiteral(".dic")) ? name : QStringLiteral("en_US");
    // Held over both the lookup and the insert, so two callers cannot start loading the same file
    // twice. The key is the file really used, so a missing British dictionary shares the American
    // load.
    const QMutexLocker locked(&guard);
    auto found = loading.find(file);
    if (found == loading.end()) {
        found = loading.insert(file, QtConcurrent::run([folder, file] {
                                   return SpellChecker(folder + file + QStringLiteral(".aff"),
                                                       folder + file + QStringLiteral(".dic"));
                               }));
    }
    return *found;
}

void SpellChecker::setAcceptedWords(const QStringList &customWords, const QStringList &ignoredWords)
{
    // The remembered answers can stay: they hold only what the dictionary said, and isKnown()
    // looks at the accepted words before them.
    m_accepted.clear();
    for (const QStringList *list : {&customWords, &ignoredWords})
        for (const QString &word : *list)
            m_accepted.insert(word.trimmed().toCaseFolded());
}

QList<TextIssue> SpellChecker::check(const QString &text) const
{
    QList<TextIssue> issues;
    if (!m_dictionary)
        return issues;
    const auto addresses = addressSpans(text);
    for (auto it = wordPattern().globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const int start = match.capturedStart();
        const int end = match.capturedEnd();
        const QString word = match.captured();
        // isKnown() comes last because it may have to ask the dictionary.
        if (touchesDigit(text, start, end) || isAllCapitals(word) || insideAny(addresses, start) ||
            isKnown(word))
            continue;
        issues.append({start, end - start, TextIssue::Kind::Spelling});
    }
    return issues;
}

QStringList SpellChecker::suggestions(const QString &word, int limit) const
{
    QStringList found;
    if (!m_dictionary)
        return found;
    const auto add = [&found, limit](const QString &suggestion) {
        if (found.size() < limit && !found.contains(suggestion))
            found.append(suggestion);
    };
    const QString lower = word.toLower();
    // True only when the first letter is the sole capital: "McDonald" fails, as "cDonald" differs
    // from "cdonald". These suggestions are added first, so they take up the limit before the
    // others.
    if (lower != word && word.mid(1) == lower.mid(1)) {
        for (const std::string &suggestion : m_dictionary->suggest(lower.toStdString())) {
            QString capital = QString::fromStdString(suggestion);
            if (!capital.isEmpty())
                capital[0] = capital.at(0).toUpper();
            add(capital);
        }
    }
    for (const std::string &suggestion : m_dictionary->suggest(word.toStdString()))
        add(QString::fromStdString(suggestion));
    return found;
}

bool SpellChecker::isKnown(const QString &word) const
{
    if (m_accepted.contains(word.toCaseFolded()))
        return true;
    const auto known = m_known.constFind(word);
    if (known != m_known.constEnd())
        return *known;
    // The dictionary is asked with a straight apostrophe, but the answer is stored under the word
    // as written, case included.
    QString plain = word;
    plain.replace(QChar(0x2019), QLatin1Char('\''));
    const bool spelt = m_dictionary->spell(plain.toStdString());
    // A full store is emptied as a whole, which bounds its memory; the words are simply asked
    // again.
    if (m_known.size() >= knownCapacity)
        m_known.clear();
    m_known.insert(word, spelt);
    return spelt;
}

} // namespace tessaly
