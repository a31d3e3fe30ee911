/*
 * Drives a real main window over the demo workspace to check how its views react when stored data
 * changes. One case notes the run counts of the live queries under hidden views, types into the
 * desk, saves, and expects those counts unchanged. The other swaps the whole workspace for a
 * backup and expects the settings on screen to follow. In both, the services are built before the
 * window that is given them, so they outlive it.
 */
#include "deskdemofixture.h"

#include "ai/aiendpoints.h"
#include "ai/aiprovider.h"
#include "ai/aiservices.h"
#include "ai/aisettingsstore.h"
#include "ai/ui/aisettingssection.h"
#include "app/applicationcontext.h"
#include "app/bookcounts.h"
#include "app/memorycredentialstore.h"
#include "app/ui/featureview.h"
#include "app/ui/mainwindow.h"
#include "app/viewtable.h"
#include "export/backupdocument.h"
#include "export/ui/backupsection.h"
#include "host/viewsetup.h"
#include "progress/updatedaystate.h"
#include "store/livequery.h"
#include "store/tablenames.h"
#include "writing/ui/chaptereditor.h"
#include "writing/ui/richtextedit.h"

#include <QComboBox>
#include <QFile>
#include <QTest>

#include <utility>
#include <vector>

namespace tessaly::test {
namespace {

using HiddenViewsTest = DeskDemoTest;

// With every registered view built, an automatic save of the desk re-runs none of the reads of
// the views that are hidden: they wait until they are shown again.
TEST_F(HiddenViewsTest, AnAutomaticSaveRerunsNoHiddenViewsReads)
{
    AiServices ai(m_db, std::make_unique<MemoryCredentialStore>(), AiEndpoints{});
    BookCounts counts(m_db, m_currentBook);
    UpdateDayState updateDays(m_db);
    const WindowConfiguration configuration{QStringLiteral("main"), QStringLiteral("Tessaly"),
                                            QSize(1200, 800), QSize(1200, 800)};
    MainWindow window(configuration, *m_workspace, registerViews(ai, counts, updateDays));
    window.show();
    // Opening each enabled entry in turn gets its view built; going back to the chapters
    // afterwards leaves the desk showing and the others hidden.
    for (const ViewEntry &entry : ViewTable::entries())
        if (entry.enabled)
            window.openView(ViewRequest{entry.key, {}});
    window.openView(ViewRequest{ViewTable::chapters, {}});
    QCoreApplication::processEvents();

    auto *desk = window.findChild<WritingDeskView *>();
    ASSERT_TRUE(desk && desk->isVisible());
    // Each query is paired with its run count before the edit, so reads made while the views were
    // being built do not count against the save.
    std::vector<std::pair<LiveQuery *, int>> hidden;
    for (FeatureView *view : window.findChildren<FeatureView *>())
        if (!view->isVisible())
            for (LiveQuery *query : view->findChildren<LiveQuery *>())
                hidden.emplace_back(query, query->runCount());
    // Without this floor the loop at the end would pass on an empty list and prove nothing.
    ASSERT_GE(hidden.size(), 2u) << "the library and the settings read through live queries";

    RichTextEdit *edit = desk->editor()->textEdit();
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral(" Rain again."));
    // Forces the save now instead of waiting for the automatic one to fall due.
    ASSERT_TRUE(desk->flushPendingSave());
    // The second pass picks up events that were posted while the first was being handled, so a
    // late re-read would still be counted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const std::optional<Record> saved = m_db.get(Tables::chapters, *desk->selectedChapterId());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(textField(*saved, "content").contains(QStringLiteral("Rain again.")));

    for (const auto &[query, runs] : hidden)
        EXPECT_EQ(query->runCount(), runs) << "a hidden view re-read after the desk's save";
}

// Sections that read once (the AI section's provider choice) show the restored workspace after a
// restore, not the one it replaced.
TEST_F(HiddenViewsTest, ARestoreShowsTheRestoredWorkspaceInEveryView)
{
    AiServices ai(m_db, std::make_unique<MemoryCredentialStore>(), AiEndpoints{});
    BookCounts counts(m_db, m_currentBook);
    UpdateDayState updateDays(m_db);
    // The backup is written before the provider is chosen, so restoring it must undo that choice.
    // The inner block closes the file, which flushes it, before anything reads it back.
    const QString backup = pathInTemp(QStringLiteral("before-ai.json"));
    {
        QFile file(backup);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(buildBackupDocument(m_db));
    }
    AiSettings settings = ai.settings().loadAiSettings();
    settings.selectedProvider = QStringLiteral("claude");
    ASSERT_TRUE(ai.settings().saveAiSettings(settings).ok());

    const WindowConfiguration configuration{QStringLiteral("main"), QStringLiteral("Tessaly"),
                                            QSize(1200, 800), QSize(1200, 800)};
    MainWindow window(configuration, *m_workspace, registerViews(ai, counts, updateDays));
    window.show();
    window.openView(ViewRequest{ViewTable::settings, {}});
    // Looks the section up on each call, so no pointer is held across the restore. It reads the
    // item's data rather than its label, and gives an empty string when there is no section.
    const auto providerShown = [&window] {
        const auto *section = window.findChild<AiSettingsSection *>();
        return section ? section->findChild<QComboBox *>()->currentData().toString() : QString();
    };
    // Proves the choice was on screen first; otherwise the wait below could succeed without the
    // restore changing anything.
    ASSERT_EQ(providerShown(), QStringLiteral("claude"));

    window.findChild<BackupSection *>()->restoreFrom(backup);
    EXPECT_TRUE(QTest::qWaitFor([&] { return providerShown() == kAiNone; }));
    EXPECT_EQ(window.currentViewKey(), ViewTable::settings);
}

} // namespace
} // namespace tessaly::test
