#include "app/i18n.h"

#include "store/record.h"

#include <QFile>

namespace tessaly {

namespace {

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
    if (tree.is_object())
        flatten(tree, QString(), texts);
    m_texts.insert(language, std::move(texts));
}

void I18n::setLanguage(const QString &language)
{
    if (!supportedLanguages().contains(language) || language == m_language)
        return;
    m_language = language;
    Q_EMIT languageChanged(language);
}

bool I18n::hasText(const QString &language, const QString &key) const
{
    return m_texts.value(language).contains(key);
}

QString I18n::translate(const QString &key, const QVariantMap &values, const QString &fallback) const
{
    QString text;
    if (hasText(m_language, key))
        text = m_texts.value(m_language).value(key);
    else if (hasText(QStringLiteral("zh-TW"), key))
        text = m_texts.value(QStringLiteral("zh-TW")).value(key);
    else
        text = fallback.isEmpty() ? key : fallback;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        text.replace(QStringLiteral("{{") + it.key() + QStringLiteral("}}"), it.value().toString());
    return text;
}

QString translate(const QString &key, const QVariantMap &values, const QString &fallback)
{
    return I18n::instance().translate(key, values, fallback);
}

} // namespace tessaly
