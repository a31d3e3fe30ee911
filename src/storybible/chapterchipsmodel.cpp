/*
 * Presents chapters as numbered, checkable rows and keeps the ticks as a set of ids, separate from
 * the rows, so chapters and choices can be set in either order. A tick arriving through setData()
 * changes the set and emits toggled(), while setChosen() only refreshes the view, so loading a
 * choice is not reported as an edit.
 */
#include "storybible/chapterchipsmodel.h"

#include "app/i18n.h"

namespace tessaly {

ChapterChipsModel::ChapterChipsModel(QObject *parent)
    : QAbstractListModel(parent)
{}

void ChapterChipsModel::setChapters(std::vector<ChapterSummary> chapters)
{
    beginResetModel();
    m_chapters = std::move(chapters);
    endResetModel();
}

void ChapterChipsModel::setChosen(const QStringList &chapterIds)
{
    // Compared as sets, so a different order or repeated ids cause no repaint.
    const QSet<QString> chosen(chapterIds.begin(), chapterIds.end());
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    if (!m_chapters.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
}

void ChapterChipsModel::setEditable(bool editable)
{
    if (editable == m_editable)
        return;
    m_editable = editable;
    // No roles are named because editability changes the item flags, which have no role of their
    // own.
    if (!m_chapters.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

int ChapterChipsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_chapters.size());
}

QVariant ChapterChipsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return translate(QStringLiteral("abilities.chapterN"), {{QStringLiteral("n"), index.row() + 1}});
    if (role == Qt::CheckStateRole)
        return m_chosen.contains(m_chapters[std::size_t(index.row())].id) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool ChapterChipsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The flags only advise a view, so a direct call on a read-only model is refused here.
    if (!index.isValid() || role != Qt::CheckStateRole || !m_editable)
        return false;
    const QString id = m_chapters[std::size_t(index.row())].id;
    const bool chosen = value.toInt() == Qt::Checked;
    if (chosen)
        m_chosen.insert(id);
    else
        m_chosen.remove(id);
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    Q_EMIT toggled(id, chosen);
    return true;
}

Qt::ItemFlags ChapterChipsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return m_editable ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsUserCheckable;
}

} // namespace tessaly
