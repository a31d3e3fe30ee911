/*
 * Shows a book's story structure in two columns: act notes, foreshadowing, conflicts and character
 * arcs on the left, contradictions and timeline alerts on the right. The session holds the
 * records; its change signals call the matching show method, which hands the ids to a list panel
 * and builds cards for those that have none. Add buttons create a record through the session, and
 * added() then reveals its row. Failed stores, from an add or from a card, leave through
 * storeFailed. Because panels keep existing rows, whatever is fixed when a row is made needs that
 * row dropped before it can change.
 */
#include "storybible/ui/structuretab.h"

#include "app/choicetable.h"
#include "app/i18n.h"
#include "app/ui/committedtextedit.h"
#include "app/ui/fieldbinding.h"
#include "app/ui/keptasidebar.h"
#include "app/ui/stylerole.h"
#include "app/workingcopy.h"
#include "store/tablenames.h"
#include "storybible/storychoices.h"
#include "storybible/structuresession.h"
#include "storybible/ui/structurelistpanel.h"
#include "storybible/ui/structurerow.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaly {

namespace {

// Keys may have parts of their own: "conflict.main" becomes "storyStructure.conflict.main".
QString text(const char *key)
{
    return translate(QStringLiteral("storyStructure.") + QLatin1String(key));
}

// A name of nothing but spaces counts as missing, so a character has a readable label in the arcs
// and in the picker.
QString nameOf(const Record &character)
{
    const QString name = textField(character, "name").trimmed();
    return name.isEmpty() ? text("untitledCharacter") : name;
}

} // namespace

StructureTab::StructureTab(StructureSession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(16);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    left->addWidget(buildActs());
    m_foreshadowing = panel(left);
    addButton(m_foreshadowing, "addForeshadowing", [this] {
        added(m_foreshadowing, &StructureTab::showForeshadowing, m_session.addForeshadowing());
    });
    m_conflicts = panel(left);
    addButton(m_conflicts, "conflict.main", [this] {
        added(m_conflicts, &StructureTab::showConflicts, m_session.addConflict(QStringLiteral("main")));
    });
    addButton(m_conflicts, "conflict.subplot", [this] {
        added(m_conflicts, &StructureTab::showConflicts, m_session.addConflict(QStringLiteral("subplot")));
    });
    m_arcs = panel(left);
    m_contradictions = panel(right);
    addButton(m_contradictions, "addContradiction", [this] {
        added(m_contradictions, &StructureTab::showContradictions, m_session.addContradiction());
    });
    // Made without a parent; addTopWidget() gives it the panel as its parent, and so its owner.
    m_character = new QComboBox;
    m_character->setObjectName(QStringLiteral("structureCharacterPicker"));
    m_contradictions->addTopWidget(m_character);
    m_timeline = panel(right);
    left->addStretch(1);
    right->addStretch(1);

    // This covers the user's own choice only. A selection changed by code does not send activated,
    // so showCharacterChoice() sends characterChosen itself.
    connect(m_character, &QComboBox::activated, this, [this] { Q_EMIT characterChosen(chosenCharacter()); });
    connect(&session, &StructureSession::actsChanged, this, &StructureTab::showActs);
    connect(&session, &StructureSession::foreshadowingChanged, this, &StructureTab::showForeshadowing);
    connect(&session, &StructureSession::conflictsChanged, this, &StructureTab::showConflicts);
    connect(&session, &StructureSession::contradictionsChanged, this, &StructureTab::showContradictions);
    connect(&session, &StructureSession::castChanged, this, [this] {
        showArcs();
        showCharacterChoice();
    });
    connect(&session, &StructureSession::chaptersChanged, this, [this] {
        // Each row's chapter picker holds the list it was made with, and showRows() would keep
        // those rows, so they are dropped first to take up the new chapters.
        m_foreshadowing->clearRows();
        showForeshadowing();
    });
    connect(&session, &StructureSession::timelineChanged, this, &StructureTab::showTimeline);
    connect(m_foreshadowing, &StructureListPanel::moreRequested, this, &StructureTab::showForeshadowing);
    connect(m_conflicts, &StructureListPanel::moreRequested, this, &StructureTab::showConflicts);
    connect(m_arcs, &StructureListPanel::moreRequested, this, &StructureTab::showArcs);
    connect(m_contradictions, &StructureListPanel::moreRequested, this, &StructureTab::showContradictions);
    connect(m_timeline, &StructureListPanel::moreRequested, this, &StructureTab::showTimeline);
    // This sets the texts and then loads the records, so it must come after all panels, buttons
    // and the picker are made.
    retranslate();
}

