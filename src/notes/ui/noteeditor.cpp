/*
 * Lays out the form for one note and keeps it in step with a WorkingCopy. Title, content and tags
 * go through a FieldBinding, while showRest() fills links, pin and creation date, both from
 * setNote() and when the copy emits replaced. Link edits leave as a changed signal that carries a
 * function to run on the record; save, pin and delete leave as bare requests, so storing is up to
 * the receiver. Labels and tooltips get their words in retranslate(), which has to run again after
 * a change of language.
 */
#include "notes/ui/noteeditor.h"

#include "app/dateformat.h"
#include "app/i18n.h"
#include "app/tagtext.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/fieldbinding.h"
#include "app/ui/keptasidebar.h"
#include "app/ui/linkchecklist.h"
#include "app/ui/stylerole.h"
#include "app/ui/theme.h"
#include "app/workingcopy.h"
#include "writing/ui/compactrichtextfield.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

// The label has no text yet: retranslate() sets it, first at the end of the constructor.
QLabel *sectionLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    StyleRole::set(label, "sectionTitle");
    return label;
}

} // namespace

NoteEditor::NoteEditor(QWidget *parent)
    : QWidget(parent)
    , m_binding(new FieldBinding(this))
    , m_keptAside(new KeptAsideBar(this))
    , m_title(new CommittedLineEdit(this))
    , m_pin(new QToolButton(this))
    , m_delete(new QToolButton(this))
    , m_content(new CompactRichTextField(this))
    , m_tagsLabel(sectionLabel(this))
    , m_tags(new CommittedLineEdit(this))
    , m_chaptersLabel(sectionLabel(this))
    , m_chapters(new LinkChecklist(this))
    , m_charactersLabel(sectionLabel(this))
    , m_characters(new LinkChecklist(this))
    , m_created(new QLabel(this))
    , m_save(new QPushButton(this))
{
    setObjectName(QStringLiteral("noteEditor"));
    QFont titleFont = m_title->font();
    Theme::scale(titleFont, 1.3);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    StyleRole::set(m_pin, "icon");
    m_pin->setCheckable(true);
    m_pin->setFont(Theme::withEmoji(m_pin->font()));
    m_pin->setText(QStringLiteral("📌"));
    StyleRole::set(m_delete, "icon");
    m_delete->setText(QStringLiteral("✕"));
    StyleRole::set(m_created, "hint");
    StyleRole::set(m_save, "primary");

    auto *top = new QHBoxLayout;
    top->addWidget(m_title, 1);
    top->addWidget(m_pin);
    top->addWidget(m_delete);
    auto *links = new QGridLayout;
    links->addWidget(m_chaptersLabel, 0, 0);
    links->addWidget(m_chapters, 1, 0);
    links->addWidget(m_charactersLabel, 0, 1);
    links->addWidget(m_characters, 1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_created, 1);
    bottom->addWidget(m_save);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_keptAside);
    layout->addLayout(top);
    layout->addWidget(m_content, 1);
    layout->addWidget(m_tagsLabel);
    layout->addWidget(m_tags);
    layout->addLayout(links);
    layout->addLayout(bottom);

    m_binding->bind(m_title, "title");
    m_content->bindTo(*m_binding, "content");
    // The field holds one line of text but the record holds a list, so the binding needs a
    // conversion each way: joinTags() for showing, splitTags() before writing.
    m_binding->bind(
        m_tags, [](const Record &note) { return joinTags(textListField(note, "tags")); },
        [](Record &note, const QString &tags) { note["tags"] = textList(splitTags(tags)); });
    // The ids are captured by value, since the function travels with the signal and may not rely
    // on this slot's argument. It replaces the whole list in the record rather than adding or
    // removing one id.
    connect(m_chapters, &LinkChecklist::chosenChanged, this, [this](const QStringList &ids) {
        Q_EMIT changed([ids](Record &note) { note["linkedChapterIds"] = textList(ids); });
    });
    connect(m_characters, &LinkChecklist::chosenChanged, this, [this](const QStringList &ids) {
        Q_EMIT changed([ids](Record &note) { note["linkedCharacterIds"] = textList(ids); });
    });
    // A checkable button flips itself before it emits clicked, so the flip is undone first. With
    // m_pinned false, a click checks the button, setChecked(false) unchecks it, and it stays so
    // until setPinned(true) arrives.
    connect(m_pin, &QToolButton::clicked, this, [this] {
        m_pin->setChecked(m_pinned); // the stored note decides
        Q_EMIT pinRequested();
    });
    connect(m_delete, &QToolButton::clicked, this, &NoteEditor::deleteRequested);
    connect(m_save, &QPushButton::clicked, this, &NoteEditor::saveRequested);
    retranslate();
}

void NoteEditor::setNote(WorkingCopy *note)
{
    if (note)
        connect(note, &WorkingCopy::replaced, this, &NoteEditor::showRest);
    m_binding->setCopy(note);
    m_keptAside->setCopy(note);
    showRest();
}

// What the binding does not fill: links, the pin and the creation date.
void NoteEditor::showRest()
{
    // Without a copy an empty record takes its place, so the values of the note shown before are
    // overwritten on the same path.
    const Record note = m_binding->copy() ? m_binding->copy()->draft() : Record::object();
    m_chapters->setChosen(textListField(note, "linkedChapterIds"));
    m_characters->setChosen(textListField(note, "linkedCharacterIds"));
    // Kept in its stored form so that retranslate() can format the date again for another
    // language; it must be set before the retranslate() below.
    m_createdAt = textField(note, "createdAt");
    setPinned(boolField(note, "pinned"));
    retranslate();
}

void NoteEditor::setChoices(const LinkChoices &choices)
{
    m_chapters->setChoices(choices.chapters);
    m_characters->setChoices(choices.characters);
}

// m_pinned is what the click handler restores, so it has to change together with the button.
void NoteEditor::setPinned(bool pinned)
{
    m_pinned = pinned;
    m_pin->setChecked(pinned);
    m_pin->setToolTip(text(pinned ? "notes.unpin" : "notes.pin"));
}

void NoteEditor::retranslate()
{
    m_title->setPlaceholderText(text("notes.titlePlaceholder"));
    m_delete->setToolTip(text("common.delete"));
    m_tagsLabel->setText(text("notes.tags"));
    m_chaptersLabel->setText(text("notes.linkChapters"));
    m_charactersLabel->setText(text("notes.linkCharacters"));
    m_chapters->setSearchPlaceholder(text("notes.searchChapters"));
    m_characters->setSearchPlaceholder(text("notes.searchCharacters"));
    m_created->setText(
        translate(QStringLiteral("notes.created"),
                  {{QStringLiteral("date"), formatDate(m_createdAt, I18n::instance().language())}}));
    m_save->setText(text("notes.save"));
    m_keptAside->retranslate();
    // Passing the current state again changes nothing but the tooltip, which depends on the
    // language.
    setPinned(m_pinned);
}

} // namespace tessaly
