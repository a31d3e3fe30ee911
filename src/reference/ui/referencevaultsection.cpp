/*
 * Joins the panels that write a reference with the list of those already saved. A change of the
 * notes or of the current book makes the live query call read(), which fills m_references; chips
 * and cards are both derived from that vector, so a new search or chip only redoes the cards. Both
 * panels work on one composer, and its changed signal refreshes them together. Deleting writes to
 * the store alone, and the list catches up through the query.
 */
#include "reference/ui/referencevaultsection.h"

#include "ai/aireferences.h"
#include "app/currentbook.h"
#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/ui/emptystate.h"
#include "app/ui/filterbar.h"
#include "app/ui/stylerole.h"
#include "app/undotoast.h"
#include "app/workspace.h"
#include "reference/referencecomposer.h"
#include "reference/referencelibrary.h"
#include "reference/ui/referencecard.h"
#include "reference/ui/referenceentrypanel.h"
#include "reference/ui/referenceimportpanel.h"
#include "store/deletions.h"
#include "store/livequery.h"
#include "store/tablenames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

// Members are built in the order the class declares them, so m_composer must stay declared before
// m_import and m_entry, which take a reference to it.
ReferenceVaultSection::ReferenceVaultSection(Workspace &workspace, ReferenceReader &reader, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_intro(new QLabel(this))
    , m_composer(new ReferenceComposer(workspace.db, workspace.toasts, reader, this))
    , m_import(new ReferenceImportPanel(*m_composer, this))
    , m_entry(new ReferenceEntryPanel(workspace.db, *m_composer, this))
    , m_listTitle(new QLabel(this))
    , m_count(new QLabel(this))
    , m_filter(new FilterBar(this))
    , m_cards(new QWidget(this))
    , m_cardLayout(new QVBoxLayout(m_cards))
    , m_empty(new EmptyState(this))
{
    setObjectName(QStringLiteral("referenceVault"));
    m_intro->setWordWrap(true);
    StyleRole::set(m_intro, "hint");
    StyleRole::set(m_listTitle, "panelTitle");
    StyleRole::set(m_count, "hint");
    m_count->setObjectName(QStringLiteral("referenceCount"));
    m_filter->setObjectName(QStringLiteral("referenceFilter"));
    m_empty->setObjectName(QStringLiteral("referenceEmpty"));
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(8);

    auto *heading = new QHBoxLayout;
    heading->addWidget(m_listTitle);
    heading->addStretch(1);
    heading->addWidget(m_count);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_intro);
    layout->addWidget(m_import);
    layout->addWidget(m_entry);
    layout->addLayout(heading);
    layout->addWidget(m_filter);
    layout->addWidget(m_cards);
    layout->addWidget(m_empty);
    layout->addStretch(1);

    // Filtering works on the references already in memory and does not read the database.
    connect(m_filter, &FilterBar::filterChanged, this, &ReferenceVaultSection::showList);
    m_query = new LiveQuery(
        workspace.db, {Tables::notes}, [this] { read(); }, this);
    // The query watches only the notes table, and switching books need not touch it, so the
    // refresh is asked for here.
    connect(&workspace.currentBook, &CurrentBook::changed, m_query, &LiveQuery::refresh);
    connect(&workspace.currentBook, &CurrentBook::changed, this,
            [this](const std::optional<QString> &bookId) {
                m_composer->setBook(bookId);
                m_entry->setBook(bookId);
            });
    connect(m_composer, &ReferenceComposer::changed, this, &ReferenceVaultSection::showForm);
    // The signal reports only later changes, so the composer gets the present book here; the entry
    // panel gets it in showEvent().
    m_composer->setBook(workspace.currentBook.id());
    connect(&I18n::instance(), &I18n::languageChanged, this, &ReferenceVaultSection::retranslate);
    retranslate();
}

void ReferenceVaultSection::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_query->setAwake(true);
    // Passed on at each showing, even for an unchanged book; the first time, this is how the entry
    // panel learns its book unless a change of book came earlier.
    m_entry->setBook(m_workspace.currentBook.id());
}

void ReferenceVaultSection::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_query->setAwake(false);
}

void ReferenceVaultSection::read()
{
    m_references = scopeAiReferences(m_workspace.db, m_workspace.currentBook.id());
    // The chips come before the list because showList() filters by the bar's current chip.
    showChips();
    showList();
}

void ReferenceVaultSection::showForm()
{
    m_import->refresh();
    m_entry->refresh();
}

void ReferenceVaultSection::showChips()
{
    ChipGroup::Chips chips;
    // The counts cover all references in scope, whatever the search says. An empty tag stands for
    // the whole list and gets the label for "all".
    for (const auto &[tag, count] : referenceTagCounts(m_references)) {
        const QString label =
            tag.isEmpty() ? translate(QStringLiteral("common.all")) : referenceTagLabel(tag);
        chips.append({tag, QStringLiteral("%1 %2").arg(label).arg(count)});
    }
    m_filter->setChips(chips);
}

void ReferenceVaultSection::showList()
{
    const std::vector<Record> shown = filterReferences(m_references, m_filter->query(), m_filter->chip());
    // The cards are not updated in place: each call drops the old ones and builds new ones for
    // what passes the filter.
    while (QLayoutItem *item = m_cardLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Record &reference : shown) {
        auto *card = new ReferenceCard(reference, m_cards);
        // The handlers below capture this copy of the id, because the record belongs to a vector
        // that ends with this call.
        const QString id = card->referenceId();
        // Restores the open card after a rebuild. It comes before the connections, so that
        // restoring cannot reach the handler that writes m_expandedId. One id is kept, so at most
        // the card bearing it is reopened.
        card->setExpanded(id == m_expandedId);
        connect(card, &ReferenceCard::expandedChanged, this,
                [this, id](bool expanded) { m_expandedId = expanded ? id : QString(); });
        connect(card, &ReferenceCard::deleteRequested, this, [this, id] { deleteReference(id); });
        m_cardLayout->addWidget(card);
    }
    // Counts what is shown, not what is in scope: if a search leaves 3 of 12 references, n is 3.
    m_count->setText(
        translate(QStringLiteral("ref.saved.entries"), {{QStringLiteral("n"), qint64(shown.size())}}));
    // Exactly one of the two is visible. The empty state also appears when references exist but
    // none passes the filter.
    m_cards->setVisible(!shown.empty());
    m_empty->setVisible(shown.empty());
}

void ReferenceVaultSection::deleteReference(const QString &id)
{
    const Deletions::Deleted deleted = Deletions::deleteRecord(m_workspace.db, Tables::notes, id);
    // A failed deletion is reported and ends here, so no undo is offered for it.
    if (!reportStoreResult(m_workspace.toasts, deleted.result, QStringLiteral("common.deleteFailed")))
        return;
    Database &db = m_workspace.db;
    // The undo holds the database and its own copy of the deleted data instead of this section, so
    // it does not depend on the section still existing.
    UndoToast::offer(m_workspace.toasts,
                     [&db, before = deleted.before] { return Deletions::restore(db, before); });
}

void ReferenceVaultSection::retranslate()
{
    m_intro->setText(translate(QStringLiteral("settings.reference.text")));
    m_listTitle->setText(translate(QStringLiteral("ref.saved.title")));
    m_filter->setPlaceholder(translate(QStringLiteral("ref.saved.search")));
    m_empty->setTexts(translate(QStringLiteral("ref.saved.empty")), QString());
    m_import->retranslate();
    m_entry->retranslate();
    // Chip labels and the count hold translated text, so both are made again from m_references,
    // without another read.
    showChips();
    showList();
}

} // namespace tessaly