QWidget *StructureTab::buildActs()
{
    auto *acts = new QFrame(this);
    StyleRole::set(acts, "structurePanel");
    auto *layout = new QVBoxLayout(acts);
    layout->setContentsMargins(16, 14, 16, 14);
    m_actsTitle = new QLabel(acts);
    StyleRole::set(m_actsTitle, "sectionTitle");
    layout->addWidget(m_actsTitle);
    auto *buttons = new QHBoxLayout;
    m_actButtons = new QButtonGroup(acts);
    for (const ChoiceTable::Choice &act : storyActs().choices()) {
        auto *button = new QPushButton(acts);
        button->setCheckable(true);
        // The act's value is kept on the button, so that showActs() and retranslate() can tell
        // which act it stands for without a second list.
        button->setProperty("act", act.value);
        StyleRole::set(button, "filterChip");
        m_actButtons->addButton(button);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, value = act.value] { selectAct(value); });
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    m_actLabel = new QLabel(acts);
    StyleRole::set(m_actLabel, "hint");
    layout->addWidget(m_actLabel);
    m_actKept = new KeptAsideBar(acts);
    layout->addWidget(m_actKept);
    m_actNotes = new CommittedTextEdit(acts);
    m_actNotes->setObjectName(QStringLiteral("actNotes"));
    m_actNotes->setTabChangesFocus(true);
    m_actNotes->setMinimumHeight(140);
    layout->addWidget(m_actNotes);
    m_actBinding = new FieldBinding(this);
    m_actBinding->bind(m_actNotes, FieldBinding::textOf("notes"),
                       [this](Record &record, const QString &value) {
                           // The copy is asked for at the time of writing, since this one field
                           // moves to another copy whenever another act is selected.
                           m_session.seed(m_actBinding->copy(), record);
                           record["notes"] = toUtf8(value);
                       });
    return acts;
}

StructureListPanel *StructureTab::panel(QVBoxLayout *column)
{
    auto *panel = new StructureListPanel(this);
    column->addWidget(panel);
    return panel;
}

// The button has no text yet. It is listed with its key, and retranslate() sets the text now and
// after a change of language, so the key must outlive the tab.
void StructureTab::addButton(StructureListPanel *panel, const char *textKey, const std::function<void()> &add)
{
    auto *button = new QPushButton;
    StyleRole::set(button, "ghost");
    panel->addHeaderWidget(button);
    connect(button, &QPushButton::clicked, this, add);
    m_buttons.emplace_back(button, textKey);
}

void StructureTab::added(StructureListPanel *panel, void (StructureTab::*show)(),
                         const RecordSession::Created &created)
{
    report(created.result);
    // A failed add is reported first; without an id there is no row to show. The two are looked at
    // separately, so a result that carries both an error and an id still shows its row.
    if (created.id.isEmpty())
        return;
    // The new record's row is shown wherever its id falls in the list.
    panel->reveal(created.id);
    (this->*show)();
}

void StructureTab::report(const StoreResult &result)
{
    if (!result.ok())
        Q_EMIT storeFailed(result);
}

// The card is made without a parent because showRows() gives it one. Arc rows do not come through
// here, as their copy is found by character through arcCopy().
StructureRow *StructureTab::row(const QString &table, const QString &id)
{
    auto *row = new StructureRow(m_session, m_session.recordCopy(table, id));
    connect(row, &StructureRow::storeFailed, this, &StructureTab::report);
    return row;
}

