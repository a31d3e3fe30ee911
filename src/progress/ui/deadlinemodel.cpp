/*
 * Serves deadline entries to a list view, holding a copy of them and making each text when its
 * role is asked for. setEntries swaps the whole list inside a model reset, whereas refreshTexts
 * keeps the rows and announces them as changed. As the language is read on each request, that
 * announcement is enough to show new wording.
 */
#include "progress/ui/deadlinemodel.h"

#include "app/dateformat.h"
#include "app/i18n.h"

#include <QLocale>

namespace tessaly {

DeadlineModel::DeadlineModel(QObject *parent)
    : QAbstractListModel(parent)
{}

int DeadlineModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant DeadlineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const DeadlineEntry &entry = m_entries.at(std::size_t(index.row()));
    switch (role) {
    case TitleRole:
    case Qt::AccessibleTextRole:
        return titleOf(entry);
    case WhenRole: {
        const QString language = I18n::instance().language();
        return formatDate(entry.deadline, language) + QStringLiteral(" · ") +
               formatDeadline(entry.deadline, language);
    }
    case WordsRole:
        // An entry without a target shows 0 in its place.
        return translate(QStringLiteral("progress.deadlineWords"),
                         {{QStringLiteral("words"), QLocale().toString(entry.words)},
                          {QStringLiteral("target"), QLocale().toString(entry.target.value_or(0))}});
    case RatioRole:
        return entry.ratio;
    case BookIdRole:
        return entry.bookId;
    default:
        return {};
    }
}

void DeadlineModel::setEntries(const std::vector<DeadlineEntry> &entries)
{
    beginResetModel();
    m_entries = entries;
    endResetModel();
}

void DeadlineModel::refreshTexts()
{
    // With no rows the last index would be index(-1), which is invalid, so nothing is announced.
    if (!m_entries.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

QString DeadlineModel::titleOf(const DeadlineEntry &entry)
{
    return entry.title.isEmpty() ? translate(QStringLiteral("progress.untitledProject")) : entry.title;
}

} // namespace tessaly
