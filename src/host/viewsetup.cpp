#include "host/viewsetup.h"

#include "ai/aiservices.h"
#include "ai/ui/aisettingssection.h"
#include "app/toastcenter.h"
#include "app/ui/viewregistry.h"
#include "app/workspace.h"
#include "export/ui/backupsection.h"
#include "library/ui/libraryview.h"
#include "settings/ui/settingsview.h"
#include "writing/ui/writingdeskview.h"

namespace tessaly {

namespace {

SettingsView *settingsView(Workspace &workspace, AiServices &ai, QWidget *parent, const QString &section)
{
    auto *view = new SettingsView(workspace, parent);
    auto *backup = new BackupSection(workspace.db, view);
    QObject::connect(backup, &BackupSection::toastRequested, &workspace.toasts, &ToastCenter::showNamed);
    view->setSectionWidget(SettingsView::SectionId::Backup, backup);
    auto *aiSection = new AiSettingsSection(ai.settings(), ai.client(), view);
    QObject::connect(aiSection, &AiSettingsSection::toastRequested, &workspace.toasts,
                     &ToastCenter::showNamed);
    view->setSectionWidget(SettingsView::SectionId::Ai, aiSection);
    view->open(section);
    return view;
}

} // namespace

void registerViews(AiServices &ai)
{
    ViewRegistry::registerView(QStringLiteral("library"), [](Workspace &workspace, QWidget *parent) {
        return new LibraryView(workspace, parent);
    });
    ViewRegistry::registerView(QStringLiteral("chapters"), [](Workspace &workspace, QWidget *parent) {
        return new WritingDeskView(workspace, parent);
    });
    ViewRegistry::registerView(QStringLiteral("settings"), [&ai](Workspace &workspace, QWidget *parent) {
        return settingsView(workspace, ai, parent, QStringLiteral("general"));
    });
    ViewRegistry::registerView(QStringLiteral("aiReference"), [&ai](Workspace &workspace, QWidget *parent) {
        return settingsView(workspace, ai, parent, QStringLiteral("aiReference"));
    });
}

} // namespace tessaly
