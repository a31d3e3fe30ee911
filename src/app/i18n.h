#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace tessaly {

// The keyed texts of the three interface languages and the current language.
// Lookup: current language, then "zh-TW", then the caller's default, then the key itself.
class I18n final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(I18n)

public:
    static I18n &instance();

    static QStringList supportedLanguages();

    QString language() const { return m_language; }
    // Unsupported codes are ignored. Emits languageChanged when the language changes.
    void setLanguage(const QString &language);

    // "{{name}}" placeholders are replaced by values[name], inserted as they are.
    QString translate(const QString &key, const QVariantMap &values = {}, const QString &fallback = {}) const;
    bool hasText(const QString &language, const QString &key) const;

Q_SIGNALS:
    void languageChanged(const QString &language);

private:
    I18n();
    void load(const QString &language);

    QString m_language = QStringLiteral("en");
    QHash<QString, QHash<QString, QString>> m_texts;
};

// The text of a key in the current language: I18n::instance().translate(…).
QString translate(const QString &key, const QVariantMap &values = {}, const QString &fallback = {});

} // namespace tessaly
