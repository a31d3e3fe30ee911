/*
 * Builds a card whose fields read from and write to one working copy through a shared binding.
 * Each add method makes a widget, binds it to a named field with a writer(), and then hands the
 * copy to the binding. Texts only change the draft, while a picker's choice also goes through
 * storeNow(), which reports a failed save. Add texts before pickers, as the card places things in
 * the order they come.
 */
#include "storybible/ui/structurerow.h"

#include "app/choicetable.h"
#include "app/i18n.h"
#include "app/ui/choicecombo.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/committedtextedit.h"
#include "app/ui/fieldbinding.h"
#include "app/ui/keptasidebar.h"
#include "app/ui/stylerole.h"
#include "app/workingcopy.h"
#include "storybible/structuresession.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr int kTextLines = 3;

} // namespace

StructureRow::StructureRow(StructureSession &session, WorkingCopy *copy, QWidget *parent)
    : QFrame(parent)
    , m_session(session)
    , m_copy(copy)
    , m_binding(new FieldBinding(this))
{
    StyleRole::set(this, "structureCard");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    // An edit that met a change made elsewhere is offered back rather than lost; the bar is made
    // only then, as most rows never need one.
    connect(copy, &WorkingCopy::keptAsideChanged, this, [this] {
        // The signal can come more than once and also when nothing is kept aside, so the bar is
        // made a single time and only when there is something to offer.
        if (m_keptAside || !m_copy->keptAside())
            return;
        m_keptAside = new KeptAsideBar(this);
        m_keptAside->setCopy(m_copy);
        static_cast<QVBoxLayout *>(this->layout())->insertWidget(0, m_keptAside);
    });
}

StructureRow::~StructureRow() = default;

QLabel *StructureRow::addHeading(const QString &text)
{
    auto *heading = new QLabel(text, this);
    StyleRole::set(heading, "panelTitle");
    static_cast<QVBoxLayout *>(layout())->addWidget(heading);
    return heading;
}

void StructureRow::placeField(QWidget *field, const QString &label)
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    if (!label.isEmpty()) {
        auto *caption = new QLabel(label, this);
        StyleRole::set(caption, "hint");
        column->addWidget(caption);
    }
    column->addWidget(field);
}

void StructureRow::placePicker(QWidget *picker)
{
    // The picker line is added to the card with the first picker, so a text added after that would
    // land below it.
    if (!m_pickers) {
        m_pickers = new QHBoxLayout;
        m_pickers->setSpacing(8);
        m_pickers->addStretch(1);
        static_cast<QVBoxLayout *>(layout())->addLayout(m_pickers);
    }
    // The last item is the stretch, so a picker goes just before it: with two pickers the count is
    // 3 and the third goes in at 2, which keeps them to the left in the order added.
    m_pickers->insertWidget(m_pickers->count() - 1, picker);
}

// The returned function keeps the field pointer and not a copy of the name, so the name must live
// as long as the row, as a string literal does.
FieldBinding::Write StructureRow::writer(const char *field, bool nullWhenEmpty)
{
    return [this, field, nullWhenEmpty](Record &record, const QString &value) {
        // Seeding comes before the write, so that the defaults of a new record cannot replace the
        // value just entered.
        m_session.seed(m_copy, record);
        record[field] = nullWhenEmpty && value.isEmpty() ? Record(nullptr) : Record(toUtf8(value));
    };
}

std::function<void(const QString &)> StructureRow::bindPicker(QWidget *picker, std::function<QString()> shown,
                                                              std::function<void(const QString &)> show,
                                                              const char *field, bool nullWhenEmpty)
{
    const auto chosen = m_binding->bind(picker, {std::move(shown), std::move(show), [] { return false; }},
                                        FieldBinding::textOf(field), writer(field, nullWhenEmpty));
    placePicker(picker);
    // A choice is stored at once.
    return [this, chosen](const QString &value) {
        // The value must reach the draft first, as storeNow() saves whatever the copy holds at
        // that moment.
        chosen(value);
        storeNow();
    };
}

void StructureRow::addText(const char *field, const QString &label, const QString &placeholder,
                           bool multiLine)
{
    const FieldBinding::Write write = writer(field, false);
    if (multiLine) {
        auto *edit = new CommittedTextEdit(this);
        edit->setPlaceholderText(placeholder);
        edit->setTabChangesFocus(true);
        // The height follows the field's font: a line spacing of 20 gives 20 * 3 + 18 = 78 pixels.
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * kTextLines + 18);
        m_binding->bind(edit, FieldBinding::textOf(field), write);
        placeField(edit, label);
    } else {
        auto *edit = new CommittedLineEdit(this);
        edit->setPlaceholderText(placeholder);
        m_binding->bind(edit, FieldBinding::textOf(field), write);
        placeField(edit, label);
    }
    // The constructor gives the binding no copy, so each add method sets it once its field is
    // bound.
    m_binding->setCopy(m_copy);
}

void StructureRow::storeNow()
{
    // The session can delete the copy while the card still stands; the QPointer is then null and
    // there is nothing left to save.
    if (!m_copy)
        return;
    if (const StoreResult result = m_copy->save(); !result.ok())
        Q_EMIT storeFailed(result);
}

void StructureRow::addChoice(const char *field, const ChoiceTable &table)
{
    auto *combo = new ChoiceCombo(table, this);
    combo->retranslate();
    connect(combo, &ChoiceCombo::valueChosen, this,
            bindPicker(
                combo, [combo] { return combo->value(); },
                [combo](const QString &value) { combo->setValue(value); }, field, false));
    m_retranslate.push_back([this, combo] {
        combo->retranslate();
        m_binding->fill();
    });
    m_binding->setCopy(m_copy);
}

void StructureRow::addChapterChoice(const char *field, const QString &noneText,
                                    const ChapterChoiceCombo::Chapters &chapters)
{
    auto *combo = new ChapterChoiceCombo(noneText, chapters, this);
    const auto chosen = bindPicker(
        combo, [combo] { return combo->value(); }, [combo](const QString &value) { combo->setValue(value); },
        field, true);
    // The activated signal comes only from the user's choice, so setting the value from the record
    // does not store it again. The first row's empty value is written as null.
    connect(combo, &QComboBox::activated, this, [combo, chosen] { chosen(combo->value()); });
    m_binding->setCopy(m_copy);
}

// Only pickers made by addChoice() are listed here. Headings, captions, placeholders and chapter
// pickers hold finished texts from the caller, so they change language only when the owner builds
// the card anew.
void StructureRow::retranslate()
{
    for (const std::function<void()> &again : m_retranslate)
        again();
}

} // namespace tessaly
