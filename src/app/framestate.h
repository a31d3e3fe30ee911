#pragma once

#include <QObject>
#include <QString>

namespace tessaly {

class Preferences;

// The frame's own state kept in the local preference store: the current view, the sidebar, the
// interface language and the theme. Every value is read once at start (missing or unreadable
// values give their defaults), written back at once, and stored again at every change.
class FrameState final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrameState)

public:
    FrameState(Preferences &preferences, bool systemPrefersDark, QObject *parent = nullptr);

    QString viewKey() const { return m_viewKey; }
    bool sidebarCollapsed() const { return m_sidebarCollapsed; }
    QString language() const { return m_language; }
    QString theme() const { return m_theme; }
    bool isDark() const { return m_theme == QLatin1String("dark"); }

    // An unknown or disabled key opens home.
    void setViewKey(const QString &key);
    void setSidebarCollapsed(bool collapsed);
    // Unsupported languages are ignored. Also switches the interface language.
    void setLanguage(const QString &language);
    // Anything but "dark" is the light theme.
    void setTheme(const QString &theme);
    void toggleTheme();

Q_SIGNALS:
    void viewKeyChanged(const QString &key);
    void sidebarCollapsedChanged(bool collapsed);
    void languageChanged(const QString &language);
    void themeChanged(const QString &theme);

private:
    Preferences &m_preferences;
    QString m_viewKey;
    bool m_sidebarCollapsed = false;
    QString m_language;
    QString m_theme;
};

} // namespace tessaly
