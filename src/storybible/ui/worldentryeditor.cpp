/*
 * Shows one world entry for editing and hands the changes on along two paths. The text fields are
 * bound to the entry's working copy through one FieldBinding. The kind, the links and the kind
 * panel's choices leave as signals for the owner to store, and showRest brings them back from the
 * draft. The lists to choose from arrive through setChoices and are kept, because the entries on
 * offer depend on which entry is shown. Without an entry the widgets show an empty record.
 */
#include "storybible/ui/worldentryeditor.h"

#include "app/choicetable.h"
#include "app/dateformat.h"
#include "app/downscaledimage.h"
#include "app/i18n.h"
#include "app/tagtext.h"
#include "app/ui/chipgroup.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/fieldbinding.h"
#include "app/ui/keptasidebar.h"
#include "app/ui/stylerole.h"
#include "app/workingcopy.h"
#include "storybible/ui/worldkindfields.h"
#include "storybible/ui/worldpicker.h"
#include "storybible/worldchoices.h"
#include "writing/ui/compactrichtextfield.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr int kPreviewWidth = 240;

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

// The chips carry the stored kind values with their translated texts, so the list is built anew on
// each change of language.
ChipGroup::Chips kindChipList()
{
    ChipGroup::Chips chips;
    for (const ChoiceTable::Choice &kind : worldKinds().choices())
        chips.append({kind.value, worldKinds().textOf(kind.value)});
    return chips;
}

// Chapters as "Linked chapters" offers them, or with an untitled chapter's place in chapter order.
std::vector<LinkChoice> chapterChoices(const std::vector<LinkChoice> &chapters, bool numbered)
{
    std::vector<LinkChoice> choices;
    choices.reserve(chapters.size());
    // The index counts titled chapters too: if only the third chapter is untitled, its numbered
    // label gets n = 3, not 1.
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        LinkChoice choice = chapters[i];
        if (choice.untitled)
            choice.label = numbered ? translate(QStringLiteral("worldBuilding.untitledChapterAt"),
                                                {{QStringLiteral("n"), qint64(i + 1)}})
                                    : text("worldBuilding.untitledChapter");
        choices.push_back(std::move(choice));
    }
    return choices;
}

// Works on a copy, so the stored choices keep their untitled flag and labels and can be worded
// again in another language.
std::vector<LinkChoice> characterChoices(const std::vector<LinkChoice> &characters)
{
    std::vector<LinkChoice> choices = characters;
    for (LinkChoice &choice : choices)
        if (choice.untitled)
            choice.label = text("worldBuilding.untitledCharacter");
    return choices;
}

// The book's other entries, of one kind or of any.
std::vector<LinkChoice> entryChoices(const std::vector<Record> &entries, const QString &shownId,
                                     const QString &kind)
{
    // The shown entry is left out so that it cannot be linked to itself. An empty kind lets every
    // kind through, and the last value of a choice marks an entry without a name.
    std::vector<LinkChoice> choices;
    for (const Record &entry : entries) {
        const QString id = textField(entry, "id");
        if (id != shownId && (kind.isEmpty() || textField(entry, "kind") == kind))
            choices.push_back({id, worldEntryName(entry), textField(entry, "name").isEmpty()});
    }
    return choices;
}

} // namespace

