#pragma once

#include <QHash>
#include <QWidget>

class QScrollArea;
class QVariantAnimation;

namespace tessaly {

class DictionaryPanel;
class GuidancePanel;
class PageHeader;
class SettingsSection;
class SpellcheckPanel;
class StoragePanel;
struct Workspace;

// The settings view: guidance, storage, backup, cloud backup, AI, AI references and spellcheck,
// one section under the other in a scrollable page. Every change is stored at once.
class SettingsView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsView)

public:
    enum class SectionId { Guidance, Storage, Backup, Cloud, Ai, AiReference, Spellcheck, Dictionary };

    explicit SettingsView(Workspace &workspace, QWidget *parent = nullptr);

    // Reloads what the view shows and goes to the initial section: "general" (the top) or
    // "aiReference" (scrolled there smoothly shortly after opening).
    void open(const QString &initialSection = QStringLiteral("general"));

    // Hands a section's content to its owner: replaces the placeholder (takes ownership).
    void setSectionWidget(SectionId id, QWidget *widget);
    SettingsSection *section(SectionId id) const { return m_sections.value(id); }
    QScrollArea *scrollArea() const { return m_scroll; }

    static constexpr int aiReferenceScrollDelayMs = 60;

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
    QVariantAnimation *m_scrollAnimation = nullptr;
};

} // namespace tessaly
