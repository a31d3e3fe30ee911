/*
 * Turns one JSON resource per supported language into flat tables of dotted keys and answers text
 * lookups from them. The constructor fills the tables and later calls only read them; what changes
 * is the current language, which setLanguage moves. Each lookup ends in lookUpText, which picks
 * the text first and fills its placeholders last. Switches are stored only after start has handed
 * over a store.
 */
#include "app/i18n.h"

#include "app/languagerules.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/record.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace tessaly {

namespace {

// Recurses with the path so far as prefix, so {"quotes": {"0": {"text": "…"}}} yields the key
// "quotes.0.text". Arrays, numbers, booleans and nulls are dropped, and their keys then count as
// missing.
void flatten(const Record &node, const QString &prefix, QHash<QString, QString> &out)
{
    for (const auto &[name, value] : node.items()) {
        const QString key = prefix.isEmpty() ? fromUtf8(name) : prefix + QLatin1Char('.') + fromUtf8(name);
        if (value.is_object())
            flatten(value, key, out);
        else if (value.is_string())
            out.insert(key, fromUtf8(value.get_ref<const std::string &>()));
    }
}

// One pass, so that a value holding "{{name}}" (a chapter title, say) is never filled in turn.
// Placeholders without a value stay as they are.
QString fillPlaceholders(const QString &text, const QVariantMap &values)
{
    if (values.isEmpty())
        return text;
    // Spaces inside the braces are allowed, so "{{ count }}" and "{{count}}" both capture "count";
    // a name holding spaces or braces does not match.
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{\\s*([^{}\\s]+)\\s*\\}\\}"));
    QString filled;
    qsizetype last = 0;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text)) {
        const auto value = values.constFind(match.captured(1));
        // last stays where it was, so the unfilled placeholder is copied along with the next
        // stretch of plain text.
        if (value == values.cend())
            continue;
        filled += QStringView(text).sliced(last, match.capturedStart() - last);
        filled += value->toString();
        last = match.capturedEnd();
    }
    filled += QStringView(text).sliced(last);
    return filled;
}

} // namespace

I18n &I18n::instance()
{
    static I18n texts;
    return texts;
}

I18n::I18n()
{
    for (const QString &language : supportedLanguages())
        load(language);
}

QStringList I18n::supportedLanguages()
{
    // Each code also names a file under ":/i18n/" and is given to QLocale, so a new one needs its
    // JSON resource.
    return {QStringLiteral("zh-TW"), QStringLiteral("zh-CN"), QStringLiteral("en")};
}

void I18n::load(const QString &language)
{
    QFile file(QStringLiteral(":/i18n/%1.json").arg(language));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    const Record tree = Record::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    QHash<QString, QString> texts;
    // Anything but an object at the top leaves the table empty, and lookups in this language then
    // go on to "zh-TW" and the fallback.
    if (tree.is_object())
        flatten(tree, QString(), texts);
    m_texts.insert(language, std::move(texts));
}

void I18n::start(PreferenceStore &cache, const QStringList &systemLanguages)
{
    // Set before the call below, so that the starting language is written to the store too.
    m_cache = &cache;
    setLanguage(startLanguage(Preferences(cache).read(PreferenceKeys::cachedLanguage), systemLanguages));
}

void I18n::setLanguage(const QString &language)
{
    if (!supportedLanguages().contains(language))
        return;
    // Null before start and again once the store is destroyed; the switch then still happens but
    // is not stored.
    if (m_cache)
        Preferences(*m_cache).write(PreferenceKeys::cachedLanguage, language);
    // Numbers and dates of every widget follow the interface language, not the system's.
    QLocale::setDefault(QLocale(language));
    // This test has to follow the two steps above: m_language begins as "en", so a start in
    // English returns here, with the language already stored and the default locale set.
    if (language == m_language)
        return;
    // Changed before the signal and the event, so that whoever re-translates in response gets the
    // new texts.
    m_language = language;
    Q_EMIT languageChanged(language);
    if (QCoreApplication *application = QCoreApplication::instance()) {
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(application, &event);
    }
}

bool I18n::hasText(const QString &language, const QString &key) const
{
    return m_texts.value(language).contains(key);
}

QStringList I18n::keys(const QString &language) const
{
    QStringList keys = m_texts.value(language).keys();
    keys.sort();
    return keys;
}

QString I18n::translate(const QString &key, const QVariantMap &values, const QString &fallback) const
{
    return translateIn(m_language, key, values, fallback);
}

QString I18n::translateIn(const QString &language, const QString &key, const QVariantMap &values,
                          const QString &fallback) const
{
    return lookUpText(m_texts, language, key, values, fallback);
}

QString lookUpText(const TextTables &tables, const QString &language, const QString &key,
                   const QVariantMap &values, const QString &fallback)
{
    const QString traditional = QStringLiteral("zh-TW");
    QString text;
    // Tests for the key, not for a non-empty text: an entry holding an empty string is shown as
    // empty and does not fall through to "zh-TW".
    if (tables.value(language).contains(key))
        text = tables.value(language).value(key);
    else if (tables.value(traditional).contains(key))
        text = tables.value(traditional).value(key);
    else
        text = fallback.isEmpty() ? key : fallback;
    return fillPlaceholders(text, values);
}

QString translate(const QString &key, const QVariantMap &values, const QString &fallback)
{
    return I18n::instance().translate(key, values, fallback);
}

QString translateCount(const QString &key, qint64 count, QVariantMap values)
{
    // Replaces any "count" the caller passed. The default locale is the one setLanguage chose, so
    // 1234 reads "1,234" in English.
    values.insert(QStringLiteral("count"), QLocale().toString(count));
    const QString singular = key + QStringLiteral("One");
    const I18n &texts = I18n::instance();
    // Only the current language is asked: a "One" text found in "zh-TW" alone is not used, and the
    // plain key is looked up instead.
    const bool one = count == 1 && texts.hasText(texts.language(), singular);
    return texts.translate(one ? singular : key, values);
}

} // namespace tessaly
