/*
 * Shows a book's chapters as list rows and turns clicks, keys and drops into signals without
 * changing the book. setChapters() compares the given chapters with m_shown, the copy behind the
 * rows, and has showChapter() write the entries that differ; showVolumes() then adds headings and
 * hides rows. The delegate takes its texts from the item roles these two fill. Row i and
 * m_shown[i] must stand for the same chapter, since headingAt() and updateChapter() index one by
 * the other. A heading is part of its first chapter's row, so the press and menu handlers ask
 * headingAt() before they treat a point as a chapter.
 */
#include "writing/ui/chapterlistwidget.h"
#include "app/ui/theme.h"

#include "app/choicetable.h"
#include "app/i18n.h"
#include "writing/chapterchoices.h"
#include "writing/chapteroperations.h"
#include "writing/chaptervolumes.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace tessaly {

namespace {

// A status other than the two tested, an empty one included, gets the draft badge, so no row is
// left without a text. Note that "revising" uses the planShort key.
QString badgeKey(const QString &status)
{
    if (status == QLatin1String("revising"))
        return QStringLiteral("writingDesk.status.planShort");
    if (status == QLatin1String("done"))
        return QStringLiteral("writingDesk.status.doneShort");
    return QStringLiteral("writingDesk.status.draftShort");
}

// Sizing, painting and hit testing share this height: sizeHint() reserves it, paint() fills it and
// headingAt() tests against it. If one of them differed, clicks would miss the band. Metrics 18
// pixels high give a band of 30.
int headingHeight(const QFontMetrics &metrics)
{
    return metrics.height() + 12;
}

// A volume's band: an arrow that tells collapsed from open, the name and the number of chapters.
void paintHeading(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                  const QRect &band)
{
    painter->save();
    QColor fill = option.palette.color(QPalette::Text);
    fill.setAlphaF(0.07);
    painter->fillRect(band, fill);
    QFont font = option.font;
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::Text));
    const bool collapsed = index.data(ChapterListWidget::CollapsedRole).toBool();
    const QString arrow = collapsed ? QStringLiteral("▸ ") : QStringLiteral("▾ ");
    painter->drawText(
        band.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(font).elidedText(arrow + index.data(ChapterListWidget::HeadingRole).toString(),
                                      Qt::ElideRight, band.width() - 16));
    painter->restore();
}

