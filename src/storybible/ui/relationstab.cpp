/*
 * Lists the relations of the session's selected character, grouped by the other character, and
 * lets them be filtered, added, edited and deleted. load() reads the groups and compares their
 * shape with the one on screen: the same shape refreshes the description in place, another one
 * rebuilds the group widgets. The edit handlers write to the session and hand the result to
 * report(); they leave the group widgets alone. m_expanded names the open group and is part of the
 * shape, so opening or closing a group leads to a rebuild.
 */
#include "storybible/ui/relationstab.h"

#include "app/choicetable.h"
#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/ui/chipgroup.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/confirmdestructive.h"
#include "app/ui/flowlayout.h"
#include "app/ui/stylerole.h"
#include "storybible/characterlist.h"
#include "storybible/characterssession.h"
#include "storybible/relationgroups.h"
#include "storybible/relationtypes.h"
#include "storybible/ui/chapterpicker.h"
#include "storybible/ui/characterbadge.h"
#include "storybible/ui/relationform.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

void clearLayout(QLayout *layout)
{
    // takeAt() hands the item over to the caller, so it is deleted here. The widget must outlive
    // the current call: a click on a group header runs expand() and load() and ends up here while
    // that button is still emitting its signal. Widgets in nested layouts are not reached, which
    // suits m_groupLayout, as load() puts plain widgets in it.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

} // namespace

RelationsTab::RelationsTab(CharactersSession &session, ToastCenter &toasts, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_toasts(toasts)
    , m_count(new QLabel(this))
    , m_chips(new ChipGroup(this))
    , m_toggleForm(new QPushButton(this))
    , m_form(new RelationForm(session, toasts, this))
    , m_groups(new QWidget)
    , m_groupLayout(new QVBoxLayout(m_groups))
{
    StyleRole::set(m_count, "sectionTitle");
    StyleRole::set(m_toggleForm, "ghost");
    m_toggleForm->setCheckable(true);
    m_form->hide();
    m_groupLayout->setContentsMargins(0, 0, 0, 0);
    m_groupLayout->setAlignment(Qt::AlignTop);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // m_groups was created without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(m_groups);
    auto *top = new QHBoxLayout;
    top->addWidget(m_count, 1);
    top->addWidget(m_toggleForm);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_chips);
    layout->addWidget(m_form);
    layout->addWidget(scroll, 1);
    // The button's checked state decides whether the form is visible. Cancelling, saving and
    // reset() therefore uncheck the button instead of hiding the form, which keeps the two in
    // step.
    connect(m_toggleForm, &QPushButton::toggled, m_form, &QWidget::setVisible);
    connect(m_form, &RelationForm::cancelled, this, [this] { m_toggleForm->setChecked(false); });
    connect(m_form, &RelationForm::saved, this, [this](const QString &relatedId) {
        m_toggleForm->setChecked(false);
        expand(relatedId);
    });
    connect(m_chips, &ChipGroup::currentChanged, this, &RelationsTab::load);
    // Ends in load(), so the tab is filled once during construction, after the layout and the
    // connections are in place.
    retranslate();
}

RelationsTab::~RelationsTab() = default;

void RelationsTab::reset()
{
    m_expanded.clear();
    m_form->clear();
    m_toggleForm->setChecked(false);
    load();
}

// An empty id closes the open group.
void RelationsTab::expand(const QString &relatedId)
{
    m_expanded = relatedId;
    load();
}

void RelationsTab::load()
{
    // Counts the session's relations without regard to the chosen chip, so the number can be
    // higher than what the filtered groups below add up to.
    m_count->setText(translate(QStringLiteral("characters.relationshipCount"),
                               {{QStringLiteral("n"), qint64(m_session.relations().size())}}));
    m_toggleForm->setEnabled(!m_session.selectedId().isEmpty());
    m_form->load();
    const std::vector<RelationGroup> groups = m_session.relationGroups(m_chips->current());
    // The same groups re-read (a description stored as typed, among others) keep their widgets.
    const QStringList shape = shapeOf(groups);
    // Refreshing the first relation of each group is enough, because groupBody() registers a field
    // for that one alone.
    if (m_fields.shows(shape)) {
        for (const RelationGroup &group : groups)
            m_fields.refresh({group.relations.front()});
        return;
    }
    // Has to come before the loop: groupBody() adds its description field to m_fields while the
    // new widgets are built.
    m_fields.reset(shape);
    clearLayout(m_groupLayout);
    for (const RelationGroup &group : groups)
        m_groupLayout->addWidget(groupWidget(group));
}

