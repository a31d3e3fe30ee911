#include "app/viewtable.h"

#include "app/i18n.h"

#include <algorithm>

namespace tessaly {

const QString ViewTable::home = QStringLiteral("home");

namespace {

ViewEntry entry(const char *key, const char *labelKey, const char *fallback, ViewGroup group,
                bool enabled = true)
{
    return {QString::fromLatin1(key), QString::fromLatin1(labelKey), QString::fromUtf8(fallback), group,
            enabled};
}

} // namespace

const std::vector<ViewEntry> &ViewTable::entries()
{
    static const std::vector<ViewEntry> table{
        entry("home", "nav.home", "Home", ViewGroup::Core),
        entry("library", "nav.library", "Library", ViewGroup::Core),
        entry("project", "nav.project", "Project", ViewGroup::Core),
        entry("chapters", "nav.chapters", "Chapters", ViewGroup::Core),
        entry("story", "nav.storyStructure", "Story Structure", ViewGroup::World),
        entry("characters", "nav.characters", "Characters", ViewGroup::World),
        entry("abilities", "nav.abilities", "Abilities & Items", ViewGroup::World),
        entry("world", "nav.worldBuilding", "World Building", ViewGroup::World),
        entry("progress", "nav.writingProgress", "Writing Progress", ViewGroup::Core),
        entry("ideas", "nav.ideas", "Ideas & Notes", ViewGroup::Tools),
        entry("aiReference", "nav.aiReference", "AI Reference Library", ViewGroup::Tools),
        entry("import", "nav.importCenter", "Import", ViewGroup::Tools),
        entry("stats", "nav.platformData", "Platform Data", ViewGroup::Tools),
        entry("settings", "nav.settings", "Settings", ViewGroup::Tools),
        entry("inspiration", "modules.inspiration", "Inspiration Board", ViewGroup::None, false),
        entry("notes", "modules.notes", "Notes", ViewGroup::None, false),
    };
    return table;
}

const ViewEntry *ViewTable::find(const QString &key)
{
    const auto &all = entries();
    const auto it = std::find_if(all.begin(), all.end(), [&](const ViewEntry &e) { return e.key == key; });
    return it == all.end() ? nullptr : &*it;
}

bool ViewTable::isEnabled(const QString &key)
{
    const ViewEntry *view = find(key);
    return view && view->enabled;
}

std::vector<ViewEntry> ViewTable::group(ViewGroup group)
{
    std::vector<ViewEntry> views;
    for (const ViewEntry &view : entries()) {
        if (view.enabled && view.group == group)
            views.push_back(view);
    }
    return views;
}

QString ViewTable::groupTitleKey(ViewGroup group)
{
    switch (group) {
    case ViewGroup::Core:
        return QStringLiteral("sidebar.section.core");
    case ViewGroup::World:
        return QStringLiteral("sidebar.section.world");
    case ViewGroup::Tools:
        return QStringLiteral("sidebar.section.tools");
    case ViewGroup::None:
        break;
    }
    return {};
}

QString ViewTable::groupFallbackTitle(ViewGroup group)
{
    switch (group) {
    case ViewGroup::Core:
        return QStringLiteral("Core");
    case ViewGroup::World:
        return QStringLiteral("World");
    case ViewGroup::Tools:
        return QStringLiteral("Tools");
    case ViewGroup::None:
        break;
    }
    return {};
}

QString ViewTable::resolveStoredKey(const QString &stored)
{
    return isEnabled(stored) ? stored : home;
}

QStringList ViewTable::writeSection()
{
    return {QStringLiteral("home"),     QStringLiteral("library"), QStringLiteral("project"),
            QStringLiteral("chapters"), QStringLiteral("story"),   QStringLiteral("characters")};
}

QStringList ViewTable::manageSection()
{
    const QStringList write = writeSection();
    QStringList manage;
    for (const ViewEntry &view : entries()) {
        if (view.enabled && !write.contains(view.key))
            manage.append(view.key);
    }
    return manage;
}

QStringList ViewTable::alternativeTabs()
{
    return {QStringLiteral("home"), QStringLiteral("chapters"), QStringLiteral("story"),
            QStringLiteral("characters")};
}

QString ViewTable::label(const QString &key)
{
    const ViewEntry *view = find(key);
    return view ? translate(view->labelKey, {}, view->fallbackLabel) : key;
}

} // namespace tessaly