// Two lines per entry, a mood bar on the left and a round status badge on the right.
class ChapterDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // With metrics 18 pixels high a plain row is 18 * 2 + 14 = 50 high, a row under an open
    // heading 30 + 50 = 80, and a collapsed one just 30, because paint() then leaves the chapter
    // out.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool heading = !index.data(ChapterListWidget::HeadingRole).toString().isEmpty();
        const int band = heading ? headingHeight(option.fontMetrics) : 0;
        if (heading && index.data(ChapterListWidget::CollapsedRole).toBool())
            return {option.rect.width(), band};
        return {option.rect.width(), band + option.fontMetrics.height() * 2 + 14};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &given, const QModelIndex &index) const override
    {
        QStyleOptionViewItem option = given;
        if (!index.data(ChapterListWidget::HeadingRole).toString().isEmpty()) {
            const QRect band(option.rect.topLeft(),
                             QSize(option.rect.width(), headingHeight(option.fontMetrics)));
            paintHeading(painter, option, index, band);
            if (index.data(ChapterListWidget::CollapsedRole).toBool())
                return;
            // QRect::bottom() is the last pixel row inside: a band at 100 that is 30 high ends at
            // 129, so the chapter starts at 130. The background drawn next uses the reduced
            // rectangle, which keeps the selection colour off the heading.
            option.rect.setTop(band.bottom() + 1);
        }
        QStyleOptionViewItem background = option;
        background.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
        painter->save();
        const QRect r = option.rect.adjusted(10, 6, -10, -6);
        if (const QColor mood = chapterMoods().colourOf(index.data(ChapterListWidget::MoodRole).toString());
            mood.isValid())
            painter->fillRect(QRect(option.rect.left() + 2, r.top(), 3, r.height()), mood);
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorRole textRole = selected ? QPalette::HighlightedText : QPalette::Text;
        const int badge = option.fontMetrics.height() + 2;
        // In a 50-pixel row r is 38 high and the badge 20, so the badge sits 9 below r's top.
        // textRect gives up the badge's width and 8 more, so a long title is cut before it reaches
        // the badge.
        const QRect badgeRect(r.right() - badge, r.top() + (r.height() - badge) / 2, badge, badge);
        const QString status = index.data(ChapterListWidget::StatusRole).toString();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        const QColor badgeColour = chapterStatuses().colourOf(status);
        painter->setBrush(badgeColour.isValid() ? badgeColour : option.palette.color(QPalette::Mid));
        painter->drawEllipse(badgeRect);
        painter->setPen(Qt::white);
        QFont small = option.font;
        Theme::scale(small, 0.8);
        painter->setFont(small);
        painter->drawText(badgeRect, Qt::AlignCenter, translate(badgeKey(status)));

        const QRect textRect = r.adjusted(0, 0, -badge - 8, 0);
        QFont title = option.font;
        title.setWeight(QFont::DemiBold);
        painter->setFont(title);
        painter->setPen(option.palette.color(textRole));
        const QFontMetrics titleMetrics(title);
        painter->drawText(textRect.adjusted(0, 0, 0, -textRect.height() / 2),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                  textRect.width()));
        painter->setFont(small);
        QColor detail = option.palette.color(textRole);
        detail.setAlphaF(0.65);
        painter->setPen(detail);
        painter->drawText(textRect.adjusted(0, textRect.height() / 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(ChapterListWidget::DetailRole).toString());
        painter->restore();
    }
};

} // namespace

ChapterListWidget::ChapterListWidget(QWidget *parent)
    : QListWidget(parent)
{
    setItemDelegate(new ChapterDelegate(this));
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    // Both connections are needed: a click on the row that is already current arrives through
    // itemClicked alone. A click on another row also makes it current, so chapterChosen can be
    // emitted twice with the same id.
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { Q_EMIT chapterChosen(item->data(IdRole).toString()); });
    // The keyboard moves the current entry: the chapter it reaches opens, as a click would.
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item)
            Q_EMIT chapterChosen(item->data(IdRole).toString());
    });
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { Q_EMIT renameRequested(item->data(IdRole).toString()); });
}

void ChapterListWidget::setChapters(const std::vector<ChapterSummary> &chapters,
                                    const std::optional<QString> &selectedId)
{
    // Filling the list moves the current row, which would otherwise go out as chapterChosen, as
    // though the user had picked it.
    const QSignalBlocker blocker(this);
    // After a save only the saved chapter's row differs; a book of thousands of chapters must not
    // rebuild every row. A new language rewrites them all.
    if (m_language != I18n::instance().language()) {
        m_language = I18n::instance().language();
        m_fixedTexts.clear();
        m_shown.clear();
    }
    // takeItem() hands the entry to the caller, so it is deleted here. Going from 5 chapters to 3
    // removes rows 4 and 3; the rest are compared by position, not by id.
    while (count() > int(chapters.size()))
        delete takeItem(count() - 1);
    for (size_t i = 0; i < chapters.size(); ++i) {
        QListWidgetItem *entry = item(int(i));
        if (!entry) {
            // Filled before it joins the list, so the view hears of it once, not once per field.
            entry = new QListWidgetItem;
            entry->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled |
                            Qt::ItemIsDropEnabled);
            showChapter(*entry, int(i), chapters[i]);
            addItem(entry);
        } else if (i >= m_shown.size() || m_shown[i] != chapters[i]) {
            showChapter(*entry, int(i), chapters[i]);
        }
        const bool selected = selectedId && chapters[i].id == *selectedId;
        if (entry->isSelected() != selected)
            entry->setSelected(selected);
        // Done only when the current row really changes, so refreshing the same chapter leaves the
        // scroll position alone.
        if (selected && currentItem() != entry) {
            setCurrentItem(entry);
            scrollToItem(entry); // a chapter added to a long book comes into view
        }
    }
    // The loop has unselected each row by now, but the current row is separate from the selection
    // and must be cleared too.
    if (!selectedId)
        setCurrentItem(nullptr);
    // Must precede showVolumes(), which reads m_shown and expects a row for each of its chapters.
    m_shown = chapters;
    showVolumes();
}