void StructureTab::selectAct(const QString &act)
{
    // An act that is not among the choices is ignored, so the current one stays selected.
    if (storyActs().indexOf(act) < 0)
        return;
    m_act = act;
    showActs();
}

void StructureTab::showActs()
{
    for (QAbstractButton *button : m_actButtons->buttons())
        button->setChecked(button->property("act").toString() == m_act);
    m_actLabel->setText(storyActs().textOf(m_act));
    WorkingCopy *copy = m_session.actCopy(m_act);
    // A refresh for the same act leaves the notes field alone; the binding and the kept-aside bar
    // change only together, so both speak of the same copy.
    if (copy != m_actBinding->copy()) {
        m_actBinding->setCopy(copy);
        m_actKept->setCopy(copy);
    }
}

void StructureTab::showForeshadowing()
{
    // One list is shared by the pickers of all rows made in this pass, and the shared pointer lets
    // it outlive this function.
    auto chapters = std::make_shared<std::vector<ChapterChoiceCombo::Chapter>>();
    for (const StructureSession::Chapter &chapter : m_session.chapters())
        chapters->push_back({chapter.id, chapter.title});
    // Capturing by reference works because showRows() calls the function before it returns and
    // does not keep it.
    m_foreshadowing->showRows(recordIds(m_session.foreshadowing()), [&](const QString &id) {
        StructureRow *shown = row(Tables::foreshadowing, id);
        shown->addText("description", {}, text("foreshadowingPlaceholder"), true);
        shown->addChapterChoice("revealChapterId", text("revealChapter"), chapters);
        shown->addChoice("status", foreshadowingStatuses());
        return shown;
    });
}

void StructureTab::showConflicts()
{
    // The function runs only for ids without a row, so a refresh leaves the fields of the
    // conflicts already shown as they are.
    m_conflicts->showRows(recordIds(m_session.conflicts()), [&](const QString &id) {
        StructureRow *shown = row(Tables::conflicts, id);
        shown->addText("title", {}, text("conflictTitlePlaceholder"), false);
        shown->addText("description", {}, text("conflictDescriptionPlaceholder"), true);
        shown->addChoice("type", conflictTypes());
        shown->addChoice("status", conflictStatuses());
        return shown;
    });
}

void StructureTab::showContradictions()
{
    m_contradictions->showRows(recordIds(m_session.contradictions()), [&](const QString &id) {
        StructureRow *shown = row(Tables::plotContradictions, id);
        shown->addText("description", {}, text("contradictionPlaceholder"), true);
        // This field has a caption above it and no placeholder, so it can still be told from the
        // description when both are filled.
        shown->addText("suggestion", text("suggestion"), {}, true);
        shown->addChoice("severity", contradictionSeverities());
        shown->addChoice("status", contradictionStatuses());
        return shown;
    });
}

void StructureTab::showArcs()
{
    const std::vector<Record> &characters = m_session.characters();
    // A renamed character's row is made again with its new name; the others stay as they are.
    for (const Record &character : characters) {
        const QString id = textField(character, "id");
        // The row carries the name it was built with. If "Ana" is now "Anna" the two differ, and
        // the row must go before showRows() runs, which would otherwise keep the old heading.
        if (QWidget *shown = m_arcs->row(id);
            shown && shown->property("name").toString() != nameOf(character))
            m_arcs->dropRow(id);
    }
    m_arcs->showRows(recordIds(characters), [&](const QString &id) {
        // The result is used without a check for the end, which relies on the ids passed to
        // showRows() coming from this same list.
        const auto character = std::find_if(characters.begin(), characters.end(),
                                            [&](const Record &c) { return textField(c, "id") == id; });
        auto *shown = new StructureRow(m_session, m_session.arcCopy(id));
        shown->setProperty("name", nameOf(*character));
        shown->addHeading(nameOf(*character));
        for (const char *stage : {"beginning", "middle", "ending"})
            shown->addText(stage, text(stage), {}, true);
        connect(shown, &StructureRow::storeFailed, this, &StructureTab::report);
        return shown;
    });
}