// Flattens what the group widgets depend on into one list, so that two readings can be compared.
// With "b" open and one relation r1 to Bo, it is "b", "b", "Bo", avatar id and role joined, "r1",
// "friend,rival", "c1"; adding a type changes the sixth entry and forces a rebuild. The
// description is left out, so storing one does not replace the field being typed in. Anything new
// that a group shows must be added here, or a change to it will not appear.
QStringList RelationsTab::shapeOf(const std::vector<RelationGroup> &groups) const
{
    QStringList shape{m_expanded};
    for (const RelationGroup &group : groups) {
        // Null when the session has no such character; empty strings then take the places of name,
        // avatar and role.
        const Record *related = m_session.character(group.relatedCharacterId);
        shape << group.relatedCharacterId << (related ? characterDisplayName(*related) : QString())
              << (related ? textField(*related, "avatarAssetId") + textField(*related, "role") : QString());
        for (const Record &relation : group.relations)
            shape << textField(relation, "id") << relationTypesOf(relation).join(QLatin1Char(','))
                  << textListField(relation, "chapterIds").join(QLatin1Char(','));
    }
    return shape;
}

QWidget *RelationsTab::groupWidget(const RelationGroup &group)
{
    auto *frame = new QFrame(m_groups);
    frame->setObjectName(QStringLiteral("relationGroup"));
    frame->setFrameShape(QFrame::StyledPanel);
    const Record *related = m_session.character(group.relatedCharacterId);
    auto *header = new QPushButton(frame);
    header->setObjectName(QStringLiteral("relationGroupHeader"));
    header->setFlat(true);
    header->setStyleSheet(QStringLiteral("text-align: left; padding: 6px;"));
    QStringList typeNames;
    for (const QString &type : group.types)
        typeNames.append(relationTypeText(type));
    // A character that cannot be found still gets a header, with a general text in place of the
    // name, so its relations can be opened and deleted.
    header->setText(
        (related ? characterDisplayName(*related) : text("characters.selectCharacter")) +
        (typeNames.isEmpty() ? QString() : QStringLiteral("   ·   ") + typeNames.join(QStringLiteral("、"))));
    if (related) {
        header->setIcon(QIcon(characterBadge(m_session, *related, 28)));
        header->setIconSize(QSize(28, 28));
    }
    // The handler needs its own copy, since the group belongs to a list that is gone once load()
    // returns.
    const QString relatedId = group.relatedCharacterId;
    // m_expanded is read at the time of the click: with a open, a click on b opens b and thereby
    // closes a, and a second click on b passes an empty id and closes it.
    connect(header, &QPushButton::clicked, this,
            [this, relatedId] { expand(m_expanded == relatedId ? QString() : relatedId); });
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(header);
    // Closed groups get no body, so their editors do not exist until the group is opened.
    if (m_expanded == relatedId)
        layout->addWidget(groupBody(group, frame));
    return frame;
}

