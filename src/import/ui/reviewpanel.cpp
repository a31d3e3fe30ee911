/*
 * Lists the session's suggestions one target group at a time and lets the author select or skip
 * them. The selection lives in the session: buttons call setSelected, and the session's
 * selectionChanged signal rebuilds the rows, so the panel itself remembers just the current group.
 * A change of the suggestions runs refresh, which recounts the group chips and ends in showGroup.
 * The footer is built here but placed by the dialog, and its button only emits a request to add.
 */
#include "import/ui/reviewpanel.h"

#include "app/i18n.h"
#include "app/ui/chipgroup.h"
#include "app/ui/stylerole.h"
#include "import/importsession.h"
#include "import/sourcetext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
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

// Sets the order of the chips. Each value is compared with a suggestion's target and also
// completes an "import.target." translation key.
const QStringList kGroups{QStringLiteral("character"), QStringLiteral("world"), QStringLiteral("chapter"),
                          QStringLiteral("item")};

// Titles and contents come from imported sources, so they are shown as plain text: "<b>" appears
// as typed and is not read as markup. A null role leaves the label with its default style.
QLabel *plain(const QString &content, const char *role, QWidget *parent)
{
    auto *label = new QLabel(content, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (role)
        StyleRole::set(label, role);
    return label;
}

} // namespace

ReviewPanel::ReviewPanel(ImportSession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("importReview"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plain(text("reviewAsk"), nullptr, this));
    layout->addWidget(plain(text("review"), "hint", this));
    m_groups = new ChipGroup(this);
    layout->addWidget(m_groups);
    auto *groupBar = new QHBoxLayout;
    m_groupCount = new QLabel(this);
    auto *all = new QPushButton(text("selectAll"), this);
    auto *none = new QPushButton(text("selectNone"), this);
    StyleRole::set(all, "ghost");
    StyleRole::set(none, "ghost");
    groupBar->addWidget(m_groupCount, 1);
    groupBar->addWidget(all);
    groupBar->addWidget(none);
    layout->addLayout(groupBar);
    // Has no parent yet; setWidget below gives it to the scroll area, which then owns it.
    auto *list = new QWidget;
    m_rows = new QVBoxLayout(list);
    // This stretch stays the last item and pushes the rows to the top. showGroup relies on it both
    // when clearing and when inserting.
    m_rows->addStretch(1);
    auto *area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(list);
    area->setMinimumSize(560, 360);
    layout->addWidget(area, 1);

    // Created without a parent because it is not part of this panel's layout; the dialog takes it
    // through footer().
    m_footer = new QWidget;
    auto *footer = new QHBoxLayout(m_footer);
    m_selected = new QLabel(m_footer);
    auto *add = new QPushButton(text("addSelected"), m_footer);
    add->setObjectName(QStringLiteral("addSelected"));
    StyleRole::set(add, "primary");
    footer->addWidget(m_selected, 1);
    footer->addWidget(add);

    // The group is stored first, since showGroup reads m_group to pick the rows. The chips need no
    // rebuild here.
    connect(m_groups, &ChipGroup::currentChanged, this, [this](const QString &group) {
        m_group = group;
        showGroup();
    });
    connect(all, &QPushButton::clicked, this, [this] { selectGroup(true); });
    connect(none, &QPushButton::clicked, this, [this] { selectGroup(false); });
    connect(add, &QPushButton::clicked, this, &ReviewPanel::addSelectedRequested);
    // New suggestions can change the counts on the chips, so this path goes through refresh. A
    // selection change leaves those counts alone and needs new rows only.
    connect(&m_session, &ImportSession::suggestionsChanged, this, &ReviewPanel::refresh);
    connect(&m_session, &ImportSession::selectionChanged, this, &ReviewPanel::showGroup);
    showFirstGroup();
}

// With the targets world, character, chapter this picks "character"; with world, chapter it picks
// "world", the first. Without suggestions the group is empty and no rows appear.
void ReviewPanel::showFirstGroup()
{
    const QList<ImportSuggestion> &suggestions = m_session.draft().suggestions;
    const bool characters =
        std::any_of(suggestions.cbegin(), suggestions.cend(),
                    [](const ImportSuggestion &s) { return s.target == QLatin1String("character"); });
    m_group = characters ? QStringLiteral("character")
                         : (suggestions.isEmpty() ? QString() : suggestions.first().target);
    refresh();
}

