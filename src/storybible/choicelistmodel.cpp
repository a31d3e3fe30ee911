/*
 * Holds the rows of a drop-down as value and text pairs, with at most one extra row for a value
 * outside the choices. The extra row is stored in the same vector, so it must stay last: m_extra
 * tells whether the last entry is that row. Each change is wrapped in the matching begin and end
 * calls, which attached views rely on to stay in step.
 */
#include "storybible/choicelistmodel.h"

namespace tessaly {

ChoiceListModel::ChoiceListModel(QObject *parent)
    : QAbstractListModel(parent)
{}

void ChoiceListModel::setChoices(Choices choices)
{
    beginResetModel();
    m_choices = std::move(choices);
    // The new vector replaces the extra row along with the rest, so a caller that still needs it
    // must call setExtra() again.
    m_extra = false;
    endResetModel();
}

void ChoiceListModel::setExtra(const QString &value)
{
    // Dropping the old extra first keeps it to one row. With 3 choices the extra goes in at row 3,
    // and a second call removes row 3 and inserts it anew.
    clearExtra();
    const int row = int(m_choices.size());
    beginInsertRows({}, row, row);
    m_choices.emplace_back(value, value);
    m_extra = true;
    endInsertRows();
}

void ChoiceListModel::clearExtra()
{
    if (!m_extra)
        return;
    const int row = int(m_choices.size()) - 1;
    beginRemoveRows({}, row, row);
    m_choices.pop_back();
    m_extra = false;
    endRemoveRows();
}

// The first match wins and the extra row is searched too; -1 means that no row has the value.
int ChoiceListModel::rowOf(const QString &value) const
{
    for (std::size_t i = 0; i < m_choices.size(); ++i)
        if (m_choices[i].first == value)
            return int(i);
    return -1;
}

int ChoiceListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_choices.size());
}

QVariant ChoiceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto &[value, text] = m_choices[std::size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text;
    if (role == Qt::UserRole)
        return value;
    return {};
}

} // namespace tessaly
