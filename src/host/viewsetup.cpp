/*
 * Connects the feature views to the services they need and names them for the main window.
 * registerViews() stores factories and aliases rather than views; a view is built when its factory
 * is called with a workspace and a parent. The helpers before it build the views that need extra
 * wiring, such as toasts, restores, sharing or banners. Factories, chips and marks hold
 * references, so the services passed in must outlive the registry and the window.
 */
#include "host/viewsetup.h"

#include "ai/aiservices.h"
#include "ai/ui/aisettingssection.h"
#include "app/appevents.h"
#include "app/bookcounts.h"
#include "app/currentbook.h"
#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/ui/featureview.h"
#include "app/ui/mainwindow.h"
#include "app/viewtable.h"
#include "app/workspace.h"
#include "cloud/ui/cloudsection.h"
#include "export/ui/backupsection.h"
#include "export/ui/projectview.h"
#include "library/ui/libraryview.h"
#include "notes/ui/ideasview.h"
#include "progress/ui/homeview.h"
#include "progress/ui/platformstatsview.h"
#include "progress/ui/progressview.h"
#include "progress/updatedaystate.h"
#include "review/ui/chaptersharing.h"
#include "settings/ui/settingsview.h"
#include "storybible/ui/abilitiesview.h"
#include "storybible/ui/charactersview.h"
#include "storybible/ui/storystructureview.h"
#include "storybible/ui/worldbuildingview.h"
#include "writing/ui/writingdeskview.h"