void StructureTab::showCharacterChoice()
{
    // The choice is read before clear() empties the picker, so that it can be found again among
    // the new items.
    const QString chosen = chosenCharacter();
    // Sorted as a copy, so the session's own order, which the arcs follow, does not change.
    // Characters with equal names, such as two untitled ones, keep their order.
    std::vector<Record> characters = m_session.characters();
    std::stable_sort(characters.begin(), characters.end(), [](const Record &a, const Record &b) {
        return QString::localeAwareCompare(nameOf(a), nameOf(b)) < 0;
    });
    m_character->clear();
    m_character->addItem(text("selectCharacter"), QString());
    for (const Record &character : characters)
        m_character->addItem(nameOf(character), textField(character, "id"));
    // A character that is gone gives -1, which becomes 0, the "select character" row.
    m_character->setCurrentIndex(std::max(0, m_character->findData(chosen)));
    // Listeners hear of it only when the choice was lost; a rename or a new order keeps the same
    // id and stays silent.
    if (chosenCharacter() != chosen)
        Q_EMIT characterChosen(chosenCharacter());
}

QString StructureTab::chosenCharacter() const
{
    return m_character->currentData().toString();
}

void StructureTab::showTimeline()
{
    // Alerts are known here only by their position, so "0" may stand for another alert than
    // before. Keeping rows would leave old texts in place, so all are made again; the panel's
    // limit stays, and a request for more still adds a page.
    m_timeline->clearRows();
    const std::vector<TimelineAlert> &alerts = m_session.timelineAlerts();
    QStringList ids;
    for (size_t index = 0; index < alerts.size(); ++index)
        ids.append(QString::number(index));
    m_timeline->showRows(ids, [&](const QString &id) {
        // The id is the index written as text a few lines above, so it turns back into a valid
        // position in the same list.
        const TimelineAlert &alert = alerts[size_t(id.toInt())];
        auto *line = new QLabel(translate(QStringLiteral("storyStructure.timelineAlert"),
                                          {{QStringLiteral("name"), alert.name},
                                           {QStringLiteral("first"), alert.firstLocation},
                                           {QStringLiteral("second"), alert.secondLocation}}));
        line->setWordWrap(true);
        StyleRole::set(line, "structureAlert");
        return line;
    });
}

void StructureTab::retranslate()
{
    m_actsTitle->setText(text("tab.structure"));
    for (QAbstractButton *button : m_actButtons->buttons())
        button->setText(storyActs().textOf(button->property("act").toString()));
    m_actNotes->setPlaceholderText(text("actNotesPlaceholder"));
    const std::pair<StructureListPanel *, std::pair<const char *, const char *>> panels[] = {
        {m_foreshadowing, {"foreshadowingTracker", "noForeshadowing"}},
        {m_conflicts, {"conflictList", "noConflicts"}},
        {m_arcs, {"characterArcs", "noCharacters"}},
        {m_contradictions, {"plotLogic", "noContradictions"}},
        {m_timeline, {"timelineAlerts", "noTimelineIssues"}},
    };
    for (const auto &[shown, keys] : panels) {
        shown->setTitle(text(keys.first));
        shown->setEmptyText(text(keys.second));
    }
    for (const auto &[button, key] : m_buttons)
        button->setText(text(key));
    // Cards and alert lines were built with texts in the former language, so they are made again
    // once the panels and buttons have theirs.
    reload();
}

void StructureTab::reload()
{
    // Every list is emptied before any is filled, so no row is carried over from the former state.
    // The acts need no clearing, as their one field only takes another copy.
    for (StructureListPanel *shown : {m_foreshadowing, m_conflicts, m_arcs, m_contradictions, m_timeline})
        shown->clearRows();
    showActs();
    showForeshadowing();
    showConflicts();
    showArcs();
    showContradictions();
    // This can send characterChosen when the chosen character is not among those now in the
    // session.
    showCharacterChoice();
    showTimeline();
}

} // namespace tessaly
