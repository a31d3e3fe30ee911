/*
 * Shows one suggestion and lets the author choose where it goes and how. The card holds its own
 * copy of the ImportChoice, and the widgets are a view of it: a user's change runs through edit,
 * which alters the copy, shows it again with showChoice and emits choiceChanged. setChoice
 * replaces the copy from outside without that signal. The card writes nothing into the book; it
 * emits confirmRequested, and progress and outcome come back through setApplying and setStatus.
 */
#include "import/ui/suggestioncard.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "import/sourcetext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString text(const QString &key, const QVariantMap &values = {})
{
    return translate(QStringLiteral("import.") + key, values);
}

QString text(const char *key, const QVariantMap &values = {})
{
    return text(QString::fromLatin1(key), values);
}

// Stored in the choice as worldKind and used to complete the "import.kind." translation keys.
const QStringList kWorldKinds{QStringLiteral("location"), QStringLiteral("timeline"),
                              QStringLiteral("faction"), QStringLiteral("custom")};
// These values go into refTags as they are. Their labels come from "ref.tag." keys, outside the
// "import." prefix that text() adds.
const QStringList kReferenceTags{QStringLiteral("faction"),   QStringLiteral("history"),
                                 QStringLiteral("magic"),     QStringLiteral("character"),
                                 QStringLiteral("geography"), QStringLiteral("culture"),
                                 QStringLiteral("other")};
// Parts of a character that an update can be sent to; the first is shown when the choice names
// none of them.
const QStringList kSections{QStringLiteral("basics"), QStringLiteral("personality"),
                            QStringLiteral("abilitiesItems")};

// Which page of the details shows the destination's sub-choices.
int detailsPage(const QString &destination)
{
    // The position in this list is the page index in m_details, so it must match the order in
    // which the constructor adds the pages: "character" is at 1 and so shows the second page.
    static const QStringList pages{QStringLiteral("chapter"), QStringLiteral("character"),
                                   QStringLiteral("worldBuilding"), QStringLiteral("aiReference")};
    const qsizetype page = pages.indexOf(destination);
    if (page >= 0)
        return int(page);
    // "skip" gets the empty page 5. A destination without sub-choices gets page 4, which shows the
    // suggestion's title.
    return destination == QLatin1String("skip") ? 5 : 4;
}

// In each pair the first part is the value kept as item data and the second is the visible label.
QComboBox *combo(QWidget *parent, const QList<std::pair<QString, QString>> &entries)
{
    auto *box = new QComboBox(parent);
    for (const auto &[value, label] : entries)
        box->addItem(label, value);
    return box;
}

// An unknown value gives -1 from findData and so selects entry 0. No signal blocker is needed, as
// the boxes are connected through activated, which setCurrentIndex does not emit.
void choose(QComboBox *box, const QString &value)
{
    box->setCurrentIndex(std::max(0, box->findData(value)));
}

// Puts widgets side by side and lets the input fields take the spare width: for a label and a
// combo box the stretch factors are 0 and 1. inherits also matches subclasses. Adding a widget to
// the layout makes it a child of the new line, whatever parent it had.
QWidget *row(QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    auto *line = new QWidget(parent);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget, widget->inherits("QLineEdit") || widget->inherits("QComboBox") ? 1 : 0);
    return line;
}

// A label in the hint style that wraps, so long text grows downwards and does not widen the card.
QLabel *hint(const QString &content, QWidget *parent)
{
    auto *label = new QLabel(content, parent);
    StyleRole::set(label, "hint");
    label->setWordWrap(true);
    return label;
}

} // namespace

