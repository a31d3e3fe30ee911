#include "store/preferences.h"

#include "store/preferencestore.h"

namespace tessaly {

namespace {
const QString kModule = QStringLiteral("tessaly.module");
const QString kBook = QStringLiteral("tessaly.book");
const QString kSidebar = QStringLiteral("tessaly.sidebar");
const QString kLanguage = QStringLiteral("tessaly.language");
const QString kTheme = QStringLiteral("tessaly.theme");
const QString kLanguageCache = QStringLiteral("tessaly.i18n.language");
} // namespace

Preferences::Preferences(PreferenceStore &store)
    : m_store(store)
{}

Record Preferences::readJson(const QString &key) const
{
    const std::optional<QString> text = m_store.value(key);
    if (!text)
        return Record(Record::value_t::discarded);
    return Record::parse(toUtf8(*text), nullptr, false);
}

void Preferences::writeJson(const QString &key, const Record &value)
{
    m_store.setValue(key, fromUtf8(serializeRecord(value)));
}

std::optional<QString> Preferences::readText(const QString &key) const
{
    return m_store.value(key);
}

void Preferences::writeText(const QString &key, const QString &value)
{
    m_store.setValue(key, value);
}

void Preferences::remove(const QString &key)
{
    m_store.remove(key);
}

QString Preferences::jsonText(const QString &key, const QString &fallback) const
{
    const Record value = readJson(key);
    return value.is_string() ? fromUtf8(value.get_ref<const std::string &>()) : fallback;
}

QString Preferences::module() const
{
    return jsonText(kModule, QStringLiteral("home"));
}

void Preferences::setModule(const QString &key)
{
    writeJson(kModule, toUtf8(key));
}

std::optional<QString> Preferences::book() const
{
    const Record value = readJson(kBook);
    if (!value.is_string())
        return std::nullopt;
    return fromUtf8(value.get_ref<const std::string &>());
}

void Preferences::setBook(const std::optional<QString> &bookId)
{
    writeJson(kBook, bookId ? Record(toUtf8(*bookId)) : Record(nullptr));
}

bool Preferences::sidebarCollapsed() const
{
    const Record value = readJson(kSidebar);
    return value.is_boolean() && value.get<bool>();
}

void Preferences::setSidebarCollapsed(bool collapsed)
{
    writeJson(kSidebar, collapsed);
}

QString Preferences::language() const
{
    const QString language = jsonText(kLanguage, QStringLiteral("en"));
    static const QStringList supported{QStringLiteral("zh-TW"), QStringLiteral("zh-CN"),
                                       QStringLiteral("en")};
    return supported.contains(language) ? language : QStringLiteral("en");
}

void Preferences::setLanguage(const QString &language)
{
    writeJson(kLanguage, toUtf8(language));
}

QString Preferences::theme(bool systemPrefersDark) const
{
    const QString fallback = systemPrefersDark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString theme = jsonText(kTheme, fallback);
    return theme == QLatin1String("light") || theme == QLatin1String("dark") ? theme : fallback;
}

void Preferences::setTheme(const QString &theme)
{
    writeJson(kTheme, toUtf8(theme));
}

std::optional<QString> Preferences::cachedLanguage() const
{
    return m_store.value(kLanguageCache);
}

void Preferences::setCachedLanguage(const QString &language)
{
    m_store.setValue(kLanguageCache, language);
}

} // namespace tessaly