// Members are created in the order the class declares them, not the order of this list. The
// binding must come before m_kindFields, which receives a reference to it.
WorldEntryEditor::WorldEntryEditor(QWidget *parent)
    : QWidget(parent)
    , m_binding(new FieldBinding(this))
    , m_keptAside(new KeptAsideBar(this))
    , m_kinds(new ChipGroup(this))
    , m_name(new CommittedLineEdit(this))
    , m_tags(new CommittedLineEdit(this))
    , m_categoryLabel(new QLabel(this))
    , m_category(new CommittedLineEdit(this))
    , m_addImage(new QPushButton(this))
    , m_image(new QLabel(this))
    , m_zoom(new QPushButton(this))
    , m_description(new CompactRichTextField(this))
    , m_kindFields(new WorldKindFields(*m_binding, this))
    , m_created(new QLabel(this))
    , m_delete(new QPushButton(this))
{
    setObjectName(QStringLiteral("worldEntryEditor"));
    m_name->setObjectName(QStringLiteral("worldField-name"));
    m_tags->setObjectName(QStringLiteral("worldField-tags"));
    m_category->setObjectName(QStringLiteral("worldField-customCategory"));
    StyleRole::set(m_categoryLabel, "sectionTitle");
    StyleRole::set(m_addImage, "ghost");
    StyleRole::set(m_zoom, "ghost");
    StyleRole::set(m_created, "hint");
    StyleRole::set(m_delete, "ghost");
    m_description->setMinimumHeight(140);

    // Creating the layout with this as parent installs it, which addLabel relies on when it calls
    // layout().
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->addWidget(m_keptAside);
    layout->addWidget(m_kinds);
    addLabel("worldBuilding.name", m_name);
    addLabel("worldBuilding.tags", m_tags);
    layout->addWidget(m_categoryLabel);
    layout->addWidget(m_category);
    auto *imageRow = new QHBoxLayout;
    imageRow->addWidget(m_addImage);
    imageRow->addWidget(m_zoom);
    imageRow->addStretch(1);
    layout->addLayout(imageRow);
    layout->addWidget(m_image);
    addLabel("worldBuilding.description", m_description);
    layout->addWidget(m_kindFields);
    layout->addWidget(buildLinks());
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_created, 1);
    bottom->addWidget(m_delete);
    layout->addLayout(bottom);
    layout->addStretch(1);

    m_binding->bind(m_name, "name");
    // Tags are a list in the record but one line of text in the field, so this binding takes a
    // function for each direction instead of a field name.
    m_binding->bind(
        m_tags, [](const Record &entry) { return joinTags(textListField(entry, "tags")); },
        [](Record &entry, const QString &tags) { entry["tags"] = textList(splitTags(tags)); });
    m_binding->bind(m_category, "customCategory");
    m_description->bindTo(*m_binding, "description");
    // The kind is not written here. The signal lets the owner change the record, as it does for
    // the choices made in the kind fields.
    connect(m_kinds, &ChipGroup::currentChanged, this,
            [this](const QString &kind) { Q_EMIT valueChosen("kind", kind); });
    connect(m_kindFields, &WorldKindFields::chosen, this, &WorldEntryEditor::chosen);
    connect(m_kindFields, &WorldKindFields::valueChosen, this, &WorldEntryEditor::valueChosen);
    connect(m_kindFields, &WorldKindFields::timelineEntryActivated, this,
            &WorldEntryEditor::timelineEntryActivated);
    connect(m_addImage, &QPushButton::clicked, this, &WorldEntryEditor::imageRequested);
    connect(m_zoom, &QPushButton::clicked, this, &WorldEntryEditor::zoomRequested);
    connect(m_delete, &QPushButton::clicked, this, &WorldEntryEditor::deleteRequested);
    // Has to follow buildLinks, which creates the links title and the pickers that get their texts
    // here.
    retranslate();
}

// Adds a titled field to the bottom of the editor's layout and remembers the label with its key
// for retranslate. The key is kept as a pointer, so it has to be a string literal or live as long
// as the editor.
void WorldEntryEditor::addLabel(const char *key, QWidget *field)
{
    auto *label = new QLabel(this);
    StyleRole::set(label, "sectionTitle");
    m_labels.append({label, key});
    layout()->addWidget(label);
    layout()->addWidget(field);
}

// Builds the frame with the three link pickers. Each picker is given the record field it stands
// for, and picker() finds it again by that name.
QWidget *WorldEntryEditor::buildLinks()
{
    auto *links = new QFrame(this);
    links->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(links);
    m_linksTitle = new QLabel(links);
    StyleRole::set(m_linksTitle, "panelTitle");
    layout->addWidget(m_linksTitle);
    // std::pair deduces const char * for both members, so literals of different lengths still form
    // one list.
    for (const auto &[field, key] : {std::pair{"linkedCharacterIds", "worldBuilding.linkedCharacters"},
                                     std::pair{"linkedChapterIds", "worldBuilding.linkedChapters"},
                                     std::pair{"linkedEntryIds", "worldBuilding.linkedEntries"}}) {
        auto *picker = new WorldPicker(field, key, links);
        layout->addWidget(picker);
        m_links.append(picker);
        connect(picker, &WorldPicker::chosen, this, &WorldEntryEditor::chosen);
    }
    return links;
}

// Compares the names by their text, since equal literals need not share an address. A field that
// is not among the links is looked up in the kind's own panel. setChoices uses the result without
// a check, so its field names must match those in buildLinks.
WorldPicker *WorldEntryEditor::picker(const char *field) const
{
    for (WorldPicker *picker : m_links)
        if (qstrcmp(picker->field(), field) == 0)
            return picker;
    return m_kindFields->picker(field);
}

