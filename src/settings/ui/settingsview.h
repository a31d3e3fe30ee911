#pragma once

#include "app/ui/featureview.h"

#include <QHash>

class QScrollArea;
class QVariantAnimation;

namespace tessaly {

class DictionaryPanel;
class PublishingPanel;
class GuidancePanel;
class ManuscriptDisplayPanel;
class LiveQuery;
class PageHeader;
class SettingsSection;
class SpellcheckPanel;
class StoragePanel;
struct Workspace;

// The settings view: guidance, storage, backup, cloud backup, AI, AI references and spellcheck,
// one section under the other in a scrollable page. Every change is stored at once.
class SettingsView final : public FeatureView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsView)

public:
    enum class SectionId {
        Guidance,
        Writing,
        Publishing,
        Storage,
        Backup,
        Cloud,
        Ai,
        AiReference,
        Spellcheck,
        Dictionary
    };

    explicit SettingsView(Workspace &workspace, QWidget *parent = nullptr);

    // The section the AI reference library's view key opens.
    static const QString aiReferenceSection;

    // Reloads what the view shows and goes to the section the request names: none (the top) or
    // aiReferenceSection (scrolled there smoothly shortly after opening), on every visit. The
    // File menu's backup commands (ViewRequest::exportBackup, …) show the backup section and ask
    // its owner to run the command once the view is shown.
    void enter(const ViewRequest &request) override;

    // Hands a section's content to its owner: replaces the placeholder (takes ownership).
    void setSectionWidget(SectionId id, QWidget *widget);
    SettingsSection *section(SectionId id) const { return m_sections.value(id); }
    QScrollArea *scrollArea() const { return m_scroll; }

    static constexpr int aiReferenceScrollDelayMs = 60;

Q_SIGNALS:
    void backupCommandRequested(const QString &command);

private:
    void retranslate();
    void addSection(SectionId id, const QString &name, bool placeholder);
    void scrollToSection(SectionId id);
    void reloadSettings();

    Workspace &m_workspace;
    QScrollArea *m_scroll = nullptr;
    PageHeader *m_header = nullptr;
    QWidget *m_page = nullptr;
    QHash<SectionId, SettingsSection *> m_sections;
    GuidancePanel *m_guidance = nullptr;
    StoragePanel *m_storage = nullptr;
    SpellcheckPanel *m_spellcheck = nullptr;
    DictionaryPanel *m_dictionary = nullptr;
    PublishingPanel *m_publishing = nullptr;
    ManuscriptDisplayPanel *m_manuscript = nullptr;
    QVariantAnimation *m_scrollAnimation = nullptr;
    LiveQuery *m_settingsQuery = nullptr;
};

} // namespace tessaly
