/*
 * Collects a related character, one or more types, a description and chapters, and hands them to
 * the session as a new relation. The type buttons feed m_types through typeToggled(), and both
 * they and the character drop-down end in updateSave(), which decides whether saving is possible.
 * save() clears the form and emits saved() once the store reports success; after a failure the
 * input stays. load() refills the character list while keeping the choice, and it also runs at the
 * end of retranslate(), so the constructor needs no separate call.
 */
#include "storybible/ui/relationform.h"

#include "app/choicetable.h"
#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/flowlayout.h"
#include "app/ui/stylerole.h"
#include "storybible/characterlist.h"
#include "storybible/characterssession.h"
#include "storybible/relationtypes.h"
#include "storybible/ui/chapterpicker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

RelationForm::RelationForm(CharactersSession &session, ToastCenter &toasts, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_toasts(toasts)
    , m_character(new QComboBox(this))
    , m_typesLabel(new QLabel(this))
    , m_descriptionLabel(new QLabel(this))
    , m_description(new CommittedLineEdit(this))
    , m_chaptersLabel(new QLabel(this))
    , m_chapters(new ChapterPicker(session, this))
    , m_cancel(new QPushButton(this))
    , m_save(new QPushButton(this))
{
    setObjectName(QStringLiteral("relationForm"));
    auto *types = new QWidget(this);
    auto *typeFlow = new FlowLayout(types);
    for (const ChoiceTable::Choice &choice : relationTypes().choices()) {
        auto *button = new QPushButton(types);
        StyleRole::set(button, "filterChip");
        button->setCheckable(true);
        // The type's value is kept on the button, where typeButton() looks it up and retranslate()
        // finds its text.
        button->setProperty("relationType", choice.value);
        const QString type = choice.value;
        connect(button, &QPushButton::toggled, this, [this, type](bool on) { typeToggled(type, on); });
        typeFlow->addWidget(button);
        m_typeButtons.append(button);
    }
    StyleRole::set(m_save, "primary");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_character);
    layout->addWidget(m_typesLabel);
    layout->addWidget(types);
    layout->addWidget(m_descriptionLabel);
    layout->addWidget(m_description);
    layout->addWidget(m_chaptersLabel);
    layout->addWidget(m_chapters);
    layout->addLayout(buttons);
    // updateSave() runs whenever load() empties or refills the list, so m_save has to exist before
    // this connection.
    connect(m_character, &QComboBox::currentIndexChanged, this, &RelationForm::updateSave);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        clear();
        Q_EMIT cancelled();
    });
    connect(m_save, &QPushButton::clicked, this, &RelationForm::save);
    retranslate();
}

RelationForm::~RelationForm() = default;

// Returns null for a type that has no button.
QPushButton *RelationForm::typeButton(const QString &type) const
{
    for (QPushButton *button : m_typeButtons)
        if (button->property("relationType").toString() == type)
            return button;
    return nullptr;
}

void RelationForm::load()
{
    // Remembers the character by id, since its row may move when the list is rebuilt.
    const QString chosen = m_character->currentData().toString();
    m_character->clear();
    // Row 0 is a prompt without an id; updateSave() recognises it by its row and save() by its
    // empty data.
    m_character->addItem(translate(QStringLiteral("characters.chooseCharacter")));
    for (const Record &character : m_session.characters()) {
        const QString id = textField(character, "id");
        // Leaves out the selected character, so it cannot be related to itself here.
        if (id != m_session.selectedId())
            m_character->addItem(characterDisplayName(character), id);
    }
    // findData() returns -1 when the remembered character is gone or has become the selected one;
    // max() turns that into row 0, the prompt.
    m_character->setCurrentIndex(std::max(0, m_character->findData(chosen)));
    m_chapters->setChosen(m_chapters->chosen());
    updateSave();
}

void RelationForm::clear()
{
    m_character->setCurrentIndex(0);
    // setChecked() emits toggled for a button that was on, so typeToggled() takes its type out of
    // m_types during this loop.
    for (QPushButton *button : m_typeButtons)
        button->setChecked(false);
    m_types.clear();
    m_description->clear();
    m_chapters->setChosen({});
    updateSave();
}

void RelationForm::typeToggled(const QString &type, bool on)
{
    // Removing before adding keeps each type in the list once and puts it in the order of picking:
    // a, then b, then a off and on again gives b, a.
    m_types.removeAll(type);
    if (on)
        m_types.append(type);
    updateSave();
}

void RelationForm::updateSave()
{
    // Row 0 is the prompt and -1 an empty list, so a real character starts at row 1.
    m_save->setEnabled(m_character->currentIndex() > 0 && !m_types.isEmpty());
}

void RelationForm::save()
{
    // A copy of the id, which is still needed for saved() after clear() has put the drop-down back
    // to the prompt.
    const QString related = m_character->currentData().toString();
    if (related.isEmpty()) {
        m_toasts.warning(translate(QStringLiteral("characters.selectCharacter")));
        return;
    }
    if (m_types.isEmpty()) {
        m_toasts.warning(translate(QStringLiteral("characters.selectTypeWarning")));
        return;
    }
    if (!reportStoreResult(
            m_toasts, m_session.addRelation(related, m_types, m_description->text(), m_chapters->chosen()),
            QStringLiteral("toast.error")))
        return; // the form stays open with what was entered
    clear();
    Q_EMIT saved(related);
}

void RelationForm::retranslate()
{
    for (QPushButton *button : m_typeButtons)
        button->setText(relationTypeText(button->property("relationType").toString()));
    m_typesLabel->setText(translate(QStringLiteral("characters.selectType")));
    m_descriptionLabel->setText(translate(QStringLiteral("characters.description")));
    m_chaptersLabel->setText(translate(QStringLiteral("characters.appearsIn")));
    m_cancel->setText(translate(QStringLiteral("common.cancel")));
    m_save->setText(translate(QStringLiteral("characters.saveRelationship")));
    // Rebuilds the character list because its prompt is translated too; the chosen character
    // survives.
    load();
}

} // namespace tessaly
