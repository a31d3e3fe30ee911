#include "host/viewsetup.h"

#include "ai/aiservices.h"
#include "ai/ui/aisettingssection.h"
#include "app/appevents.h"
#include "app/bookcounts.h"
#include "app/currentbook.h"
#include "app/i18n.h"
#include "app/toastcenter.h"
#include "app/ui/mainwindow.h"
#include "app/ui/placeholderview.h"
#include "app/viewtable.h"
#include "app/workspace.h"
#include "cloud/ui/cloudsection.h"
#include "export/ui/backupsection.h"
#include "library/ui/libraryview.h"
#include "notes/ui/ideasview.h"
#include "progress/ui/platformstatsview.h"
#include "progress/ui/progressview.h"
#include "progress/updatedaystate.h"
#include "review/ui/chaptersharing.h"
#include "settings/ui/settingsview.h"
#include "storybible/ui/charactersview.h"
#include "writing/ui/writingdeskview.h"

namespace tessaly {

namespace {

using ChipSource = PlaceholderView::ChipSource;

// A count of the current book for the header; none without a book. An onlyWhenAny count is an
// alert, shown only while there is something to see to.
ChipSource bookChip(const Workspace &workspace, BookCounts &counts, qint64 (BookCounts::*figure)() const,
                    const char *textKey, bool onlyWhenAny)
{
    return [&workspace, &counts, figure, textKey, onlyWhenAny]() -> std::optional<HeaderChip> {
        const qint64 count = (counts.*figure)();
        if (!workspace.currentBook.id() || (onlyWhenAny && count == 0))
            return std::nullopt;
        return HeaderChip{translateCount(QString::fromLatin1(textKey), count), onlyWhenAny};
    };
}

void relayHeaderChanges(FeatureView *view, BookCounts &counts)
{
    QObject::connect(&counts, &BookCounts::changed, view, &FeatureView::headerChanged);
}

FeatureView *settingsView(Workspace &workspace, AiServices &ai, QWidget *parent)
{
    auto *view = new SettingsView(workspace, parent);
    const auto toast = [&toasts = workspace.toasts](const QString &text, ToastKind kind) {
        toasts.show(text, kind);
    };
    auto *backup = new BackupSection(workspace.db, view);
    QObject::connect(backup, &BackupSection::toastRequested, view, toast);
    view->setSectionWidget(SettingsView::SectionId::Backup, backup);
    QObject::connect(view, &SettingsView::backupCommandRequested, backup, &BackupSection::runCommand);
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
    QObject::connect(view, &WritingDeskView::chapterShareRequested, view,
                     [&workspace](const QString &chapterId) {
                         shareChapterForReview(workspace.db, chapterId, workspace.toasts);
                     });
    return view;
}

// A placeholder whose header shows a count of the current book.
void addCountingPlaceholder(ViewRegistry &views, const QString &key, BookCounts &counts,
                            qint64 (BookCounts::*figure)() const, const char *textKey, bool onlyWhenAny)
{
    views.add(key, [=, &counts](Workspace &workspace, QWidget *parent) {
        auto *view = new PlaceholderView(key, parent);
        view->setChipSource(bookChip(workspace, counts, figure, textKey, onlyWhenAny));
        relayHeaderChanges(view, counts);
        return view;
    });
}

} // namespace

ViewRegistry registerViews(AiServices &ai, BookCounts &counts, UpdateDayState &updateDays)
{
    ViewRegistry views;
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
    views.addAlias(ViewTable::notes, ViewRequest{ViewTable::ideas, IdeasView::notesTab});
    views.addAlias(ViewTable::inspiration, ViewRequest{ViewTable::ideas, IdeasView::inspirationTab});
    views.addAlias(ViewTable::aiReference,
                   ViewRequest{ViewTable::settings, SettingsView::aiReferenceSection});
    views.add(ViewTable::characters, [&ai](Workspace &workspace, QWidget *parent) {
        return new CharactersView(workspace, ai, parent);
    });
    addCountingPlaceholder(views, ViewTable::story, counts, &BookCounts::unresolvedForeshadowing,
                           "frame.chip.foreshadowing", true);
    static_cast<void>(updateDays); // for the views of the banner
    return views;
}

void markUpdateDays(MainWindow &window, UpdateDayState &updateDays)
{
    const auto mark = [&window, &updateDays] {
        window.setNavigationMark(ViewTable::stats, updateDays.showsDot());
    };
    QObject::connect(&updateDays, &UpdateDayState::changed, &window, mark);
    mark();
}

} // namespace tessaly
