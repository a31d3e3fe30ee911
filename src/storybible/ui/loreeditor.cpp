/*
 * Builds an editing form from a table of fields picked by mode and ties its widgets to the
 * session's selected working copy. The constructor fills m_fields, build() makes the widget for an
 * entry and stores it there, and later methods find labels and pickers by walking the same table.
 * Lines, texts and pickers are bound through m_binding, while the chapter chips write through
 * toggleChapter() and the session's edit(). load() has to follow a change of selection, because
 * that is where the binding and the listener for a replaced draft move to the new copy. Choices
 * are refilled separately, by showCharacters(), showChapters() and retranslate().
 */
#include "storybible/ui/loreeditor.h"

#include "app/i18n.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/committedtextedit.h"
#include "app/ui/fieldbinding.h"
#include "app/ui/stylerole.h"
#include "app/workingcopy.h"
#include "storybible/abilitiessession.h"
#include "storybible/chapterchipsmodel.h"
#include "storybible/loretables.h"
#include "storybible/ui/lorepicker.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstring>

namespace tessaly {

namespace {

// Looks the key up under the "abilities." prefix in both modes, so "owner" becomes
// "abilities.owner" although it labels an item's field.
QString text(const char *key)
{
    return translate(QStringLiteral("abilities.") + QLatin1String(key));
}

// "Unassigned" stores null; any other choice its value.
void writeChoice(Record &record, const char *name, const QString &value)
{
    record[name] = value.isEmpty() ? Record() : Record(toUtf8(value));
}

// The chip list keeps this height however many chapters there are; further rows are reached by
// scrolling.
constexpr int kChipListHeight = 160;

} // namespace

LoreEditor::LoreEditor(AbilitiesSession &session, LoreMode mode, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_mode(mode)
    , m_binding(new FieldBinding(this))
    , m_header(new QLabel(this))
    , m_save(new QPushButton(this))
    , m_delete(new QPushButton(this))
{
    // Each entry holds the record key, the label's text key and the kind of widget, in the order
    // the form shows them. The names are string literals, which lets buildPicker() keep the bare
    // pointer in its lambdas. Only the abilities table has a Chapters entry, so m_chips and
    // m_otherChapters stay null for items.
    if (mode == LoreMode::Abilities)
        m_fields = {{"name", "name", Kind::Line},
                    {"characterId", "character", Kind::Character},
                    {"type", "type", Kind::Type},
                    {"firstChapterId", "firstChapter", Kind::Chapter},
                    {"description", "description", Kind::Text},
                    {"limitations", "limitations", Kind::Text},
                    {"otherChapterIds", "otherChapters", Kind::Chapters},
                    {"notes", "notes", Kind::Text}};
    else
        m_fields = {{"name", "name", Kind::Line},       {"ownerCharacterId", "owner", Kind::Character},
                    {"type", "type", Kind::Type},       {"firstChapterId", "firstChapter", Kind::Chapter},
                    {"status", "status", Kind::Status}, {"appearance", "appearance", Kind::Text},
                    {"effect", "effect", Kind::Text},   {"origin", "origin", Kind::Text}};
    StyleRole::set(m_header, "panelTitle");
    StyleRole::set(m_save, "primary");
    StyleRole::set(m_delete, "ghost");
    auto *form = new QWidget;
    auto *formLayout = new QFormLayout(form);
    formLayout->setContentsMargins(0, 0, 12, 0);
    formLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Iterates by reference because the label and the widget are stored back into the entry.
    // retranslate() dereferences both, so it can run only after this loop.
    for (Field &field : m_fields) {
        field.label = new QLabel(form);
        formLayout->addRow(field.label, build(field));
    }
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);
    auto *headerRow = new QHBoxLayout;
    headerRow->addWidget(m_header, 1);
    headerRow->addWidget(m_delete);
    headerRow->addWidget(m_save);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(headerRow);
    layout->addWidget(scroll, 1);
    connect(m_save, &QPushButton::clicked, this, &LoreEditor::saveRequested);
    connect(m_delete, &QPushButton::clicked, this, &LoreEditor::deleteRequested);
    retranslate();
}

LoreEditor::~LoreEditor() = default;

QWidget *LoreEditor::build(Field &field)
{
    switch (field.kind) {
    case Kind::Line: {
        auto *edit = new CommittedLineEdit;
        m_binding->bind(edit, field.name);
        // showHeader() takes the name from the draft, not from this edit. Qt calls slots in the
        // order they were connected, so this connection is kept after bind().
        connect(edit, &CommittedLineEdit::committedTextChanged, this, &LoreEditor::showHeader);
        return field.widget = edit;
    }
    case Kind::Text: {
        auto *edit = new CommittedTextEdit;
        edit->setMinimumHeight(72);
        m_binding->bind(edit, field.name);
        return field.widget = edit;
    }
    case Kind::Chapters:
        return field.widget = buildChapterChips();
    // Character, Chapter, Type and Status all become a LorePicker; the casts in showCharacters(),
    // showChapters() and retranslate() rely on that.
    default:
        return buildPicker(field);
    }
}

QWidget *LoreEditor::buildPicker(Field &field)
{
    auto *picker = new LorePicker;
    picker->setObjectName(QString::fromLatin1(field.name));
    const char *name = field.name;
    // Characters and chapters are references that may be unassigned, so their empty choice is
    // written as null. Type and status are written as strings, even when empty.
    const bool nullable = field.kind == Kind::Character || field.kind == Kind::Chapter;
    const auto commit =
        m_binding->bind(picker,
                        {[picker] { return picker->value(); },
                         [picker](const QString &value) { picker->setValue(value); }, [] { return false; }},
                        FieldBinding::textOf(name), [name, nullable](Record &record, const QString &value) {
                            if (nullable)
                                writeChoice(record, name, value);
                            else
                                record[name] = toUtf8(value);
                        });
    // valueChosen comes from the user picking a row, not from setValue(), so showing a record in
    // the picker does not write back to it.
    connect(picker, &LorePicker::valueChosen, this, commit);
    return field.widget = picker;
}

// One toggle per chapter, as rows of one list over a model: a long book's chips cost one widget.
QWidget *LoreEditor::buildChapterChips()
{
    m_chips = new ChapterChipsModel(this);
    m_otherChapters = new QListView;
    m_otherChapters->setModel(m_chips);
    m_otherChapters->setFlow(QListView::LeftToRight);
    m_otherChapters->setWrapping(true);
    m_otherChapters->setResizeMode(QListView::Adjust);
    m_otherChapters->setUniformItemSizes(true);
    m_otherChapters->setSpacing(2);
    m_otherChapters->setFixedHeight(kChipListHeight);
    connect(m_chips, &ChapterChipsModel::toggled, this, &LoreEditor::toggleChapter);
    return m_otherChapters;
}

// Returns null both for a name this mode does not have and for a field that is no picker, such as
// "name".
LorePicker *LoreEditor::picker(const char *name) const
{
    return qobject_cast<LorePicker *>(field(name));
}

QWidget *LoreEditor::field(const char *name) const
{
    // Compares the characters, not the pointers, so callers may pass their own literal. A name
    // from the other mode's table, such as "limitations" when editing items, gives null.
    for (const Field &field : m_fields)
        if (std::strcmp(field.name, name) == 0)
            return field.widget;
    return nullptr;
}

void LoreEditor::load()
{
    WorkingCopy *copy = m_session.selected();
    m_binding->setCopy(copy);
    // Drops the listener on the previous copy, which would otherwise go on refreshing this editor.
    // On the first call the handle is empty and disconnecting it does nothing.
    disconnect(m_replaced);
    if (copy)
        m_replaced = connect(copy, &WorkingCopy::replaced, this, [this] {
            showHeader();
            showOtherChapters();
        });
    showHeader();
    showOtherChapters();
}

void LoreEditor::showCharacters()
{
    // The row with the empty value comes first; buildPicker()'s commit turns it into null.
    LorePicker::Choices characters{{QString(), text("unassigned")}};
    for (const Record &character : m_session.characters()) {
        const QString name = textField(character, "name");
        characters.emplace_back(textField(character, "id"),
                                name.isEmpty() ? text("untitledCharacter") : name);
    }
    // setChoices() keeps the value each picker shows, so refreshing the names does not alter the
    // record, even if its character is gone from the list.
    for (const Field &field : m_fields)
        if (field.kind == Kind::Character)
            qobject_cast<LorePicker *>(field.widget)->setChoices(characters);
}

void LoreEditor::showChapters()
{
    LorePicker::Choices chapters{{QString(), text("unassigned")}};
    for (int i = 0; i < int(m_session.chapters().size()); ++i)
        chapters.emplace_back(m_session.chapters()[std::size_t(i)].id, m_session.chapterLabel(i));
    for (const Field &field : m_fields)
        if (field.kind == Kind::Chapter)
            qobject_cast<LorePicker *>(field.widget)->setChoices(chapters);
    // The chosen chapters are set again after the model gets its new chapters, so the marks match
    // the draft.
    if (m_chips) {
        m_chips->setChapters(m_session.chapters());
        showOtherChapters();
    }
}

void LoreEditor::showHeader()
{
    WorkingCopy *copy = m_session.selected();
    m_header->setText(copy ? loreDisplayName(copy->draft(), m_mode) : QString());
}

void LoreEditor::showOtherChapters()
{
    if (!m_chips)
        return;
    WorkingCopy *copy = m_session.selected();
    // Without a selected copy no chip is chosen and none can be toggled.
    m_chips->setChosen(copy ? textListField(copy->draft(), "otherChapterIds") : QStringList());
    m_chips->setEditable(copy != nullptr);
}

void LoreEditor::toggleChapter(const QString &chapterId, bool on)
{
    m_session.edit([&](Record &record) {
        QStringList ids = textListField(record, "otherChapterIds");
        // Removing first keeps the id from being listed twice and also covers switching off. With
        // a, b stored, switching a on gives b, a, and switching it off gives b; the stored order
        // is thus the order of picking, not of the chapters.
        ids.removeAll(chapterId);
        if (on)
            ids.append(chapterId);
        record["otherChapterIds"] = textList(ids);
    });
}

void LoreEditor::retranslate()
{
    for (const Field &field : m_fields) {
        field.label->setText(text(field.labelKey));
        if (field.kind == Kind::Type)
            qobject_cast<LorePicker *>(field.widget)
                ->setChoices(LorePicker::fromTable(m_mode == LoreMode::Abilities ? LoreTables::abilityTypes()
                                                                                 : LoreTables::itemTypes()));
        else if (field.kind == Kind::Status)
            qobject_cast<LorePicker *>(field.widget)
                ->setChoices(LorePicker::fromTable(LoreTables::itemStatuses()));
    }
    m_delete->setText(translate(QStringLiteral("common.delete")));
    m_save->setText(text(m_mode == LoreMode::Abilities ? "saveAbility" : "saveItem"));
    // Both lists contain translated rows, "unassigned" and the name for untitled characters, so
    // they are rebuilt with the language. The header follows, since its text comes from
    // loreDisplayName().
    showCharacters();
    showChapters();
    showHeader();
}

} // namespace tessaly
