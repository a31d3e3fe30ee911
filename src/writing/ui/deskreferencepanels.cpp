/*
 * Fills the collapsible reference panels beside the editor, building rows only when they can be
 * seen. showContent() stores the chapter's data and marks four panels as not built; buildIfOpen()
 * then makes the rows of the open ones at once and those of a closed one when it is opened. The
 * reference panel goes its own way: showReferences() builds it whether open or not, and skips the
 * work when nothing has changed. Clicks on the panels' actions and on reference cards leave as
 * signals.
 */
#include "writing/ui/deskreferencepanels.h"

#include "app/ui/collapsiblesection.h"

#include "ai/aireferences.h"
#include "app/characterroles.h"
#include "app/choicetable.h"
#include "app/dateformat.h"
#include "app/i18n.h"
#include "app/viewtable.h"
#include "store/clock.h"
#include "writing/chapteroperations.h"
#include "writing/referencementions.h"
#include "writing/ui/deskrowlist.h"
#include "writing/ui/deskwidgets.h"
#include "writing/wordcount.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaly {

DeskReferencePanels::DeskReferencePanels(const DeskPanels &states, QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // No sideways scrolling: the column follows the width of the area, and long texts have to
    // wrap.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumWidth(200);
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(6, 12, 12, 12);
    layout->setSpacing(8);
    // In the order of DeskPanels::Panel, like the texts in retranslate(); a new panel needs an
    // entry at the same place in both. The null entry has no view to go to, and its action asks
    // for all versions instead.
    static constexpr std::array<const char *, DeskPanels::Count> views{"characters", "story", "ideas",
                                                                       "aiReference", nullptr};
    for (int index = 0; index < DeskPanels::Count; ++index) {
        auto *panel = new CollapsibleSection(column);
        // Set before the signal is connected, so that restoring the saved state is not reported as
        // a toggle by the user.
        panel->setOpen(states.open[size_t(index)]);
        // The rows are built before the signal goes out, so a listener finds an opened panel
        // already filled.
        connect(panel, &CollapsibleSection::toggled, this, [this, index](bool open) {
            buildIfOpen(DeskPanels::Panel(index));
            Q_EMIT panelToggled(DeskPanels::Panel(index), open);
        });
        if (const char *view = views[size_t(index)])
            connect(panel, &CollapsibleSection::actionClicked, this,
                    [this, view] { Q_EMIT viewRequested(QString::fromLatin1(view)); });
        else
            connect(panel, &CollapsibleSection::actionClicked, this,
                    &DeskReferencePanels::allVersionsRequested);
        m_panels[size_t(index)] = panel;
        layout->addWidget(panel);
    }
    // Takes up the spare height, which keeps closed panels together at the top.
    layout->addStretch();
    setWidget(column);
}

void DeskReferencePanels::retranslate()
{
    m_shownReferences.reset(); // the cards' texts are shown again in the new language
    static constexpr std::array<std::pair<const char *, const char *>, DeskPanels::Count> texts{{
        {"sidebar.chapterCharacters", "writingDesk.panel.tagCharacters"},
        {"sidebar.foreshadowing", "writingDesk.panel.addForeshadowing"},
        {"sidebar.chapterNotes", "writingDesk.panel.addNote"},
        {"sidebar.quickReference", "writingDesk.panel.addReference"},
        {"sidebar.versionHistory", "history.allVersions"},
    }};
    // The first text is the panel's heading, the second its action. Rows already built keep their
    // old language until showContent() or showReferences() is called again.
    for (size_t index = 0; index < texts.size(); ++index)
        m_panels[index]->setTexts(translate(QString::fromLatin1(texts[index].first)),
                                  translate(QString::fromLatin1(texts[index].second)));
}

// Gives a panel its rows, or a single muted line with the text of noneKey when there are none.
void DeskReferencePanels::fill(DeskPanels::Panel panel, QList<QWidget *> rows, const char *noneKey)
{
    // Asked before the placeholder is added, as that line must not count as content.
    m_panels[panel]->setHasContent(!rows.isEmpty());
    if (rows.isEmpty())
        rows.append(deskLabel(translate(QString::fromLatin1(noneKey)), nullptr, true));
    m_panels[panel]->setBody(rows);
}

