/*
 * Shows the series in a two-column list that follows the database. A live query on books and
 * series calls readSeries, which rebuilds the rows from a fresh Shelf, so the rename and delete
 * actions don't touch the list themselves. Each row carries its series id, and the buttons and
 * both actions work from the id of the current row.
 */
#include "library/ui/serieslistdialog.h"

#include "app/i18n.h"
#include "app/workspace.h"
#include "library/librarytexts.h"
#include "library/ui/bookdeletionprompt.h"
#include "library/ui/seriesdialog.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString text(const char *key)
{
    return translate(QStringLiteral("library.seriesList.") + QLatin1String(key));
}

constexpr int kIdRole = Qt::UserRole;

} // namespace

SeriesListDialog::SeriesListDialog(Workspace &workspace, QWidget *parent)
    : QDialog(parent)
    , m_workspace(workspace)
    , m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("seriesListDialog"));
    setWindowTitle(text("title"));
    m_list->setObjectName(QStringLiteral("seriesList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({text("name"), text("bookCount")});
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // The list is still empty here, so updateButtons can't run before the two buttons it
    // dereferences exist. The first rows come from readSeries at the end of the constructor.
    connect(m_list, &QTreeWidget::currentItemChanged, this, &SeriesListDialog::updateButtons);
    connect(m_list, &QTreeWidget::itemActivated, this, &SeriesListDialog::renameCurrent);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(translate(QStringLiteral("common.close")));
    m_rename = buttons->addButton(text("rename"), QDialogButtonBox::ActionRole);
    m_rename->setObjectName(QStringLiteral("renameSeries"));
    m_delete = buttons->addButton(text("delete"), QDialogButtonBox::ActionRole);
    m_delete->setObjectName(QStringLiteral("deleteSeries"));
    connect(m_rename, &QPushButton::clicked, this, &SeriesListDialog::renameCurrent);
    connect(m_delete, &QPushButton::clicked, this, &SeriesListDialog::deleteCurrent);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(520, 420);

    // Books are watched too, because the second column counts the books of each series.
    m_query = new LiveQuery(
        workspace.db, {Tables::books, Tables::series}, [this] { readSeries(); }, this);
    readSeries();
}

void SeriesListDialog::readSeries()
{
    // Must be read before clear(), which deletes the items and the ids they hold.
    const QString current = currentId();
    const Shelf shelf = Shelf::read(m_workspace.db);
    m_list->clear();
    for (const ShelfSeries &series : shelf.series()) {
        auto *item = new QTreeWidgetItem(
            m_list, {LibraryTexts::seriesName(series.name),
                     translateCount(QStringLiteral("library.seriesList.books"), shelf.booksIn(series.id))});
        item->setData(0, kIdRole, series.id);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        if (series.id == current)
            m_list->setCurrentItem(item);
    }
    // The first row becomes current on the first fill, or when the series that was current is
    // gone.
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // Called directly as well, since an empty list makes no row current and the buttons must still
    // be disabled.
    updateButtons();
}

QString SeriesListDialog::currentId() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    return item ? item->data(0, kIdRole).toString() : QString();
}

void SeriesListDialog::updateButtons()
{
    m_rename->setEnabled(!currentId().isEmpty());
    m_delete->setEnabled(!currentId().isEmpty());
}

void SeriesListDialog::renameCurrent()
{
    // Reads the record anew by id, so the dialog starts from the stored fields and not from the
    // row's display text.
    const std::optional<Record> series = m_workspace.db.get(Tables::series, currentId());
    if (!series)
        return;
    auto *dialog = new SeriesDialog(m_workspace.db, m_workspace.toasts,
                                    RecordDefaults::withDefaults(Tables::series, *series), this,
                                    SeriesDialog::Purpose::Rename);
    // open() returns at once, so the dialog has to delete itself; otherwise closed ones would pile
    // up as children of this list.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void SeriesListDialog::deleteCurrent()
{
    if (const QString id = currentId(); !id.isEmpty())
        BookDeletionPrompt::deleteSeries(this, m_workspace, id);
}

} // namespace tessaly
