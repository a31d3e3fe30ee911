/*
 * Feeds three filters into the session and mirrors the session's entries back as rows. Typing, a
 * committed tag or a picked character goes through applyFilter(), which hands one filter to the
 * session; showList() then rebuilds the rows from the session's list when it is called. A newly
 * current row is offered to the session, which may refuse it, and showSelection() then puts the
 * mark back. The session holds the selection and the filter, so rebuilding widgets must not look
 * like a choice by the author.
 */
#include "storybible/ui/worldentrylist.h"

#include "app/i18n.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/filterbar.h"
#include "app/ui/stylerole.h"
#include "storybible/ui/worldrowdelegate.h"
#include "storybible/worldsession.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QShortcut>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

} // namespace

WorldEntryList::WorldEntryList(WorldSession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_search(new FilterBar(this))
    , m_tag(new CommittedLineEdit(this))
    , m_character(new QComboBox(this))
    , m_list(new QListWidget(this))
    , m_rows(new WorldRowDelegate(m_list))
    , m_empty(new QLabel(this))
{
    m_search->setTrimsQuery(false);
    m_search->searchField()->setObjectName(QStringLiteral("worldSearch"));
    m_tag->setObjectName(QStringLiteral("worldTagFilter"));
    m_tag->setClearButtonEnabled(true);
    m_character->setObjectName(QStringLiteral("worldCharacterFilter"));
    m_list->setObjectName(QStringLiteral("worldEntryList"));
    m_list->setItemDelegate(m_rows);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(true);
    setMinimumWidth(250);
    StyleRole::set(m_empty, "emptyText");
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_search);
    layout->addWidget(m_tag);
    layout->addWidget(m_character);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_empty, 1);

    connect(m_search, &FilterBar::filterChanged, this, &WorldEntryList::applyFilter);
    connect(m_tag, &CommittedLineEdit::committedTextChanged, this, &WorldEntryList::applyFilter);
    // activated fires when the author picks a row, not when fillCharacters() sets the index, so
    // refilling the box does not come back here.
    connect(m_character, &QComboBox::activated, this, &WorldEntryList::applyFilter);
    connect(m_rows, &WorldRowDelegate::deleteRequested, this, &WorldEntryList::deleteRequested);
    // The widget context limits the key to the list's own focus. With a wider context, Delete
    // pressed in the search or tag field could ask to delete an entry.
    auto *remove = new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] {
        if (const QListWidgetItem *item = m_list->currentItem())
            Q_EMIT deleteRequested(item->data(WorldRowDelegate::IdRole).toString());
    });
    // The item is null when the list loses its current row, and the session is then left alone.
    // After a refusal the reset is queued, because the list is still in the middle of changing its
    // current row while this signal runs.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        // An edit that cannot be stored keeps its entry (the session said why).
        if (item && !m_session.select(item->data(WorldRowDelegate::IdRole).toString()))
            QMetaObject::invokeMethod(this, &WorldEntryList::showSelection, Qt::QueuedConnection);
    });
    retranslate();
}

void WorldEntryList::applyFilter()
{
    // Starts from the session's filter, so whatever else it holds beside these three parts is
    // kept.
    WorldFilter filter = m_session.filter();
    filter.search = m_search->query();
    filter.tag = m_tag->text();
    filter.characterId = m_character->currentData().toString();
    m_session.setFilter(filter);
}

void WorldEntryList::showList()
{
    // Clearing and filling can move the current row. Unblocked, that would reach the session as a
    // selection.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const Record &entry : m_session.listed()) {
        const WorldRow row = worldRow(entry);
        auto *item = new QListWidgetItem(row.name, m_list);
        item->setData(WorldRowDelegate::IdRole, row.id);
        item->setData(WorldRowDelegate::SubtitleRole, row.subtitle);
        item->setData(WorldRowDelegate::TagsRole, row.tags);
        item->setToolTip(row.name);
    }
    m_list->setVisible(!m_session.listed().empty());
    m_empty->setVisible(m_session.listed().empty());
    showSelection();
}

void WorldEntryList::showSelection()
{
    const QSignalBlocker blocker(m_list);
    // Clearing first leaves no row marked when the shown entry is filtered out of the list.
    m_list->setCurrentItem(nullptr);
    const QString shown = m_session.shownId();
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(WorldRowDelegate::IdRole).toString() == shown)
            m_list->setCurrentRow(i);
}

void WorldEntryList::setCharacters(const std::vector<LinkChoice> &characters)
{
    if (characters == m_characters)
        return;
    m_characters = characters;
    fillCharacters();
}

void WorldEntryList::fillCharacters()
{
    // Read from the session before the box is cleared, since clearing loses the box's own choice.
    const QString chosen = m_session.filter().characterId;
    const QSignalBlocker blocker(m_character);
    m_character->clear();
    // The first row carries an empty id, which stands for no character filter.
    m_character->addItem(text("worldBuilding.allLinkedCharacters"), QString());
    for (const LinkChoice &character : m_characters)
        m_character->addItem(character.untitled ? text("worldBuilding.untitledCharacter") : character.label,
                             character.id);
    // findData gives -1 for a missing id, which max turns into row 0. With characters a and b, a
    // chosen b lands on row 2; a chosen c lands on row 0, whose empty id differs from c, so the
    // filter is applied again without it.
    m_character->setCurrentIndex(std::max(0, m_character->findData(chosen)));
    if (m_character->currentData().toString() != chosen)
        applyFilter(); // the chosen character is gone
}

void WorldEntryList::retranslate()
{
    m_search->setPlaceholder(text("worldBuilding.searchEntries"));
    m_tag->setPlaceholderText(text("worldBuilding.filterByTag"));
    m_empty->setText(text("worldBuilding.empty"));
    fillCharacters();
}

} // namespace tessaly
