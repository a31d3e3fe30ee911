/*
 * Builds the location, timeline and faction panels once and shows the one that matches the entry's
 * kind, or none. Text lines are handed to the editor's binding while the panels are built, so
 * show() sets just the combos and pickers. Those report choices by signal together with the name
 * of the record field they belong to. Labels are recorded with their translation keys during
 * building and get their words in retranslate(), which the constructor runs last.
 */
#include "storybible/ui/worldkindfields.h"

#include "app/i18n.h"
#include "app/ui/choicecombo.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/fieldbinding.h"
#include "app/ui/stylerole.h"
#include "storybible/ui/timelinestrip.h"
#include "storybible/ui/worldpicker.h"
#include "storybible/worldchoices.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// The frame gets its layout here because addTitle(), addLine() and addPicker() append through
// parent->layout() and would fail on a parent without one.
QWidget *panelFrame(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    new QVBoxLayout(frame);
    return frame;
}

} // namespace

WorldKindFields::WorldKindFields(FieldBinding &binding, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The panels come before the connections below: building them is what sets m_locationType,
    // m_alignment and m_strip.
    layout->addWidget(m_location = locationPanel());
    layout->addWidget(m_timeline = timelinePanel(binding));
    layout->addWidget(m_faction = factionPanel(binding));
    // A combo reports just its value, so the field name is added here. The pickers carry their own
    // field name and are forwarded unchanged.
    connect(m_locationType, &ChoiceCombo::valueChosen, this,
            [this](const QString &value) { Q_EMIT valueChosen("locationType", value); });
    connect(m_alignment, &ChoiceCombo::valueChosen, this,
            [this](const QString &value) { Q_EMIT valueChosen("factionAlignment", value); });
    connect(m_strip, &TimelineStrip::entryActivated, this, &WorldKindFields::timelineEntryActivated);
    retranslate();
}

QLabel *WorldKindFields::addTitle(const char *key, QWidget *parent)
{
    auto *title = new QLabel(parent);
    StyleRole::set(title, "panelTitle");
    parent->layout()->addWidget(title);
    // The key is kept as a pointer, not copied, so it must live as long as this widget. String
    // literals do.
    m_labels.append({title, key});
    return title;
}

WorldPicker *WorldKindFields::addPicker(const char *field, const char *labelKey, QWidget *parent)
{
    auto *picker = new WorldPicker(field, labelKey, parent);
    parent->layout()->addWidget(picker);
    // Being in this list is what lets picker() find it and what makes show() and retranslate()
    // reach it.
    m_pickers.append(picker);
    connect(picker, &WorldPicker::chosen, this, &WorldKindFields::chosen);
    return picker;
}

CommittedLineEdit *WorldKindFields::addLine(FieldBinding &binding, const char *field, const char *labelKey,
                                            QWidget *parent)
{
    auto *label = new QLabel(parent);
    StyleRole::set(label, "sectionTitle");
    m_labels.append({label, labelKey});
    auto *line = new CommittedLineEdit(parent);
    line->setObjectName(QStringLiteral("worldField-") + QString::fromLatin1(field));
    parent->layout()->addWidget(label);
    parent->layout()->addWidget(line);
    // From here on the binding deals with this line's text; show() does not touch it.
    binding.bind(line, field);
    return line;
}

QWidget *WorldKindFields::locationPanel()
{
    QWidget *panel = panelFrame(this);
    addTitle("worldBuilding.locationDetails", panel);
    auto *typeLabel = new QLabel(panel);
    StyleRole::set(typeLabel, "sectionTitle");
    m_labels.append({typeLabel, "worldBuilding.locationType"});
    m_locationType = new ChoiceCombo(locationTypes(), panel);
    // The first argument is a translation key, not finished text.
    m_locationType->setNoValueRows(QStringLiteral("worldBuilding.selectOne"), QString());
    panel->layout()->addWidget(typeLabel);
    panel->layout()->addWidget(m_locationType);
    addPicker("appearsInChapterIds", "worldBuilding.appearsInChapters", panel);
    addPicker("notableCharacterIds", "worldBuilding.notableCharacters", panel);
    return panel;
}

