#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly {

enum class ViewGroup { None, Core, World, Tools };

// One view of the main screen: its key, the text key of its label and where the navigation lists it.
struct ViewEntry
{
    QString key;
    QString labelKey;
    QString fallbackLabel; // English, shown only when no table holds labelKey
    ViewGroup group = ViewGroup::None;
    bool enabled = true;
};

// The views of the main screen in navigation order, and the rules that pick one by key.
class ViewTable final
{
public:
    // Every view key, spelt once.
    static const QString home;
    static const QString library;
    static const QString project;
    static const QString chapters;
    static const QString story;
    static const QString characters;
    static const QString abilities;
    static const QString world;
    static const QString progress;
    static const QString ideas;
    static const QString aiReference;
    static const QString import;
    static const QString stats;
    static const QString settings;
    static const QString inspiration;
    static const QString notes;

    static const std::vector<ViewEntry> &entries();
    static const ViewEntry *find(const QString &key);
    static bool isEnabled(const QString &key);

    // The enabled views of a group, in table order.
    static std::vector<ViewEntry> group(ViewGroup group);
    static QString groupTitleKey(ViewGroup group);
    static QString groupFallbackTitle(ViewGroup group);

    // A stored key as the frame opens it: legacy keys, unknown and disabled keys give home.
    static QString resolveStoredKey(const QString &stored);

    // The alternative arrangement: its "Write" section, then "Manage" (every other enabled view).
    static QStringList writeSection();
    static QStringList manageSection();
    static QStringList alternativeTabs();

    static QString label(const QString &key);
};

} // namespace tessaly