// Null means that no entry is shown.
void WorldEntryEditor::setEntry(WorkingCopy *entry)
{
    if (entry) {
        connect(entry, &WorkingCopy::replaced, this, &WorldEntryEditor::showRest);
        // A stored choice may change more than its field (members join the linked characters).
        connect(entry, &WorkingCopy::saved, this, &WorldEntryEditor::showRest);
    }
    // The binding gets the copy first because showEntryChoices and showRest both read the shown
    // entry from it.
    m_binding->setCopy(entry);
    m_keptAside->setCopy(entry);
    showEntryChoices();
    showRest();
}

// Keeps the choices, as the entry lists must be filtered again whenever another entry is shown.
// The kind fields get untitled chapters numbered by their place; the linked chapters picker gets
// them without a number.
void WorldEntryEditor::setChoices(const Choices &choices)
{
    m_choices = choices;
    const std::vector<LinkChoice> characters = characterChoices(choices.characters);
    m_kindFields->setChapters(chapterChoices(choices.chapters, true));
    m_kindFields->setCharacters(characters);
    picker("linkedCharacterIds")->setChoices(characters);
    picker("linkedChapterIds")->setChoices(chapterChoices(choices.chapters, false));
    showEntryChoices();
}

// Needs both the kept choices and the shown entry, so setChoices and setEntry each call it. The
// factions go to the kind fields, while the linked entries may be of any kind.
void WorldEntryEditor::showEntryChoices()
{
    const QString shownId = m_binding->copy() ? m_binding->copy()->key() : QString();
    m_kindFields->setFactions(entryChoices(m_choices.entries, shownId, QStringLiteral("faction")));
    picker("linkedEntryIds")->setChoices(entryChoices(m_choices.entries, shownId, QString()));
}

// Keeps the boxes so that showRest can send them again with another current entry. Taking them by
// value matters there: showRest passes m_timeline itself, and the move then empties a copy rather
// than the member being assigned.
void WorldEntryEditor::setTimeline(std::vector<TimelineBox> boxes)
{
    m_timeline = std::move(boxes);
    m_kindFields->setTimeline(m_timeline, m_binding->copy() ? m_binding->copy()->key() : QString());
}

// Shows a preview at most 240 pixels wide with its proportions kept: 600 by 400 becomes 240 by
// 160, while a picture 200 wide stays as it is. If no image can be decoded, the preview and the
// zoom button are hidden.
void WorldEntryEditor::setImage(const QString &dataUrl)
{
    const QImage image = DownscaledImage::decodeDataUrl(dataUrl);
    m_image->setVisible(!image.isNull());
    m_zoom->setVisible(!image.isNull());
    m_image->setPixmap(
        image.isNull() ? QPixmap()
                       : QPixmap::fromImage(image.width() > kPreviewWidth
                                                ? image.scaledToWidth(kPreviewWidth, Qt::SmoothTransformation)
                                                : image));
}

// What the binding does not fill: the kind, the kind's panel, the pickers and the creation date.
void WorldEntryEditor::showRest()
{
    // With no copy bound, an empty object stands in, so the lines below need no case of their own
    // for it.
    const Record entry = m_binding->copy() ? m_binding->copy()->draft() : Record::object();
    const QString kind = textField(entry, "kind");
    m_kinds->setCurrent(kind);
    // The category line belongs to the custom kind alone; hiding it leaves the stored category in
    // the record.
    m_categoryLabel->setVisible(kind == QLatin1String("custom"));
    m_category->setVisible(kind == QLatin1String("custom"));
    m_kindFields->show(entry);
    for (WorldPicker *picker : m_links)
        picker->show(entry);
    m_createdAt = textField(entry, "createdAt");
    m_created->setText(
        translate(QStringLiteral("worldBuilding.created"),
                  {{QStringLiteral("date"), formatDate(m_createdAt, QStringLiteral("zh-TW"))}}));
    // The boxes are the same, but the current entry may have changed, and the strip has to mark
    // and scroll to it.
    setTimeline(m_timeline);
}

// Also runs at the end of the constructor, where it gives the widgets their first texts.
void WorldEntryEditor::retranslate()
{
    m_kinds->setChips(kindChipList());
    for (const auto &[label, key] : m_labels)
        label->setText(text(key));
    m_categoryLabel->setText(text("worldBuilding.category"));
    m_addImage->setText(text("worldBuilding.addImage"));
    m_zoom->setText(text("worldBuilding.zoomImage"));
    m_linksTitle->setText(text("worldBuilding.links"));
    m_delete->setText(text("worldBuilding.deleteEntry"));
    m_keptAside->retranslate();
    m_kindFields->retranslate();
    for (WorldPicker *picker : m_links)
        picker->retranslate();
    // The creation line is worded in showRest, and the new chips need their current kind set
    // again. Without an entry there is nothing to show again.
    if (m_binding->copy())
        showRest();
}

} // namespace tessaly