void DeskReferencePanels::showContent(const DeskPanelContent &content)
{
    // A copy is kept because a closed panel may be opened, and built from it, long after this
    // call.
    m_content = content;
    m_panels[DeskPanels::Characters]->setHasContent(!content.characters.empty());
    m_panels[DeskPanels::Foreshadowing]->setHasContent(!content.foreshadowing.empty());
    // The same test as in showNotes(): a summary of nothing but spaces counts as none. The two
    // have to agree, or the mark on a closed panel would change when it is opened.
    m_panels[DeskPanels::Notes]->setHasContent(!content.summary.trimmed().isEmpty() ||
                                               !content.notes.empty());
    m_panels[DeskPanels::Versions]->setHasContent(!content.versions.empty());
    for (const DeskPanels::Panel panel :
         {DeskPanels::Characters, DeskPanels::Foreshadowing, DeskPanels::Notes, DeskPanels::Versions}) {
        // Forgets the rows of the previous chapter. A closed panel still holds them, but opening
        // it finds the flag down and builds new ones.
        m_built[panel] = false;
        buildIfOpen(panel);
    }
}

// Does nothing for a closed panel or one already built, so opening and closing a panel repeatedly
// builds its rows once per showContent().
void DeskReferencePanels::buildIfOpen(DeskPanels::Panel panel)
{
    // Quick Reference is rebuilt by showReferences() alone.
    if (panel == DeskPanels::Reference || m_built[panel] || !m_panels[panel]->isOpen())
        return;
    m_built[panel] = true;
    switch (panel) {
    case DeskPanels::Characters:
        return showCharacters(m_content.characters);
    case DeskPanels::Foreshadowing:
        return showForeshadowing(m_content.foreshadowing);
    case DeskPanels::Notes:
        return showNotes(m_content.summary, m_content.notes);
    // Only Versions can arrive here, since Reference has returned above.
    default:
        return showVersions(m_content.versions);
    }
}

void DeskReferencePanels::showCharacters(const std::vector<Record> &characters)
{
    QStringList lines;
    for (const Record &character : characters) {
        const QString stored = textField(character, "role");
        // The stored role is turned into its display text; a character without one is listed by
        // name alone, with no separator.
        const QString role = stored.isEmpty() ? QString() : characterRoles().textOf(stored);
        lines.append(textField(character, "name") +
                     (role.isEmpty() ? QString() : QStringLiteral(" · ") + role));
    }
    QList<QWidget *> rows;
    if (!lines.isEmpty())
        rows.append(new DeskRowList(lines));
    fill(DeskPanels::Characters, rows, "writingDesk.panel.noCharacters");
}

void DeskReferencePanels::showForeshadowing(const std::vector<DeskPanelContent::Foreshadow> &entries)
{
    QList<QWidget *> rows;
    const QString untitled = translate(QStringLiteral("writingDesk.untitledChapter"));
    for (const DeskPanelContent::Foreshadow &entry : entries) {
        // No reveal title means that no chapter is linked, while a linked chapter with an empty
        // title gets the untitled text.
        const QString where = entry.revealTitle
                                  ? ChapterOperations::listTitle(*entry.revealTitle, untitled)
                                  : translate(QStringLiteral("writingDesk.panel.noLinkedChapter"));
        // A filled circle marks a resolved entry, a hollow one an open entry; the chapter follows
        // on an indented second line.
        rows.append(deskLabel((entry.resolved ? QStringLiteral("● ") : QStringLiteral("○ ")) +
                              entry.description + QStringLiteral("\n   ") + where));
    }
    fill(DeskPanels::Foreshadowing, rows, "writingDesk.panel.noForeshadowing");
}

void DeskReferencePanels::showNotes(const QString &summary, const std::vector<DeskPanelContent::Note> &notes)
{
    QList<QWidget *> rows;
    // The summary comes before the notes and is shown as stored; trimming serves only to tell
    // whether it is blank.
    if (!summary.trimmed().isEmpty())
        rows.append(deskLabel(summary));
    for (const DeskPanelContent::Note &note : notes)
        rows.append(
            deskLabel((note.title.isEmpty() ? translate(QStringLiteral("writingDesk.notes")) : note.title) +
                      QLatin1Char('\n') + (note.excerpt.isEmpty() ? QStringLiteral("—") : note.excerpt)));
    fill(DeskPanels::Notes, rows, "writingDesk.panel.noNotes");
}