namespace tessaly {

namespace {

using ChipSource = FeatureView::ChipSource;

// A count of the current book for the header; none without a book. An onlyWhenAny count is an
// alert, shown only while there is something to see to.
ChipSource bookChip(const Workspace &workspace, BookCounts &counts, qint64 (BookCounts::*figure)() const,
                    const char *textKey, bool onlyWhenAny)
{
    // Evaluated anew on each call, so the chip follows the current book and count. With
    // onlyWhenAny, a count of 0 gives no chip and 3 gives one flagged as an alert; without it, 0
    // is shown as well. The figure is a pointer to a BookCounts method, which lets one function
    // serve any of its counts.
    return [&workspace, &counts, figure, textKey, onlyWhenAny]() -> std::optional<HeaderChip> {
        const qint64 count = (counts.*figure)();
        if (!workspace.currentBook.id() || (onlyWhenAny && count == 0))
            return std::nullopt;
        return HeaderChip{translateCount(QString::fromLatin1(textKey), count), onlyWhenAny};
    };
}

void relayHeaderChanges(FeatureView *view, BookCounts &counts)
{
    // A chip source is only asked, it cannot announce a change itself. Without this relay the
    // header would not learn from the counts that its chip is out of date.
    QObject::connect(&counts, &BookCounts::changed, view, &FeatureView::headerChanged);
}

FeatureView *settingsView(Workspace &workspace, AiServices &ai, QWidget *parent)
{
    auto *view = new SettingsView(workspace, parent);
    // Captures the toast center by reference and nothing local, so the copies held by the
    // connections stay valid after this function returns. Backup, AI and cloud sections share it.
    const auto toast = [&toasts = workspace.toasts](const QString &text, ToastKind kind) {
        toasts.show(text, kind);
    };
    auto *backup = new BackupSection(workspace.db, view);
    QObject::connect(backup, &BackupSection::toastRequested, view, toast);
    view->setSectionWidget(SettingsView::SectionId::Backup, backup);
    QObject::connect(view, &SettingsView::backupCommandRequested, backup, &BackupSection::runCommand);
    // A restore exchanges the data beneath every view, not just this one, so it is announced
    // through the application-wide events. The cloud section's restore below takes the same path.
    QObject::connect(backup, &BackupSection::restored, &workspace.events, &AppEvents::workspaceReplaced);
    auto *aiSection = new AiSettingsSection(ai.settings(), ai.client(), view);
    QObject::connect(aiSection, &AiSettingsSection::toastRequested, view, toast);
    view->setSectionWidget(SettingsView::SectionId::Ai, aiSection);
    auto *cloud = CloudSection::create(workspace.db, view);
    QObject::connect(cloud, &CloudSection::toastRequested, view, toast);
    QObject::connect(cloud, &CloudSection::restored, &workspace.events, &AppEvents::workspaceReplaced);
    view->setSectionWidget(SettingsView::SectionId::Cloud, cloud);
    return view;
}

FeatureView *deskView(Workspace &workspace, QWidget *parent)
{
    auto *view = new WritingDeskView(workspace, parent);
    // The desk only asks for a chapter to be shared; the review code does it here, which keeps the
    // desk view free of that dependency. The view is the connection's context, so the connection
    // ends with it.
    QObject::connect(view, &WritingDeskView::chapterShareRequested, view,
                     [&workspace](const QString &chapterId) {
                         shareChapterForReview(workspace.db, chapterId, workspace.toasts);
                     });
    return view;
}

// Home shows the update-day banner while it is due; dismissing it stores today's key.
FeatureView *homeView(Workspace &workspace, UpdateDayState &updateDays, QWidget *parent)
{
    auto *view = new HomeView(workspace, parent);
    // Rebuilds the whole list of names each time. When no platform is due the view receives an
    // empty list, which replaces the names shown before.
    const auto showDue = [view, &updateDays] {
        QStringList names;
        for (const DuePlatform &platform : updateDays.bannerPlatforms())
            names.append(platform.displayName);
        view->showDuePlatforms(names);
    };
    QObject::connect(&updateDays, &UpdateDayState::changed, view, showDue);
    // The outcome of storing the dismissal is passed on for reporting, so a failed write is not
    // silently lost. The banner is not touched here; it follows the changed signal.
    QObject::connect(view, &HomeView::updateDayDismissed, view, [&updateDays, &toasts = workspace.toasts] {
        reportStoreResult(toasts, updateDays.dismiss(), QStringLiteral("toast.error"));
    });
    // The signal covers later changes only, so the state at creation has to be shown once by hand.
    showDue();
    return view;
}

} // namespace

ViewRegistry registerViews(AiServices &ai, BookCounts &counts, UpdateDayState &updateDays)
{
    ViewRegistry views;
    // Captures only what the factory needs beyond its arguments. The reference to updateDays is
    // used when the view is built and afterwards by its connections, long after registerViews()
    // has returned.
    views.add(ViewTable::home, [&updateDays](Workspace &workspace, QWidget *parent) {
        return homeView(workspace, updateDays, parent);
    });
    views.add(ViewTable::library,
              [](Workspace &workspace, QWidget *parent) { return new LibraryView(workspace, parent); });
    views.add(ViewTable::chapters,
              [](Workspace &workspace, QWidget *parent) { return deskView(workspace, parent); });
    views.add(ViewTable::progress,
              [](Workspace &workspace, QWidget *parent) { return new ProgressView(workspace, parent); });
    views.add(ViewTable::stats,
              [](Workspace &workspace, QWidget *parent) { return new PlatformStatsView(workspace, parent); });
    views.add(ViewTable::settings,
              [&ai](Workspace &workspace, QWidget *parent) { return settingsView(workspace, ai, parent); });
    views.add(ViewTable::ideas,
              [](Workspace &workspace, QWidget *parent) { return new IdeasView(workspace, parent); });
    // An alias has no factory of its own: it stands for a request to another view together with
    // the place to open there. Notes and inspiration thus both lead to the ideas view, each on its
    // own tab.
    views.addAlias(ViewTable::notes, ViewRequest{ViewTable::ideas, IdeasView::notesTab});
    views.addAlias(ViewTable::inspiration, ViewRequest{ViewTable::ideas, IdeasView::inspirationTab});
    views.addAlias(ViewTable::aiReference,
                   ViewRequest{ViewTable::settings, SettingsView::aiReferenceSection});
    views.add(ViewTable::project,
              [](Workspace &workspace, QWidget *parent) { return new ProjectView(workspace, parent); });
    views.add(ViewTable::characters, [&ai](Workspace &workspace, QWidget *parent) {
        return new CharactersView(workspace, ai, parent);
    });
    views.add(ViewTable::abilities, [&ai](Workspace &workspace, QWidget *parent) {
        return new AbilitiesView(workspace, ai, parent);
    });
    views.add(ViewTable::world,
              [](Workspace &workspace, QWidget *parent) { return new WorldBuildingView(workspace, parent); });
    views.add(ViewTable::story, [&ai, &counts](Workspace &workspace, QWidget *parent) {
        auto *view = new StoryStructureView(workspace, ai, parent);
        // Passing true makes this an alert chip: it is absent while no foreshadowing is unresolved
        // and appears from the first one on. The relay below is needed with it, or the chip would
        // keep its old count.
        view->setChipSource(bookChip(workspace, counts, &BookCounts::unresolvedForeshadowing,
                                     "frame.chip.foreshadowing", true));
        relayHeaderChanges(view, counts);
        return view;
    });
    return views;
}

namespace {

// The entry of key carries a dot while shown() says so, asked again at every changed of source.
template <typename Source>
void markWhile(MainWindow &window, const QString &key, Source &source, void (Source::*changed)(),
               std::function<bool()> shown)
{
    // Takes over the question itself, so it can be asked after this function has returned. The
    // connection keeps its own copy of the lambda and ends with the window; the source is held by
    // reference inside shown() and must live as long as that.
    const auto mark = [&window, key, shown = std::move(shown)] { window.setNavigationMark(key, shown()); };
    QObject::connect(&source, changed, &window, mark);
    // Sets the mark for the present state, since the connection only reacts to changes from now
    // on.
    mark();
}

} // namespace

void markUpdateDays(MainWindow &window, UpdateDayState &updateDays)
{
    // The platform statistics entry carries the dot, while the banner for the same state appears
    // on the home view; both listen to the same changed signal.
    markWhile(window, ViewTable::stats, updateDays, &UpdateDayState::changed,
              [&updateDays] { return updateDays.showsDot(); });
}

void markOpenForeshadowing(MainWindow &window, BookCounts &counts)
{
    markWhile(window, ViewTable::story, counts, &BookCounts::changed,
              [&counts] { return counts.unresolvedForeshadowing() > 0; });
}

} // namespace tessaly
