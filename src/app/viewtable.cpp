/*
 * Keeps the main screen's views in one fixed table and answers lookups from it. find() scans the
 * table by key, and isEnabled(), resolveStoredKey() and label() build on its result. group() and
 * manageSection() filter the rows by the enabled flag and keep their order, so moving a row moves
 * the view in the navigation. writeSection() and alternativeTabs() are lists written by hand,
 * which do not consult the flag.
 */
#include "app/viewtable.h"

#include "app/i18n.h"

#include <algorithm>

namespace tessaly {

// Stored keys are compared with these texts, so changing one makes resolveStoredKey() answer home
// for a key stored under the old text.
const QString ViewTable::home = QStringLiteral("home");
const QString ViewTable::library = QStringLiteral("library");
const QString ViewTable::project = QStringLiteral("project");
const QString ViewTable::chapters = QStringLiteral("chapters");
const QString ViewTable::story = QStringLiteral("story");
const QString ViewTable::characters = QStringLiteral("characters");
const QString ViewTable::abilities = QStringLiteral("abilities");
const QString ViewTable::world = QStringLiteral("world");
const QString ViewTable::progress = QStringLiteral("progress");
const QString ViewTable::ideas = QStringLiteral("ideas");
const QString ViewTable::aiReference = QStringLiteral("aiReference");
const QString ViewTable::import = QStringLiteral("import");
const QString ViewTable::stats = QStringLiteral("stats");
const QString ViewTable::settings = QStringLiteral("settings");
const QString ViewTable::inspiration = QStringLiteral("inspiration");
const QString ViewTable::notes = QStringLiteral("notes");

namespace {

ViewEntry entry(const QString &key, const char *labelKey, const char *fallback, ViewGroup group,
                bool enabled = true)
{
    return {key, QString::fromLatin1(labelKey), QString::fromUtf8(fallback), group, enabled};
}

} // namespace

const std::vector<ViewEntry> &ViewTable::entries()
{
    // Built on the first call and never changed afterwards, so references and pointers into it
    // stay valid while the program runs. The rows copy the key constants above, which must be
    // initialised by then: do not call this from another file's static initialiser.
    static const std::vector<ViewEntry> table{
        entry(ViewTable::home, "nav.home", "Home", ViewGroup::Core),
        entry(ViewTable::library, "nav.library", "Library", ViewGroup::Core),
        entry(ViewTable::project, "nav.project", "Project", ViewGroup::Core),
        entry(ViewTable::chapters, "nav.chapters", "Chapters", ViewGroup::Core),
        entry(ViewTable::story, "nav.storyStructure", "Story Structure", ViewGroup::World),
        entry(ViewTable::characters, "nav.characters", "Characters", ViewGroup::World),
        entry(ViewTable::abilities, "nav.abilities", "Abilities & Items", ViewGroup::World),
        entry(ViewTable::world, "nav.worldBuilding", "World Building", ViewGroup::World),
        entry(ViewTable::progress, "nav.writingProgress", "Writing Progress", ViewGroup::Core),
        entry(ViewTable::ideas, "nav.ideas", "Ideas & Notes", ViewGroup::Tools),
        entry(ViewTable::aiReference, "nav.aiReference", "AI Reference Library", ViewGroup::Tools),
        entry(ViewTable::import, "nav.importCenter", "Import", ViewGroup::Tools),
        entry(ViewTable::stats, "nav.platformData", "Platform Data", ViewGroup::Tools),
        entry(ViewTable::settings, "nav.settings", "Settings", ViewGroup::Tools),
        entry(ViewTable::inspiration, "modules.inspiration", "Inspiration Board", ViewGroup::None, false),
        entry(ViewTable::notes, "modules.notes", "Notes", ViewGroup::None, false),
    };
    return table;
}

const ViewEntry *ViewTable::find(const QString &key)
{
    const auto &all = entries();
    const auto it = std::find_if(all.begin(), all.end(), [&](const ViewEntry &e) { return e.key == key; });
    // Null for an unknown key; a disabled view is still found.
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
        // Rows of one group need not stand together: Core gives home, library, project, chapters
        // and then progress, which comes after the World rows.
        if (view.enabled && view.group == group)
            views.push_back(view);
    }
    return views;
}

QString ViewTable::groupTitleKey(ViewGroup group)
{
    // Without a default label, compiler warnings can point out a group added later but not handled
    // here.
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
    // ViewGroup::None has no title, so it gets an empty key.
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
    // "inspiration" is in the table but disabled, so it opens home, just as an empty or unknown
    // key does.
    return isEnabled(stored) ? stored : home;
}

QStringList ViewTable::writeSection()
{
    return {home, library, project, chapters, story, characters};
}

QStringList ViewTable::manageSection()
{
    const QStringList write = writeSection();
    QStringList manage;
    for (const ViewEntry &view : entries()) {
        // The complement of the write section: of the 14 enabled views 6 are listed there, which
        // leaves 8, from abilities to settings. A newly enabled view turns up here unless it is
        // added to writeSection().
        if (view.enabled && !write.contains(view.key))
            manage.append(view.key);
    }
    return manage;
}

QStringList ViewTable::alternativeTabs()
{
    return {home, chapters, story, characters};
}

QString ViewTable::label(const QString &key)
{
    const ViewEntry *view = find(key);
    // An unknown key is returned as its own label, so the result is not blank. Disabled views get
    // their proper label.
    return view ? translate(view->labelKey, {}, view->fallbackLabel) : key;
}

} // namespace tessaly