// The suggestion and the choice are copied. The links are read just while the combo boxes are
// filled, so a changed list of chapters or characters does not reach an existing card.
SuggestionCard::SuggestionCard(const ImportSuggestion &suggestion, const ImportChoice &choice,
                               const LinkChoices &links, QWidget *parent)
    : QFrame(parent)
    , m_suggestion(suggestion)
    , m_choice(choice)
{
    setObjectName(QStringLiteral("suggestionCard"));
    StyleRole::set(this, "structureCard");
    auto *layout = new QVBoxLayout(this);

    m_selected = new QCheckBox(this);
    // Set before the signal is connected below, so the initial state is not reported as a user's
    // toggle.
    m_selected->setChecked(suggestion.selected);
    m_badge = new QLabel(this);
    StyleRole::set(m_badge, "badge");
    auto *skip = new QPushButton(text("dest.skip"), this);
    StyleRole::set(skip, "ghost");
    auto *top = new QHBoxLayout;
    top->addWidget(m_selected);
    top->addWidget(m_badge);
    top->addStretch(1);
    top->addWidget(skip);
    layout->addLayout(top);

    auto *title = new QLabel(suggestion.title, this);
    StyleRole::set(title, "sectionTitle");
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
    layout->addWidget(hint(text("source", {{QStringLiteral("name"), suggestion.sourceName}}), this));
    auto *summary =
        hint(suggestion.summary.isEmpty() ? shortSummary(suggestion.content) : suggestion.summary, this);
    summary->setTextFormat(Qt::PlainText);
    // Limits the summary to about three lines with a small margin: at a line spacing of 16 the
    // height is 16 * 3 + 4 = 52. Longer text is cut off at that height.
    summary->setMaximumHeight(summary->fontMetrics().lineSpacing() * 3 + 4);
    layout->addWidget(summary);

    // Entries and their order come from importDestinations(); each name also completes a "dest."
    // key, as the badge does.
    QList<std::pair<QString, QString>> destinations;
    for (const QString &destination : importDestinations())
        destinations.append({destination, text(QStringLiteral("dest.") + destination)});
    m_destination = combo(this, destinations);
    m_destination->setObjectName(QStringLiteral("destination"));
    layout->addWidget(row(this, {new QLabel(text("importTo"), this), m_destination}));

    // The order of these calls is the numbering that detailsPage returns, from 0 for chapters to 5
    // for the empty page. A new page needs a change in both places.
    m_details = new QStackedWidget(this);
    m_details->addWidget(buildChapterChoice(links));
    m_details->addWidget(buildCharacterChoice(links));
    m_details->addWidget(buildWorldChoice());
    m_details->addWidget(buildReferenceChoice());
    m_details->addWidget(buildTitleOnly());
    m_details->addWidget(new QWidget(m_details));
    layout->addWidget(m_details);

    // Built once, as the card never changes its suggestion. Without chips the line is left out, so
    // it takes no space.
    if (const QString chips = chipsText(); !chips.isEmpty())
        layout->addWidget(hint(chips, this));
    m_status = hint(QString(), this);
    m_status->hide();
    layout->addWidget(m_status);
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("confirmImport"));
    StyleRole::set(m_confirm, "primary");
    layout->addWidget(m_confirm, 0, Qt::AlignRight);

    // The check mark is not part of the choice, so it is passed on directly and does not go
    // through edit.
    connect(m_selected, &QCheckBox::toggled, this, &SuggestionCard::selectedToggled);
    // Skipping is just another destination: the card stays, the combo box follows, and the other
    // fields of the choice are kept, so the author can switch back.
    connect(skip, &QPushButton::clicked, this,
            [this] { edit([](ImportChoice &c) { c.destination = QStringLiteral("skip"); }); });
    connect(m_destination, &QComboBox::activated, this, [this] {
        edit([this](ImportChoice &c) { c.destination = m_destination->currentData().toString(); });
    });
    connect(m_confirm, &QPushButton::clicked, this, &SuggestionCard::confirmRequested);
    // Needs all the widgets and pages above, hence the last step. It shows the initial choice
    // without emitting choiceChanged.
    showChoice();
}

// Holds the fields of both modes, a title for a new chapter and a list for appending; showChoice
// makes one of the two visible.
QWidget *SuggestionCard::buildChapterChoice(const LinkChoices &links)
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_chapterMode = combo(page, {{QStringLiteral("new"), text("createChapter")},
                                 {QStringLiteral("append"), text("appendChapter")}});
    m_chapterTitle = new QLineEdit(page);
    m_chapterTitle->setObjectName(QStringLiteral("chapterTitle"));
    // The first entry has an empty id and stands for no chapter chosen. An id that is not in the
    // list also ends up showing this entry.
    QList<std::pair<QString, QString>> chapters{{QString(), text("dest.chapter")}};
    // Numbers count from 1 by position in the list: the entry at index 0 with the label "Dawn"
    // reads "1. Dawn".
    for (std::size_t i = 0; i < links.chapters.size(); ++i)
        chapters.append(
            {links.chapters[i].id, QStringLiteral("%1. %2").arg(i + 1).arg(links.chapters[i].label)});
    m_chapter = combo(page, chapters);
    layout->addWidget(row(page, {new QLabel(text("chapterHandling"), page), m_chapterMode}));
    layout->addWidget(m_chapterTitle);
    layout->addWidget(m_chapter);
    connect(m_chapterMode, &QComboBox::activated, this, [this] {
        edit([this](ImportChoice &c) { c.chapterMode = m_chapterMode->currentData().toString(); });
    });
    // textEdited reports typing and not setText, so showChoice can fill the field without starting
    // another edit.
    connect(m_chapterTitle, &QLineEdit::textEdited, this,
            [this](const QString &typed) { edit([&](ImportChoice &c) { c.chapterTitle = typed; }); });
    connect(m_chapter, &QComboBox::activated, this,
            [this] { edit([this](ImportChoice &c) { c.chapterId = m_chapter->currentData().toString(); }); });
    return page;
}

