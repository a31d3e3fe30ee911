/*
 * Lists the abilities and items of the selected character as rows that can be edited in place,
 * with buttons to add and delete. Each change goes to the session at once, and load() then brings
 * the rows up to date: it refreshes the fields while the same records are shown and builds the
 * rows anew when the records differ. m_fields ties each text field to its record's id and decides
 * which of the two happens.
 */
#include "storybible/ui/belongingstab.h"

#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/ui/choicecombo.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/stylerole.h"
#include "app/undotoast.h"
#include "store/tablenames.h"
#include "storybible/characterlist.h"
#include "storybible/characterssession.h"
#include "storybible/itemtypes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Takes the full key, since the texts here come from several groups.
QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

// Empties a layout for reuse. takeAt() hands over the item, which is deleted here, but deleting an
// item does not delete its widget, so the widget is dealt with first.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Deleted later and not at once, because the row may hold the very button or field whose
        // signal is being handled.
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

QLabel *emptyLine(const char *key)
{
    auto *label = new QLabel(text(key));
    StyleRole::set(label, "hint");
    return label;
}

} // namespace

BelongingsTab::BelongingsTab(CharactersSession &session, ToastCenter &toasts, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_toasts(toasts)
    , m_abilitiesTitle(new QLabel)
    , m_addAbility(new QPushButton)
    , m_abilities(new QVBoxLayout)
    , m_itemsTitle(new QLabel)
    , m_addItem(new QPushButton)
    , m_items(new QVBoxLayout)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    // Keeps a few rows together at the top; otherwise they would spread over the height of the
    // scroll area.
    layout->setAlignment(Qt::AlignTop);
    layout->setContentsMargins(0, 8, 0, 0);
    const auto section = [&](QLabel *title, QPushButton *add, QVBoxLayout *rows) {
        StyleRole::set(title, "sectionTitle");
        StyleRole::set(add, "ghost");
        auto *top = new QHBoxLayout;
        top->addWidget(title, 1);
        top->addWidget(add);
        // The row layouts are made without a parent and get one when they are added here. The
        // sections appear in the order of the calls below.
        layout->addLayout(top);
        layout->addLayout(rows);
        layout->addSpacing(16);
    };
    section(m_abilitiesTitle, m_addAbility, m_abilities);
    section(m_itemsTitle, m_addItem, m_items);
    auto *scroll = new QScrollArea(this);
    // Lets the content follow the width of the tab, so the fields stretch with it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    connect(m_addAbility, &QPushButton::clicked, this, [this] { report(m_session.addAbility()); });
    connect(m_addItem, &QPushButton::clicked, this, [this] { report(m_session.addItem()); });
    retranslate();
}

BelongingsTab::~BelongingsTab() = default;

// A re-read after a change (the author's own, stored at once, among them) refreshes the rows in
// place; only other abilities or items build them again.
void BelongingsTab::load()
{
    const std::vector<Record> &abilities = m_session.abilities();
    const std::vector<Record> &items = m_session.items();
    // Compares the ids in one sequence, abilities first. With abilities a1, a2 and item i1 on
    // screen, a new name for a2 leaves a1, a2, i1 and refreshes the fields; a second item i2 makes
    // the sequence differ and the rows are built again.
    if (m_fields.shows(recordIds(abilities) + recordIds(items))) {
        m_fields.refresh(abilities);
        m_fields.refresh(items);
        // The type choices are not among m_fields, so each is found by its object name, which
        // itemRow() sets to the item's id.
        for (const Record &item : items)
            if (auto *type = findChild<ChoiceCombo *>(textField(item, "id")))
                type->setValue(textField(item, "type"));
    } else {
        rebuild();
    }
    // A new ability or item needs a character to belong to.
    const bool selected = !m_session.selectedId().isEmpty();
    m_addAbility->setEnabled(selected);
    m_addItem->setEnabled(selected);
}