QWidget *WorldKindFields::timelinePanel(FieldBinding &binding)
{
    QWidget *panel = panelFrame(this);
    addTitle("worldBuilding.timeline", panel);
    addLine(binding, "timelineDate", "worldBuilding.timelineDate", panel);
    addLine(binding, "timelineEra", "worldBuilding.timelineEra", panel);
    addLine(binding, "eventTitle", "worldBuilding.eventTitle", panel);
    // The strip shows the boxes given to setTimeline(), not fields of the entry, so it is not
    // bound.
    m_strip = new TimelineStrip(panel);
    panel->layout()->addWidget(m_strip);
    return panel;
}

QWidget *WorldKindFields::factionPanel(FieldBinding &binding)
{
    QWidget *panel = panelFrame(this);
    addTitle("worldBuilding.factionDetails", panel);
    addLine(binding, "factionType", "worldBuilding.factionType", panel);
    auto *alignmentLabel = new QLabel(panel);
    StyleRole::set(alignmentLabel, "sectionTitle");
    m_labels.append({alignmentLabel, "worldBuilding.alignment"});
    m_alignment = new ChoiceCombo(factionAlignments(), panel);
    m_alignment->setNoValueRows(QStringLiteral("worldBuilding.selectOne"), QString());
    panel->layout()->addWidget(alignmentLabel);
    panel->layout()->addWidget(m_alignment);
    // This panel and the location panel both offer characters, under different fields.
    // setCharacters() has to fill both.
    addPicker("memberCharacterIds", "worldBuilding.members", panel);
    addPicker("relatedFactionIds", "worldBuilding.relatedFactions", panel);
    return panel;
}

WorldPicker *WorldKindFields::picker(const char *field) const
{
    // Compares the characters rather than the pointers, since equal literals in different source
    // files may have different addresses. An unknown field gives null.
    for (WorldPicker *picker : m_pickers)
        if (qstrcmp(picker->field(), field) == 0)
            return picker;
    return nullptr;
}

QWidget *WorldKindFields::panel(const QString &kind) const
{
    if (kind == QLatin1String("location"))
        return m_location;
    if (kind == QLatin1String("timeline"))
        return m_timeline;
    // Any other kind has no panel and gives null, which show() relies on to hide all three.
    return kind == QLatin1String("faction") ? m_faction : nullptr;
}

void WorldKindFields::show(const Record &entry)
{
    const QString kind = textField(entry, "kind");
    // At most one panel equals the result for the kind. For "faction" the first two are hidden and
    // the third shown; for a kind without a panel nothing equals null, so all are hidden.
    for (QWidget *each : {m_location, m_timeline, m_faction})
        each->setVisible(each == panel(kind));
    m_locationType->setValue(textField(entry, "locationType"));
    m_alignment->setValue(textField(entry, "factionAlignment"));
    // Pickers in hidden panels are updated too, so none keeps the ids of the entry shown before.
    for (WorldPicker *picker : m_pickers)
        picker->show(entry);
}

void WorldKindFields::setChapters(const std::vector<LinkChoice> &numbered)
{
    // The result is used without a null check, here and in the two setters below. The names must
    // match those given to addPicker(), so rename a field in both places.
    picker("appearsInChapterIds")->setChoices(numbered);
}

void WorldKindFields::setCharacters(const std::vector<LinkChoice> &characters)
{
    picker("notableCharacterIds")->setChoices(characters);
    picker("memberCharacterIds")->setChoices(characters);
}

void WorldKindFields::setFactions(const std::vector<LinkChoice> &factions)
{
    picker("relatedFactionIds")->setChoices(factions);
}

void WorldKindFields::setTimeline(std::vector<TimelineBox> boxes, const QString &currentId)
{
    // The boxes were taken by value and are moved on, which spares copying a long timeline.
    m_strip->setBoxes(std::move(boxes), currentId);
}

void WorldKindFields::retranslate()
{
    // Titles, line labels and combo labels are all in this one list; the combos and pickers hold
    // further texts of their own and are told separately.
    for (const auto &[label, key] : m_labels)
        label->setText(translate(QString::fromLatin1(key)));
    m_locationType->retranslate();
    m_alignment->retranslate();
    for (WorldPicker *picker : m_pickers)
        picker->retranslate();
}

} // namespace tessaly
