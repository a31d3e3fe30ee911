/*
 * Shows one row per deadline and builds all rows anew whenever the entries or the language change.
 * showDeadlines() keeps a copy of the entries, so retranslate() can rebuild without being given
 * them again. The card deletes nothing in the store: a click only emits deleteRequested(), and the
 * row stays until the next entries arrive.
 */
#include "progress/ui/deadlinescard.h"

#include "app/dateformat.h"
#include "app/i18n.h"
#include "app/ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLocale>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

DeadlinesCard::DeadlinesCard(QWidget *parent)
    : ProgressCard(parent)
    , m_empty(new QLabel(this))
    , m_rows(new QVBoxLayout)
{
    m_empty->setObjectName(QStringLiteral("noDeadlines"));
    m_rows->setSpacing(12);
    body()->addWidget(m_empty);
    body()->addLayout(m_rows);
    // Comes last because it writes to m_empty and rebuilds m_rows. With no entries yet, it leaves
    // the empty text showing.
    retranslate();
}

QString DeadlinesCard::titleOf(const DeadlineEntry &entry)
{
    return entry.title.isEmpty() ? translate(QStringLiteral("progress.untitledProject")) : entry.title;
}

QColor DeadlinesCard::ratioColor(int ratio)
{
    if (ratio >= 80)
        return QColor(0x4C, 0x9A, 0x6A);
    return ratio >= 50 ? QColor(0xD8, 0x9B, 0x2B) : QColor(0xC8, 0x55, 0x3D);
}

void DeadlinesCard::showDeadlines(const std::vector<DeadlineEntry> &entries)
{
    m_entries = entries;
    rebuild();
}

void DeadlinesCard::retranslate()
{
    setTitle(translate(QStringLiteral("progress.deadlines")));
    m_empty->setText(translate(QStringLiteral("progress.noDeadlines")));
    rebuild();
}

void DeadlinesCard::rebuild()
{
    // takeAt() only detaches the item. The widget is a child of the card and would stay on screen
    // if the item alone were deleted, and it has to be fetched before its item goes.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_empty->setVisible(m_entries.empty());
    for (const DeadlineEntry &entry : m_entries)
        m_rows->addWidget(row(entry));
}

QWidget *DeadlinesCard::row(const DeadlineEntry &entry)
{
    const QString language = I18n::instance().language();
    // The box is the parent of all widgets in the row, so deleting it in rebuild() frees them
    // along with their layouts.
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("deadlineRow"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto *top = new QHBoxLayout;
    auto *title = new QLabel(titleOf(entry), box);
    QFont strong = Theme::interfaceFont(14);
    strong.setWeight(QFont::DemiBold);
    title->setFont(strong);
    auto *when = new QLabel(formatDate(entry.deadline, language) + QStringLiteral(" · ") +
                                formatDeadline(entry.deadline, language),
                            box);
    when->setObjectName(QStringLiteral("deadlineWhen"));
    auto *remove = new QToolButton(box);
    remove->setObjectName(QStringLiteral("deleteDeadline"));
    remove->setText(QStringLiteral("✕"));
    remove->setToolTip(translate(QStringLiteral("progress.deleteDeadline")));
    // The button's text is a mere symbol, so screen readers get the tooltip's wording instead.
    remove->setAccessibleName(remove->toolTip());
    remove->setAutoRaise(true);
    // Copied for the lambda, which runs long after the reference to the entry may have ended. The
    // title sent is the one on display, including the substitute for an untitled book.
    const QString bookId = entry.bookId;
    const QString shownTitle = titleOf(entry);
    connect(remove, &QToolButton::clicked, this,
            [this, bookId, shownTitle] { Q_EMIT deleteRequested(bookId, shownTitle); });
    top->addWidget(title);
    top->addStretch(1);
    top->addWidget(when);
    top->addWidget(remove);
    column->addLayout(top);

    // Derived from the text colour, so the faint track stands out on light and dark backgrounds
    // alike.
    QColor track = palette().color(QPalette::WindowText);
    track.setAlphaF(0.1f);
    auto *bar = new QProgressBar(box);
    bar->setObjectName(QStringLiteral("deadlineRatio"));
    // The ratio has to lie within this range, as QProgressBar ignores a value outside it.
    bar->setRange(0, 100);
    bar->setValue(entry.ratio);
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    // The track is written with its alpha, since plain name() would drop it and give a solid bar.
    // The radius is half the fixed height of 8, which rounds the ends fully.
    bar->setStyleSheet(QStringLiteral("QProgressBar { border: none; border-radius: 4px; background: %1; }"
                                      "QProgressBar::chunk { border-radius: 4px; background: %2; }")
                           .arg(track.name(QColor::HexArgb), ratioColor(entry.ratio).name()));
    column->addWidget(bar);
    // A missing target is displayed as 0.
    auto *words =
        new QLabel(translate(QStringLiteral("progress.deadlineWords"),
                             {{QStringLiteral("words"), QLocale().toString(entry.words)},
                              {QStringLiteral("target"), QLocale().toString(entry.target.value_or(0))}}),
                   box);
    words->setObjectName(QStringLiteral("deadlineWords"));
    column->addWidget(words);
    return box;
}

} // namespace tessaly