// Works like the chapter page: a name for a new character, or an existing character with the
// section to update.
QWidget *SuggestionCard::buildCharacterChoice(const LinkChoices &links)
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_characterMode = combo(page, {{QStringLiteral("new"), text("createCharacter")},
                                   {QStringLiteral("update"), text("updateCharacter")}});
    m_characterName = new QLineEdit(page);
    m_characterName->setObjectName(QStringLiteral("characterName"));
    // As with the chapters, the empty id in front means that no character is chosen yet.
    QList<std::pair<QString, QString>> characters{{QString(), text("dest.character")}};
    for (const LinkChoice &character : links.characters)
        characters.append({character.id, character.label});
    m_character = combo(page, characters);
    QList<std::pair<QString, QString>> sections;
    for (const QString &section : kSections)
        sections.append({section, text(QStringLiteral("section.") + section)});
    m_section = combo(page, sections);
    layout->addWidget(row(page, {new QLabel(text("characterHandling"), page), m_characterMode}));
    layout->addWidget(m_characterName);
    // These two share a line because showChoice shows and hides them together.
    layout->addWidget(row(page, {m_character, m_section}));
    connect(m_characterMode, &QComboBox::activated, this, [this] {
        edit([this](ImportChoice &c) { c.characterMode = m_characterMode->currentData().toString(); });
    });
    connect(m_characterName, &QLineEdit::textEdited, this,
            [this](const QString &typed) { edit([&](ImportChoice &c) { c.characterName = typed; }); });
    connect(m_character, &QComboBox::activated, this, [this] {
        edit([this](ImportChoice &c) { c.characterId = m_character->currentData().toString(); });
    });
    connect(m_section, &QComboBox::activated, this, [this] {
        edit([this](ImportChoice &c) { c.characterSection = m_section->currentData().toString(); });
    });
    return page;
}

// The kind and the name are both always visible here, since this page has no modes.
QWidget *SuggestionCard::buildWorldChoice()
{
    auto *page = new QWidget(this);
    QList<std::pair<QString, QString>> kinds;
    for (const QString &kind : kWorldKinds)
        kinds.append({kind, text(QStringLiteral("kind.") + kind)});
    m_worldKind = combo(page, kinds);
    m_worldName = new QLineEdit(page);
    m_worldName->setObjectName(QStringLiteral("worldEntryName"));
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(text("category"), page));
    layout->addWidget(m_worldKind);
    layout->addWidget(m_worldName, 1);
    connect(m_worldKind, &QComboBox::activated, this, [this] {
        edit([this](ImportChoice &c) { c.worldKind = m_worldKind->currentData().toString(); });
    });
    connect(m_worldName, &QLineEdit::textEdited, this,
            [this](const QString &typed) { edit([&](ImportChoice &c) { c.worldEntryName = typed; }); });
    return page;
}

// Unlike the other pages, several values can be on at once, so each tag is a checkable button of
// its own.
QWidget *SuggestionCard::buildReferenceChoice()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(text("tag"), page));
    for (const QString &tag : kReferenceTags) {
        auto *toggle = new QPushButton(translate(QStringLiteral("ref.tag.") + tag), page);
        toggle->setCheckable(true);
        StyleRole::set(toggle, "filterChip");
        // Lets showChoice tell which tag a button stands for without relying on its translated
        // label.
        toggle->setProperty("tag", tag);
        // toggled also fires when the state is set by code, so showChoice has to block it.
        connect(toggle, &QPushButton::toggled, this, [this, tag](bool on) {
            edit([&](ImportChoice &c) {
                // Removing first keeps a tag from being listed twice. A tag switched off and on
                // again moves to the end: faction, magic becomes magic, faction.
                c.refTags.removeAll(tag);
                if (on)
                    c.refTags.append(tag);
            });
        });
        m_tags.append(toggle);
        layout->addWidget(toggle);
    }
    layout->addStretch(1);
    return page;
}