// Builds the editors of the open group. Each relation has its own row of type chips, while
// description and chapters are read from and written to the first relation only. The group must
// hold at least one relation, because front() is called on it.
QWidget *RelationsTab::groupBody(const RelationGroup &group, QWidget *parent)
{
    auto *body = new QWidget(parent);
    auto *layout = new QVBoxLayout(body);
    for (const Record &relation : group.relations) {
        auto *row = new QWidget(body);
        auto *flow = new FlowLayout(row);
        const QString relationId = textField(relation, "id");
        for (const QString &type : relationTypesOf(relation)) {
            auto *chip = new QPushButton(relationTypeText(type) + QStringLiteral("  ×"), row);
            StyleRole::set(chip, "chip");
            chip->setToolTip(translate(QStringLiteral("characters.removeType"),
                                       {{QStringLiteral("type"), relationTypeText(type)}}));
            connect(chip, &QPushButton::clicked, this,
                    [this, relationId, type] { report(m_session.removeRelationType(relationId, type)); });
            flow->addWidget(chip);
        }
        layout->addWidget(row);
    }
    auto *addType = new QComboBox(body);
    addType->setObjectName(QStringLiteral("addRelationType"));
    addType->addItem(text("characters.addType"));
    for (const ChoiceTable::Choice &choice : relationTypes().choices())
        addType->addItem(relationTypeText(choice.value), choice.value);
    const QString relatedId = group.relatedCharacterId;
    // Entry 0 is the prompt added above and carries no type, so choosing it does nothing. The type
    // is added for the other character's id, not for one of the listed relations.
    connect(addType, &QComboBox::activated, this, [this, addType, relatedId](int index) {
        if (index > 0)
            report(m_session.addRelationType(relatedId, addType->itemData(index).toString()));
    });
    layout->addWidget(addType);

    const QString firstId = textField(group.relations.front(), "id");
    auto *description = new CommittedLineEdit(body);
    description->setText(textField(group.relations.front(), "description"));
    description->setObjectName(QStringLiteral("relationDescription"));
    description->setPlaceholderText(text("characters.description"));
    // Each committed change is stored at once; the tab is not rebuilt for it.
    connect(description, &CommittedLineEdit::committedTextChanged, this,
            [this, firstId](const QString &value) {
                report(m_session.editRelation(firstId,
                                              [&value](Record &r) { r["description"] = toUtf8(value); }));
            });
    // Registered under the relation's id with a reader for its value, so that load() can update
    // the field without rebuilding it.
    m_fields.add(firstId, description, [](const Record &r) { return textField(r, "description"); });
    auto *chapters = new ChapterPicker(m_session, body);
    chapters->setChosen(textListField(group.relations.front(), "chapterIds"));
    connect(chapters, &ChapterPicker::chosenChanged, this, [this, firstId](const QStringList &ids) {
        report(m_session.editRelation(firstId, [&ids](Record &r) { r["chapterIds"] = textList(ids); }));
    });
    auto *remove = new QPushButton(text("common.delete"), body);
    remove->setObjectName(QStringLiteral("deleteRelationGroup"));
    // Holds the relations as they were when the widget was built; the group passed in does not
    // live until the click.
    const RelationGroup copy = group;
    connect(remove, &QPushButton::clicked, this, [this, copy] { confirmDelete(copy); });
    layout->addWidget(new QLabel(text("characters.description"), body));
    layout->addWidget(description);
    layout->addWidget(new QLabel(text("characters.appearsIn"), body));
    layout->addWidget(chapters);
    layout->addWidget(remove, 0, Qt::AlignRight);
    return body;
}

void RelationsTab::confirmDelete(const RelationGroup &group)
{
    if (!confirmDestructive(this, {text("characters.deleteRelationTitle"),
                                   text("characters.deleteRelationText"), text("common.delete")}))
        return;
    // Every relation in the group goes, not just the first, and the ids are handed over in a
    // single call.
    QStringList ids;
    for (const Record &relation : group.relations)
        ids.append(textField(relation, "id"));
    // The success toast appears only if report() returns true; a failure is told under its own key
    // instead of the default one.
    if (report(m_session.deleteRelations(ids), "common.deleteFailed"))
        m_toasts.success(text("toast.deleted"));
}

bool RelationsTab::report(const StoreResult &result, const char *failureKey)
{
    return reportStoreResult(m_toasts, result, QString::fromLatin1(failureKey));
}

void RelationsTab::retranslate()
{
    // The empty value stands for no filter and is what load() then passes to relationGroups().
    ChipGroup::Chips chips{{QString(), text("common.all")}};
    for (const QString &type : relationFilterTypes())
        chips.append({type, relationTypeText(type)});
    m_chips->setChips(chips);
    m_toggleForm->setText(text("characters.addRelationship"));
    m_form->retranslate();
    // The shape holds type values and ids, not their translated labels, so a change of language
    // could leave it equal. Invalidating first makes load() build the groups again with the new
    // texts.
    m_fields.invalidate();
    load();
}

} // namespace tessaly