void DeskReferencePanels::showVersions(const std::vector<ChapterVersions::Listed> &versions)
{
    QList<QWidget *> rows;
    // The stored time is converted to local time before it is formatted.
    for (const ChapterVersions::Listed &version : versions)
        rows.append(deskLabel(formatDateTime(Clock::toLocal(version.createdAt)) + QStringLiteral(" · ") +
                              translateCount(QStringLiteral("writingDesk.words"), version.words)));
    fill(DeskPanels::Versions, rows, "writingDesk.panel.noVersions");
}

// Shows the references in the order given. Any difference in the ranking, or in which card is
// expanded, rebuilds all cards.
void DeskReferencePanels::showReferences(const std::vector<QuickReferences::Ranked> &ranked,
                                         const QString &expandedId)
{
    if (m_shownReferences && m_shownReferences->first == ranked && m_shownReferences->second == expandedId)
        return;
    // Remembered before building, also for an empty list, so a repeated call with the same input
    // leaves the panel as it is.
    m_shownReferences.emplace(ranked, expandedId);
    QList<QWidget *> rows;
    // The heading appears once if at least one reference matches. It filters nothing: those that
    // do not match are listed below it too, without the border.
    if (std::any_of(ranked.begin(), ranked.end(), [](const auto &r) { return r.matching; })) {
        auto *found = deskLabel(translate(QStringLiteral("writingDesk.panel.relatedReferences")));
        found->setStyleSheet(QStringLiteral("color: #4C9A6A; font-weight: 600;"));
        rows.append(found);
    }
    for (const auto &reference : ranked) {
        const QString id = textField(reference.note, "id");
        const QString title = textField(reference.note, "title");
        QStringList categories;
        // At most three categories fit on a card; further tags are left out.
        for (const QString &tag : tagsBesidesReference(reference.note).mid(0, 3))
            categories.append(referenceCategoryLabel(tag));
        const QString content = chapterPlainText(textField(reference.note, "content"));
        const bool expanded = id == expandedId;
        auto *card = new QLabel;
        card->setWordWrap(true);
        card->setTextFormat(Qt::RichText);
        // The card is rich text, so each part is escaped. The shortening to 80 characters comes
        // first, or the cut could fall inside an entity such as &amp;. All four parts go into one
        // arg() call, so a "%1" within a title is not taken for a placeholder.
        card->setText(
            QStringLiteral("<a href=\"%1\"><b>%2</b></a><br><small>%3</small><br>%4")
                .arg(id.toHtmlEscaped(),
                     (title.isEmpty() ? translate(QStringLiteral("writingDesk.panel.untitledReference"))
                                      : title)
                         .toHtmlEscaped(),
                     categories.join(QStringLiteral(" · ")).toHtmlEscaped(),
                     (expanded ? content : content.left(80)).toHtmlEscaped()));
        card->setContentsMargins(6, 4, 6, 4);
        card->setStyleSheet(reference.matching || expanded
                                ? QStringLiteral("QLabel { border: 1px solid #4C9A6A; border-radius: 4px; }")
                                : QString());
        // The link's address is the note's id, and that is what referenceClicked receives.
        connect(card, &QLabel::linkActivated, this, &DeskReferencePanels::referenceClicked);
        rows.append(card);
    }
    // With no references the body is a hint and a button leading to the view where they are added.
    // fill() is not used, as it would place the hint alone.
    if (ranked.empty()) {
        auto *addNow = new QPushButton(translate(QStringLiteral("writingDesk.panel.addNow")));
        connect(addNow, &QPushButton::clicked, this,
                [this] { Q_EMIT viewRequested(ViewTable::aiReference); });
        m_panels[DeskPanels::Reference]->setHasContent(false);
        m_panels[DeskPanels::Reference]->setBody(
            {deskLabel(translate(QStringLiteral("writingDesk.panel.noReferences")), nullptr, true), addNow});
        return;
    }
    m_panels[DeskPanels::Reference]->setHasContent(true);
    m_panels[DeskPanels::Reference]->setBody(rows);
}

// Opens the panel if needed and scrolls to it. panelToggled is emitted only when it was closed, so
// a panel already open is just brought into view.
void DeskReferencePanels::revealReferences()
{
    CollapsibleSection *panel = m_panels[DeskPanels::Reference];
    if (!panel->isOpen()) {
        panel->setOpen(true);
        Q_EMIT panelToggled(DeskPanels::Reference, true);
    }
    ensureWidgetVisible(panel);
}

} // namespace tessaly