// For destinations that need no further choice: the page just repeats the title, as plain text
// because it comes from the source.
QWidget *SuggestionCard::buildTitleOnly()
{
    auto *label = hint(m_suggestion.title, this);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Emits nothing, so a caller that sets a choice is not called back with it.
void SuggestionCard::setChoice(const ImportChoice &choice)
{
    m_choice = choice;
    showChoice();
}

// Brings all the widgets in line with m_choice, including those on hidden pages, so what was
// entered for one destination is still there after a look at another.
void SuggestionCard::showChoice()
{
    m_badge->setText(text(QStringLiteral("dest.") + m_choice.destination));
    choose(m_destination, m_choice.destination);
    m_details->setCurrentIndex(detailsPage(m_choice.destination));
    choose(m_chapterMode, m_choice.chapterMode);
    // Any mode other than "append" shows the title field, which matches choose falling back to the
    // first entry, "new".
    const bool append = m_choice.chapterMode == QLatin1String("append");
    m_chapterTitle->setVisible(!append);
    m_chapter->setVisible(append);
    // This also runs after each typed letter, through edit. The text is equal then and is left
    // alone, so the cursor stays where the author is typing.
    if (m_chapterTitle->text() != m_choice.chapterTitle)
        m_chapterTitle->setText(m_choice.chapterTitle);
    choose(m_chapter, m_choice.chapterId);
    choose(m_characterMode, m_choice.characterMode);
    // The same rule as for chapters: an existing character and its section appear for "update",
    // otherwise the name field.
    const bool update = m_choice.characterMode == QLatin1String("update");
    m_characterName->setVisible(!update);
    m_character->setVisible(update);
    m_section->setVisible(update);
    if (m_characterName->text() != m_choice.characterName)
        m_characterName->setText(m_choice.characterName);
    choose(m_character, m_choice.characterId);
    choose(m_section, m_choice.characterSection);
    choose(m_worldKind, m_choice.worldKind);
    if (m_worldName->text() != m_choice.worldEntryName)
        m_worldName->setText(m_choice.worldEntryName);
    for (QPushButton *toggle : std::as_const(m_tags)) {
        // Without the blocker setChecked would run the toggled handler, which calls edit and so
        // this method again, and would emit choiceChanged with nothing edited by the user.
        const QSignalBlocker blocker(toggle);
        toggle->setChecked(m_choice.refTags.contains(toggle->property("tag").toString()));
    }
    m_confirm->setText(m_applying ? text("importing") : text("confirm"));
    // Confirming needs a complete choice and no import under way. It is judged again after each
    // edit, so the button follows the typing.
    m_confirm->setEnabled(!m_applying && m_choice.isComplete());
}

// The one path for the user's changes to the choice. The change runs at once, so the callers'
// lambdas may capture by reference. The signal comes last, when the card already shows the new
// choice, and is emitted even if the value is the same as before.
void SuggestionCard::edit(const std::function<void(ImportChoice &)> &change)
{
    change(m_choice);
    showChoice();
    Q_EMIT choiceChanged(m_choice);
}

// Goes through showChoice because the button depends on both this flag and the choice. When
// applying ends, an incomplete choice still leaves it disabled.
void SuggestionCard::setApplying(bool applying)
{
    m_applying = applying;
    showChoice();
}

// An empty status hides the line again; otherwise the flag marks it as error or success.
void SuggestionCard::setStatus(const QString &status, bool failure)
{
    m_status->setText(status);
    m_status->setProperty("kind", failure ? QStringLiteral("error") : QStringLiteral("success"));
    m_status->setVisible(!status.isEmpty());
}

// Joins the notes on a suggestion into one line: a possible duplicate first, then the links, then
// the tags. With a duplicate and the tags "sea" and "war" it reads as the duplicate note, sea, war
// with dots between. With none of them the result is empty.
QString SuggestionCard::chipsText() const
{
    QStringList chips;
    if (m_suggestion.duplicate)
        chips.append(text("duplicate", {{QStringLiteral("title"), m_suggestion.duplicate->title}}));
    // One chip covers linked characters and chapters together, however many there are.
    if (!m_suggestion.linkedCharacterIds.isEmpty() || !m_suggestion.linkedChapterIds.isEmpty())
        chips.append(text("autoLinks"));
    // Appends the list's elements, so each tag becomes a chip of its own.
    chips.append(m_suggestion.tags);
    return chips.join(QStringLiteral(" · "));
}

} // namespace tessaly