void BelongingsTab::rebuild()
{
    // Comes before the rows are built, as each text field adds itself to m_fields on the way. The
    // ids must be in the order load() compares, or each load would build the rows again.
    m_fields.reset(recordIds(m_session.abilities()) + recordIds(m_session.items()));
    clearLayout(m_abilities);
    clearLayout(m_items);
    for (const Record &ability : m_session.abilities())
        m_abilities->addWidget(abilityRow(ability));
    for (const Record &item : m_session.items())
        m_items->addWidget(itemRow(item));
    // The hint goes into the same layout as the rows, so the next rebuild clears it with them.
    if (m_session.abilities().empty())
        m_abilities->addWidget(emptyLine("characters.noAbilities"));
    if (m_session.items().empty())
        m_items->addWidget(emptyLine("characters.noItems"));
}

// Makes a field for one text of one record and registers it, so that load() can refresh it later.
// The same function serves both tables.
QWidget *BelongingsTab::textEditor(const QString &table, const Record &record, const char *field,
                                   const char *hintKey, QWidget *parent)
{
    auto *edit = new CommittedLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(field));
    edit->setText(textField(record, field));
    edit->setPlaceholderText(text(hintKey));
    const QString id = textField(record, "id");
    // A copy of the name, because the functions below are kept and called long after this one has
    // returned.
    const std::string name = field;
    // Each committed change is stored at once; the row is not rebuilt for it.
    connect(edit, &CommittedLineEdit::committedTextChanged, this,
            [this, table, id, name](const QString &value) {
                report(m_session.editBelonging(table, id, [&](Record &r) {
                    // A text equal to the record's own leaves the record untouched.
                    if (textField(r, name) != value)
                        r[name] = toUtf8(value);
                }));
            });
    // The function tells m_fields how to read this field's text from a record when refresh() is
    // given new ones.
    m_fields.add(id, edit, [name](const Record &r) { return textField(r, name); });
    return edit;
}

QPushButton *BelongingsTab::deleteButton(const QString &table, const QString &id, QWidget *parent)
{
    auto *remove = new QPushButton(text("common.delete"), parent);
    connect(remove, &QPushButton::clicked, this, [this, table, id] {
        // The deletion returns the records as they were before it, and the undo is made from them.
        // It is offered only when the deletion was stored.
        const Deletions::Deleted deleted = m_session.deleteBelonging(table, id);
        if (reportStoreResult(m_toasts, deleted.result, QStringLiteral("common.deleteFailed")))
            UndoToast::offer(m_toasts, m_session.undoOf(deleted.before));
    });
    return remove;
}

QWidget *BelongingsTab::abilityRow(const Record &ability)
{
    auto *row = new QFrame;
    row->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(row);
    layout->addWidget(textEditor(Tables::abilities, ability, "name", "character.name", row), 1);
    layout->addWidget(textEditor(Tables::abilities, ability, "description", "characters.description", row),
                      2);
    layout->addWidget(deleteButton(Tables::abilities, textField(ability, "id"), row));
    return row;
}

QWidget *BelongingsTab::itemRow(const Record &item)
{
    auto *row = new QFrame;
    row->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(row);
    const QString id = textField(item, "id");
    auto *type = new ChoiceCombo(itemTypes(), row);
    // load() looks the choice up by this name, so it must remain the item's id.
    type->setObjectName(id);
    type->retranslate();
    type->setValue(textField(item, "type"));
    // The id is captured by value, as the record passed in may be gone when the author picks a
    // type.
    connect(type, &ChoiceCombo::valueChosen, this, [this, id](const QString &value) {
        report(
            m_session.editBelonging(Tables::items, id, [&value](Record &r) { r["type"] = toUtf8(value); }));
    });
    layout->addWidget(textEditor(Tables::items, item, "name", "character.name", row), 1);
    layout->addWidget(type);
    layout->addWidget(textEditor(Tables::items, item, "effect", "characters.effect", row), 2);
    layout->addWidget(deleteButton(Tables::items, id, row));
    return row;
}

void BelongingsTab::report(const StoreResult &result)
{
    reportStoreResult(m_toasts, result, QStringLiteral("toast.error"));
}

void BelongingsTab::retranslate()
{
    m_abilitiesTitle->setText(text("characters.abilities"));
    m_addAbility->setText(text("characters.addAbility"));
    m_itemsTitle->setText(text("characters.items"));
    m_addItem->setText(text("characters.addItem"));
    // Makes load() build the rows anew although the records are the same: hints, delete buttons
    // and empty lines get their texts when they are built, and a refresh would leave them in the
    // old language.
    m_fields.invalidate();
    load();
}

} // namespace tessaly
