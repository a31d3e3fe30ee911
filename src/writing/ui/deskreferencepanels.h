#pragma once

#include "writing/deskpanelcontent.h"
#include "writing/deskpanels.h"
#include "writing/quickreferences.h"

#include <QScrollArea>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace tessaly {

class CollapsibleSection;

// The desk's right column: five collapsible panels (chapter characters, foreshadowing, chapter
// notes, Quick Reference, version history) showing what they are given. A closed panel shows only
// whether it has content; its rows are built when it opens, so a book of hundreds of characters
// costs nothing while the panel stays closed.
class DeskReferencePanels final : public QScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeskReferencePanels)

public:
    DeskReferencePanels(const DeskPanels &states, QWidget *parent = nullptr);

    void showContent(const DeskPanelContent &content);
    // expandedId: the reference shown whole and outlined. The same references as shown already
    // rebuild nothing: an automatic save rarely changes them.
    void showReferences(const std::vector<QuickReferences::Ranked> &ranked, const QString &expandedId);
    // Opens Quick Reference and scrolls it into view.
    void revealReferences();
    void retranslate();

Q_SIGNALS:
    void panelToggled(tessaly::DeskPanels::Panel panel, bool open);
    void viewRequested(const QString &viewKey);
    void referenceClicked(const QString &referenceId);
    void allVersionsRequested();

private:
    // Builds the rows of a panel shown by showContent() when it is open and not yet built.
    void buildIfOpen(DeskPanels::Panel panel);
    void showCharacters(const std::vector<Record> &characters);
    void showForeshadowing(const std::vector<DeskPanelContent::Foreshadow> &entries);
    void showNotes(const QString &summary, const std::vector<DeskPanelContent::Note> &notes);
    void showVersions(const std::vector<ChapterVersions::Listed> &versions);
    // The rows, or the muted text saying there are none.
    void fill(DeskPanels::Panel panel, QList<QWidget *> rows, const char *noneKey);

    std::array<CollapsibleSection *, DeskPanels::Count> m_panels{};
    std::optional<std::pair<std::vector<QuickReferences::Ranked>, QString>> m_shownReferences;
    DeskPanelContent m_content;
    std::array<bool, DeskPanels::Count> m_built{};
};

} // namespace tessaly