// Works out heading, collapsed flag and hidden flag for each row first, then writes just the
// values that differ. Rows no run touches keep the defaults, so a book that has lost its volumes
// also loses its headings and gets its hidden rows back.
void ChapterListWidget::showVolumes()
{
    const bool grouped = ChapterVolumes::anyVolume(m_shown);
    // Equal rows lay out thousands of chapters at once; headings make rows differ.
    setUniformItemSizes(!grouped);
    std::vector<ChapterVolumes::Run> runs;
    if (grouped)
        runs = ChapterVolumes::runs(m_shown);
    std::vector<QString> headings(m_shown.size());
    std::vector<char> collapsed(m_shown.size(), 0);
    std::vector<char> hidden(m_shown.size(), 0);
    for (const ChapterVolumes::Run &run : runs) {
        const QString name =
            run.volume.isEmpty() ? fixedText(QStringLiteral("writingDesk.volume.none")) : run.volume;
        headings[size_t(run.first)] =
            translate(QStringLiteral("writingDesk.volume.heading"),
                      {{QStringLiteral("name"), name},
                       {QStringLiteral("count"),
                        translateCount(QStringLiteral("writingDesk.volume.chapters"), run.count)}});
        // The state is kept by volume name, so it outlasts setChapters(), and runs of the same
        // name share it.
        const bool closed = m_collapsed.contains(run.volume);
        collapsed[size_t(run.first)] = closed;
        // The first row stays visible because it carries the heading: a closed run with first 3
        // and count 4 hides rows 4, 5 and 6.
        for (int row = run.first + 1; closed && row < run.first + run.count; ++row)
            hidden[size_t(row)] = 1;
    }
    for (size_t row = 0; row < m_shown.size(); ++row) {
        QListWidgetItem *entry = item(int(row));
        if (entry->data(HeadingRole).toString() != headings[row])
            entry->setData(HeadingRole, headings[row]);
        if (entry->data(CollapsedRole).toBool() != bool(collapsed[row]))
            entry->setData(CollapsedRole, bool(collapsed[row]));
        if (isRowHidden(int(row)) != bool(hidden[row]))
            setRowHidden(int(row), hidden[row]);
    }
}

QString ChapterListWidget::volumeOf(const QString &id) const
{
    const auto chapter = std::ranges::find(m_shown, id, &ChapterSummary::id);
    return chapter == m_shown.end() ? QString() : chapter->volume;
}

QStringList ChapterListWidget::volumeNames() const
{
    return ChapterVolumes::names(m_shown);
}

void ChapterListWidget::setCollapsed(const QString &volume, bool collapsed)
{
    if (collapsed)
        m_collapsed.insert(volume);
    else
        m_collapsed.remove(volume);
    const QSignalBlocker blocker(this);
    showVolumes();
    // CollapsedRole changes the height that sizeHint() gives the run's first row, so the rows are
    // laid out anew.
    doItemsLayout();
}

// The heading over chapters in no volume yields an empty string, which is not nullopt, so callers
// must test the optional and not the text. With a row at 100 and a band 30 high, y 100 to 129 hits
// the heading and 130 the chapter.
std::optional<QString> ChapterListWidget::headingAt(const QPoint &position) const
{
    const QListWidgetItem *entry = itemAt(position);
    if (!entry || entry->data(HeadingRole).toString().isEmpty())
        return std::nullopt;
    const QRect rect = visualItemRect(entry);
    if (position.y() >= rect.top() + headingHeight(fontMetrics()))
        return std::nullopt;
    return m_shown[size_t(row(entry))].volume;
}