void ReviewPanel::refresh()
{
    ChipGroup::Chips chips;
    // Groups without suggestions get no chip: two characters and one chapter give two chips, in
    // the order of kGroups.
    for (const QString &group : kGroups) {
        const auto count =
            std::count_if(m_session.draft().suggestions.cbegin(), m_session.draft().suggestions.cend(),
                          [&](const ImportSuggestion &s) { return s.target == group; });
        // The cast gives QVariant an integer type it has a constructor for, whatever type count_if
        // returns on the platform.
        if (count > 0)
            chips.append({group, text("groupCount",
                                      {{QStringLiteral("label"), text(QStringLiteral("target.") + group)},
                                       {QStringLiteral("count"), qint64(count)}})});
    }
    m_groups->setChips(chips);
    // The chips were just replaced, so the current group has to be marked again.
    m_groups->setCurrent(m_group);
    showGroup();
}

// Rebuilds the rows from the draft instead of updating them, so labels, button states and counts
// come from one pass over the same data.
void ReviewPanel::showGroup()
{
    // Stops at one remaining item, the stretch at the end.
    while (m_rows->count() > 1) {
        QLayoutItem *item = m_rows->takeAt(0);
        // A click on a row's own button can lead here through selectionChanged while that button
        // is still emitting. Hiding removes the row from view at once, and deleteLater waits for
        // the event loop.
        item->widget()->hide();
        item->widget()->deleteLater();
        // Frees the layout item alone; the widget it held is deleted separately.
        delete item;
    }
    int shown = 0;
    int selected = 0;
    const QString label = text(QStringLiteral("target.") + m_group);
    for (const ImportSuggestion &suggestion : m_session.draft().suggestions) {
        if (suggestion.target != m_group)
            continue;
        ++shown;
        selected += suggestion.selected ? 1 : 0;
        auto *row = new QFrame;
        StyleRole::set(row, "structureCard");
        auto *layout = new QVBoxLayout(row);
        auto *top = new QHBoxLayout;
        top->addWidget(plain(label + QStringLiteral(" · ") + suggestion.title, "sectionTitle", row), 1);
        auto *toggle = new QPushButton(
            translate(suggestion.selected ? QStringLiteral("common.skip") : QStringLiteral("common.add")),
            row);
        // The id and the wanted state are copied, because the loop's reference does not last until
        // the click. The state is the opposite of the one shown, and a rebuilt row gets a fresh
        // value.
        connect(toggle, &QPushButton::clicked, &m_session,
                [session = &m_session, id = suggestion.id, on = !suggestion.selected] {
                    session->setSelected(id, on);
                });
        top->addWidget(toggle);
        layout->addLayout(top);
        layout->addWidget(
            plain(text("source", {{QStringLiteral("name"), suggestion.sourceName}}), "hint", row));
        // A suggestion without a summary shows a shortened form of its content.
        layout->addWidget(
            plain(suggestion.summary.isEmpty() ? shortSummary(suggestion.content) : suggestion.summary,
                  "hint", row));
        if (suggestion.duplicate)
            layout->addWidget(plain(
                text("duplicate", {{QStringLiteral("title"), suggestion.duplicate->title}}), "hint", row));
        // Inserts just before the stretch, so the rows keep the draft's order.
        m_rows->insertWidget(m_rows->count() - 1, row);
    }
    // These counts cover the shown group: three characters with two selected give 2 and 3. The
    // footer's number below is asked from the session.
    m_groupCount->setText(text("groupSelected", {{QStringLiteral("selected"), selected},
                                                 {QStringLiteral("total"), shown},
                                                 {QStringLiteral("label"), label}}));
    m_selected->setText(text("selected", {{QStringLiteral("n"), m_session.selectedCount()}}));
}

// Suggestions of other groups keep their selection. The rows are not touched here; they follow
// through selectionChanged.
void ReviewPanel::selectGroup(bool selected)
{
    for (const ImportSuggestion &suggestion : m_session.draft().suggestions) {
        if (suggestion.target == m_group)
            m_session.setSelected(suggestion.id, selected);
    }
}

} // namespace tessaly
