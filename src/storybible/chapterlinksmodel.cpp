/*
 * Lists chapters with a tick each, held in two vectors that share the row number as index.
 * setChapters() replaces the rows and clears the ticks, so setLinks() has to follow it whenever
 * the rows change. setLinks() works out the ticks without emitting linkToggled(); setData()
 * changes a single tick and does emit it, so only edits made through the model reach the listener.
 */
#include "storybible/chapterlinksmodel.h"

#include "app/i18n.h"
#include "storybible/chapterappearances.h"

#include <QLocale>

namespace tessaly {

namespace {

constexpr int kSummaryLength = 18;

// Gives two lines: the title, then number, word count and summary start. An untitled chapter shows
// its number on both lines, and a count of zero is left out.
QString rowText(const ChapterScan::Chapter &chapter, int position)
{
    QString detail = chapterNumberText(position);
    if (chapter.wordCount > 0)
        detail += QStringLiteral(" · ") +
                  translate(QStringLiteral("chapter.wordCount"),
                            {{QStringLiteral("count"), QLocale().toString(chapter.wordCount)}});
    // Trimmed before the cut, so leading blanks do not use up the 18 characters.
    const QString summary = chapter.summary.trimmed().left(kSummaryLength);
    return chapterDisplayName(chapter.title, position) + QLatin1Char('\n') + detail + QStringLiteral(" · ") +
           (summary.isEmpty() ? QStringLiteral("—") : summary);
}

bool sameChapters(const std::vector<ChapterScan::Chapter> &a, const std::vector<ChapterScan::Chapter> &b)
{
    // The form with both end iterators also compares lengths, so a longer or shorter list counts
    // as different.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto &x, const auto &y) {
        return x.id == y.id && x.title == y.title && x.summary == y.summary && x.wordCount == y.wordCount;
    });
}

} // namespace

ChapterLinksModel::ChapterLinksModel(QObject *parent)
    : QAbstractListModel(parent)
{}

ChapterLinksModel::~ChapterLinksModel() = default;

void ChapterLinksModel::setChapters(const std::vector<ChapterScan::Chapter> &chapters)
{
    if (sameChapters(chapters, m_chapters))
        return;
    beginResetModel();
    m_chapters = chapters;
    // Keeps one tick per row; the other methods index both vectors with the same row.
    m_ticked.assign(m_chapters.size(), false);
    endResetModel();
}

void ChapterLinksModel::setLinks(const QStringList &linked, const QStringList &detected)
{
    const QSet<QString> links(linked.begin(), linked.end());
    const QSet<QString> found(detected.begin(), detected.end());
    // The changed rows are reported as one span: if rows 2 and 7 change, the signal covers 2 to 7.
    // -1 means that nothing changed.
    int first = -1;
    int last = -1;
    for (std::size_t i = 0; i < m_chapters.size(); ++i) {
        const QString &id = m_chapters[i].id;
        const bool ticked = links.contains(id) && !found.contains(id);
        if (ticked == m_ticked[i])
            continue;
        m_ticked[i] = ticked;
        if (first < 0)
            first = int(i);
        last = int(i);
    }
    if (first >= 0)
        Q_EMIT dataChanged(index(first), index(last), {Qt::CheckStateRole});
}

void ChapterLinksModel::retranslate()
{
    // Row texts are built in data() on request, so asking views to fetch them again is enough.
    if (!m_chapters.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole});
}

int ChapterLinksModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_chapters.size());
}

QVariant ChapterLinksModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const std::size_t row = std::size_t(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return rowText(m_chapters[row], index.row() + 1);
    case Qt::CheckStateRole:
        return m_ticked[row] ? Qt::Checked : Qt::Unchecked;
    case IdRole:
        return m_chapters[row].id;
    default:
        return {};
    }
}

bool ChapterLinksModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const std::size_t row = std::size_t(index.row());
    const bool ticked = value.toInt() == Qt::Checked;
    // The value is already in place, so the call succeeds without a signal and listeners hear of
    // real changes only.
    if (ticked == m_ticked[row])
        return true;
    m_ticked[row] = ticked;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    Q_EMIT linkToggled(m_chapters[row].id, ticked);
    return true;
}

Qt::ItemFlags ChapterLinksModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
}

} // namespace tessaly