bool ChapterListWidget::updateChapter(int row, const ChapterSummary &chapter)
{
    // Refuses what one row cannot settle: a changed volume may move headings and hidden rows, and
    // a new language concerns every row. The caller then needs setChapters().
    if (row < 0 || size_t(row) >= m_shown.size() || m_shown[size_t(row)].id != chapter.id ||
        m_shown[size_t(row)].volume != chapter.volume || m_language != I18n::instance().language())
        return false;
    // m_shown is updated along with the row, or the next setChapters() would compare against old
    // values. An equal chapter writes nothing and still counts as shown.
    if (m_shown[size_t(row)] != chapter) {
        const QSignalBlocker blocker(this);
        showChapter(*item(row), row, chapter);
        m_shown[size_t(row)] = chapter;
    }
    return true;
}

// Leaves HeadingRole and CollapsedRole to showVolumes(). The number comes from the row, so row 0
// reads as chapter 1. The badge, its colour and statusOf() all use the normalised status, not the
// raw one.
void ChapterListWidget::showChapter(QListWidgetItem &entry, int row, const ChapterSummary &chapter) const
{
    const QString status = ChapterOperations::normalStatus(chapter.status);
    entry.setText(translate(QStringLiteral("writingDesk.chapterNumber"), {{QStringLiteral("n"), row + 1}}) +
                  QStringLiteral(" · ") +
                  ChapterOperations::listTitle(chapter.title,
                                               fixedText(QStringLiteral("writingDesk.untitledChapter"))));
    entry.setToolTip(entry.text());
    entry.setData(IdRole, chapter.id);
    entry.setData(StatusRole, status);
    entry.setData(MoodRole, chapter.mood);
    entry.setData(DetailRole, fixedText(badgeKey(status)) + QStringLiteral(" · ") +
                                  translateCount(QStringLiteral("writingDesk.words"), chapter.wordCount));
}

// The reference points into the hash: use or copy it before the next call, because an insert may
// move the entries. setChapters() empties the hash when the language changes.
const QString &ChapterListWidget::fixedText(const QString &key) const
{
    auto known = m_fixedTexts.constFind(key);
    if (known == m_fixedTexts.constEnd())
        known = m_fixedTexts.insert(key, translate(key));
    return *known;
}

QString ChapterListWidget::idAt(int row) const
{
    const QListWidgetItem *entry = item(row);
    return entry ? entry->data(IdRole).toString() : QString();
}

void ChapterListWidget::dropEvent(QDropEvent *event)
{
    // The store decides the new order; the list only reports what was dropped where.
    const QListWidgetItem *dragged = currentItem();
    const QListWidgetItem *target = itemAt(event->position().toPoint());
    // After a drag that ends as a move, the item view removes the source row. IgnoreAction
    // prevents that, so the entry stays in place until setChapters() brings a new order.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (dragged && target && dragged != target)
        Q_EMIT moveRequested(dragged->data(IdRole).toString(), target->data(IdRole).toString());
}

QString ChapterListWidget::statusOf(const QString &id) const
{
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(IdRole).toString() == id)
            return item(row)->data(StatusRole).toString();
    }
    return {};
}

void ChapterListWidget::mousePressEvent(QMouseEvent *event)
{
    // A right click opens the entry's menu; the highlight stays on the chapter being edited.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    // Returns before the base class sees the press, so folding a run does not select its first
    // chapter. The right button is tested earlier, so asking for a volume's menu does not fold it.
    if (const std::optional<QString> volume = headingAt(event->position().toPoint())) {
        event->accept();
        setCollapsed(*volume, !isCollapsed(*volume));
        return;
    }
    QListWidget::mousePressEvent(event);
}

void ChapterListWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // Headings go first, because itemAt() would return the run's first chapter for a point on the
    // band.
    if (const std::optional<QString> volume = headingAt(event->pos())) {
        Q_EMIT volumeMenuRequested(*volume, event->globalPos());
        return;
    }
    if (const QListWidgetItem *entry = itemAt(event->pos()))
        Q_EMIT menuRequested(entry->data(IdRole).toString(), event->globalPos());
}

} // namespace tessaly
