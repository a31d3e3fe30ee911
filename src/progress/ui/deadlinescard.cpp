/*
 * Shows the deadlines in a scrolling list, or a label in its place when there are none.
 * showDeadlines hands the entries to the model, switches between label and list, and then fits the
 * height, which reads the row count and so has to come after the model is filled. The delegate's
 * remove click and the Delete key both end in requestDelete, which only emits a signal; the row
 * stays until new entries are shown.
 */
#include "progress/ui/deadlinescard.h"

#include "app/i18n.h"
#include "progress/ui/deadlinedelegate.h"
#include "progress/ui/deadlinemodel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaly {

DeadlinesCard::DeadlinesCard(QWidget *parent)
    : ProgressCard(parent)
    , m_empty(new QLabel(this))
    , m_model(new DeadlineModel(this))
    , m_list(new QListView(this))
{
    m_empty->setObjectName(QStringLiteral("noDeadlines"));
    m_list->setObjectName(QStringLiteral("deadlineList"));
    m_list->setModel(m_model);
    auto *delegate = new DeadlineDelegate(m_list);
    m_list->setItemDelegate(delegate);
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    // Rows cannot be selected, but the view still has a current index, and that is what the Delete
    // key acts on.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setAccessibleName(translate(QStringLiteral("progress.deadlines")));
    m_list->installEventFilter(this);
    connect(delegate, &DeadlineDelegate::removeClicked, this, &DeadlinesCard::requestDelete);
    body()->addWidget(m_empty);
    body()->addWidget(m_list);
    retranslate();
    fitHeight();
}

void DeadlinesCard::showDeadlines(const std::vector<DeadlineEntry> &entries)
{
    m_model->setEntries(entries);
    m_empty->setVisible(entries.empty());
    m_list->setVisible(!entries.empty());
    fitHeight();
}

void DeadlinesCard::retranslate()
{
    setTitle(translate(QStringLiteral("progress.deadlines")));
    m_empty->setText(translate(QStringLiteral("progress.noDeadlines")));
    m_list->setAccessibleName(translate(QStringLiteral("progress.deadlines")));
    m_model->refreshTexts();
}

bool DeadlinesCard::eventFilter(QObject *watched, QEvent *event)
{
    // Delete on the current row asks as its button does.
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && m_list->currentIndex().isValid()) {
        requestDelete(m_list->currentIndex());
        // True ends the key press here, so the list does not handle it as well.
        return true;
    }
    return ProgressCard::eventFilter(watched, event);
}

void DeadlinesCard::requestDelete(const QModelIndex &index)
{
    // The title is read through the model, so a book without one is passed on under its "untitled"
    // text, not as an empty string.
    Q_EMIT deleteRequested(index.data(DeadlineModel::BookIdRole).toString(),
                           index.data(DeadlineModel::TitleRole).toString());
}

// The list is as tall as its rows, up to visibleRows; beyond that it scrolls.
void DeadlinesCard::fitHeight()
{
    // The lower bound keeps one row's height for an empty list: 0 rows give 1, 3 give 3, and 20
    // give 8.
    m_list->setFixedHeight(std::clamp(m_model->rowCount(), 1, visibleRows) * DeadlineDelegate::rowHeight);
}

} // namespace tessaly
