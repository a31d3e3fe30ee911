/*
 * Turns a list of field descriptions into labelled editors and moves values both ways between them
 * and the session's working copy. Edits go out through the handler made in makeEditor(); load()
 * brings the draft back in. m_loading separates the two directions, so that filling an editor is
 * not stored as an edit.
 */
#include "storybible/ui/characterfieldsform.h"

#include "app/characterroles.h"
#include "app/i18n.h"
#include "app/ui/choicecombo.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/committedtextedit.h"
#include "app/workingcopy.h"
#include "storybible/characterlist.h"
#include "storybible/characterssession.h"

#include <QFormLayout>
#include <QLabel>

namespace tessaly {

CharacterFieldsForm::CharacterFieldsForm(CharactersSession &session, QList<Field> fields, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    auto *layout = new QFormLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setVerticalSpacing(10);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const Field &field : fields) {
        Row row{field, new QLabel(this), makeEditor(field)};
        layout->addRow(row.label, row.editor);
        m_rows.append(row);
    }
    retranslate();
}

CharacterFieldsForm::~CharacterFieldsForm() = default;

QWidget *CharacterFieldsForm::makeEditor(const Field &field)
{
    // Name and kind are copied because the handler outlives the field description, which belongs
    // to the constructor's argument.
    const std::string name = field.name;
    const Kind kind = field.kind;
    const auto store = [this, name, kind](const QString &text) {
        // Setting an editor's text in load() can raise the same signal as typing does; without
        // this check, showing a character would change its draft.
        if (m_loading)
            return;
        // A comma list is stored as a list of texts, the other kinds as one text; load() joins the
        // list again for display.
        m_session.edit([&](Record &character) {
            character[name] = kind == Kind::CommaList ? textList(splitCommaList(text)) : Record(toUtf8(text));
        });
    };
    if (kind == Kind::Role) {
        auto *combo = new ChoiceCombo(characterRoles(), this);
        connect(combo, &ChoiceCombo::valueChosen, this, store);
        return combo;
    }
    if (kind == Kind::Text) {
        auto *edit = new CommittedTextEdit(this);
        edit->setMinimumHeight(90);
        connect(edit, &CommittedTextEdit::committedTextChanged, this, store);
        return edit;
    }
    // Plain lines and comma lists share this editor; they differ in how the text is stored and
    // loaded.
    auto *edit = new CommittedLineEdit(this);
    connect(edit, &CommittedLineEdit::committedTextChanged, this, store);
    return edit;
}

void CharacterFieldsForm::load()
{
    const WorkingCopy *copy = m_session.selected();
    // Without a selection an empty record stands in, so the loop below needs no special case: it
    // reads from that record and disables each editor.
    const Record draft = copy ? copy->draft() : Record::object();
    m_loading = true;
    for (const Row &row : m_rows) {
        const QString value = row.field.kind == Kind::CommaList
                                  ? joinCommaList(textListField(draft, row.field.name))
                                  : textField(draft, row.field.name);
        // Text is set only when it differs, because setting it resets the cursor and the undo
        // history of an editor the user may be typing in.
        if (auto *combo = qobject_cast<ChoiceCombo *>(row.editor))
            combo->setValue(value);
        else if (auto *text = qobject_cast<CommittedTextEdit *>(row.editor);
                 text && text->toPlainText() != value)
            text->setPlainText(value);
        else if (auto *line = qobject_cast<CommittedLineEdit *>(row.editor); line && line->text() != value)
            line->setText(value);
        row.editor->setEnabled(copy != nullptr);
    }
    m_loading = false;
}

void CharacterFieldsForm::retranslate()
{
    for (const Row &row : m_rows) {
        row.label->setText(translate(QString::fromLatin1(row.field.labelKey)));
        // The placeholder is applied to single-line editors alone; a hint key given for a
        // multi-line field has no effect.
        if (auto *combo = qobject_cast<ChoiceCombo *>(row.editor))
            combo->retranslate();
        else if (auto *line = qobject_cast<CommittedLineEdit *>(row.editor); line && row.field.hintKey)
            line->setPlaceholderText(translate(QString::fromLatin1(row.field.hintKey)));
    }
}

QWidget *CharacterFieldsForm::editorOf(const char *name) const
{
    // Names are compared by content, so the caller need not pass the same pointer; an unknown name
    // gives null.
    for (const Row &row : m_rows)
        if (qstrcmp(row.field.name, name) == 0)
            return row.editor;
    return nullptr;
}

} // namespace tessaly
