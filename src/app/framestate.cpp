/*
 * Keeps the frame's settings in members and mirrors them to the preferences. The setters share one
 * order: normalise or refuse the value, store it, then signal only if the member changed. Language
 * is the exception in its flow, since it is also held by I18n and a switch may start on either
 * side.
 */
#include "app/framestate.h"

#include "app/i18n.h"
#include "app/viewtable.h"
#include "store/preferences.h"

namespace tessaly {

FrameState::FrameState(Preferences &preferences, bool systemPrefersDark, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_viewKey(ViewTable::resolveStoredKey(preferences.read(PreferenceKeys::module)))
    , m_sidebarCollapsed(preferences.read(PreferenceKeys::sidebarCollapsed))
    , m_language(preferences.read(PreferenceKeys::language))
    , m_theme(preferences.theme(systemPrefersDark))
{
    // Written back at once, so every key holds readable JSON after the first start.
    m_preferences.write(PreferenceKeys::module, m_viewKey);
    // The book id has no member here; it is read and rewritten only to give its key a stored value
    // too.
    m_preferences.write(PreferenceKeys::book, m_preferences.read(PreferenceKeys::book));
    m_preferences.write(PreferenceKeys::sidebarCollapsed, m_sidebarCollapsed);
    m_preferences.write(PreferenceKeys::language, m_language);
    m_preferences.write(PreferenceKeys::theme, m_theme);
    // Comes before the connect below, so the start language does not run through setLanguage.
    I18n::instance().setLanguage(m_language);
    // The tour switches the texts directly; the frame follows whoever switched them.
    connect(&I18n::instance(), &I18n::languageChanged, this, &FrameState::setLanguage);
}

void FrameState::setViewKey(const QString &key)
{
    const QString resolved = ViewTable::resolveStoredKey(key);
    // Written before the comparison, so choosing the view already shown still stores its resolved
    // key.
    m_preferences.write(PreferenceKeys::module, resolved);
    if (resolved == m_viewKey)
        return;
    m_viewKey = resolved;
    Q_EMIT viewKeyChanged(m_viewKey);
}

void FrameState::setSidebarCollapsed(bool collapsed)
{
    m_preferences.write(PreferenceKeys::sidebarCollapsed, collapsed);
    if (collapsed == m_sidebarCollapsed)
        return;
    m_sidebarCollapsed = collapsed;
    Q_EMIT sidebarCollapsedChanged(collapsed);
}

void FrameState::setLanguage(const QString &language)
{
    if (!I18n::supportedLanguages().contains(language))
        return;
    m_preferences.write(PreferenceKeys::language, language);
    const bool changed = language != m_language;
    m_language = language; // before the texts switch, so their listeners read the new value
    // When the texts switch, I18n signals back into this function. The nested call finds both
    // languages already equal and emits nothing, which ends the loop; the outer call then sends
    // the one signal. If the switch began in I18n, this line changes no texts and the signal still
    // follows.
    I18n::instance().setLanguage(language);
    if (changed)
        Q_EMIT languageChanged(language);
}

void FrameState::setTheme(const QString &theme)
{
    const QString value = theme == QLatin1String("dark") ? theme : QStringLiteral("light");
    m_preferences.write(PreferenceKeys::theme, value);
    if (value == m_theme)
        return;
    m_theme = value;
    Q_EMIT themeChanged(value);
}

void FrameState::toggleTheme()
{
    setTheme(isDark() ? QStringLiteral("light") : QStringLiteral("dark"));
}

} // namespace tessaly
