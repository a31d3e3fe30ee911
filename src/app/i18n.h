#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace tessaly {

class PreferenceStore;

// Texts by language, then by dotted key.
using TextTables = QHash<QString, QHash<QString, QString>>;

// The text of a key in a language, else in "zh-TW", else the fallback, else the key itself, with
// its "{{name}}" placeholders replaced by values[name], inserted as they are.
QString lookUpText(const TextTables &tables, const QString &language, const QString &key,
                   const QVariantMap &values = {}, const QString &fallback = {});

// The keyed texts of the three interface languages and the current language.
// Lookup: current language, then "zh-TW", then the caller's default, then the key itself.
//
// Widgets re-translate when the language changes in either of two ways: connect to
// languageChanged, or handle QEvent::LanguageChange in changeEvent (the application receives
// one at every change and passes it to every widget).
class I18n final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(I18n)

public:
    static I18n &instance();

    static QStringList supportedLanguages();

    // Sets the language at start from the store's language cache, else a supported language of
    // the system's preferred ones, else "zh-TW", and caches every later switch in that store.
    void start(PreferenceStore &cache, const QStringList &systemLanguages);

    QString language() const { return m_language; }
    // Unsupported codes are ignored. Emits languageChanged when the language changes. The default
    // QLocale follows, so numbers everywhere are written as the interface language writes them.
    void setLanguage(const QString &language);

    // "{{name}}" placeholders are replaced by values[name], inserted as they are.
    QString translate(const QString &key, const QVariantMap &values = {}, const QString &fallback = {}) const;
    // The same lookup for a given language instead of the current one.
    QString translateIn(const QString &language, const QString &key, const QVariantMap &values = {},
                        const QString &fallback = {}) const;
    bool hasText(const QString &language, const QString &key) const;
    // Every key of a language, for checks that the tables agree.
    QStringList keys(const QString &language) const;

Q_SIGNALS:
    void languageChanged(const QString &language);

private:
    I18n();
    void load(const QString &language);

    QString m_language = QStringLiteral("en");
    TextTables m_texts;
    QPointer<PreferenceStore> m_cache;
};

// The text of a key in the current language: I18n::instance().translate(…).
QString translate(const QString &key, const QVariantMap &values = {}, const QString &fallback = {});

// A text that counts: "{{count}}" becomes the count with the interface language's separators,
// and a count of one takes the key's "One" variant where the language has one ("1 chapter").
QString translateCount(const QString &key, qint64 count, QVariantMap values = {});

} // namespace tessaly
