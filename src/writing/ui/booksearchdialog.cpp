/*
 * Runs a search over one book as the user types and shows the hits as a tree, with chapters at the
 * top level and their matches as children. searchAgain() empties the tree and the match count and
 * starts the run; the run's found signal leads to addFound(), which appends rows, and its finished
 * signal to showSummary(), which settles the label and the replace buttons. Item data ties the
 * rows to the signals: a chapter id on every row, and a match index that is -1 on chapter rows.
 * Replacing is only requested by signal, and the tree stays as it was until searchAgain() is
 * called.
 */
#include "writing/ui/booksearchdialog.h"

#include "app/i18n.h"
#include "writing/booksearchrun.h"
#include "writing/chapteroperations.h"
#include "writing/ui/searchhitdelegate.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr int ChapterRole = Qt::UserRole;
constexpr int IndexRole = Qt::UserRole + 1; // the match within its chapter; -1 on a chapter row
// How long typing must rest before a search starts by itself.
constexpr int kTypingPauseMs = 250;

// Takes the last part of a key only: "title" is looked up as "history.search.title".
QString text(const char *key, const QVariantMap &values = {})
{
    return translate(QStringLiteral("history.search.") + QLatin1String(key), values);
}

} // namespace

BookSearchDialog::BookSearchDialog(const QString &databasePath, const QString &bookId, QWidget *parent)
    : QDialog(parent)
    , m_run(new BookSearchRun(databasePath, this))
    , m_bookId(bookId)
    , m_query(new QLineEdit(this))
    , m_replacement(new QLineEdit(this))
    , m_matchCase(new QCheckBox(text("matchCase"), this))
    , m_wholeWord(new QCheckBox(text("wholeWord"), this))
    , m_eitherScript(new QCheckBox(text("eitherScript"), this))
    , m_results(new QTreeWidget(this))
    , m_summary(new QLabel(this))
    , m_typing(new QTimer(this))
{
    setObjectName(QStringLiteral("bookSearchDialog"));
    setWindowTitle(text("title"));
    m_query->setPlaceholderText(text("queryPlaceholder"));
    m_query->setClearButtonEnabled(true);
    m_replacement->setPlaceholderText(text("replacePlaceholder"));
    m_results->setHeaderHidden(true);
    m_results->setItemDelegate(new SearchHitDelegate(m_results));
    // Lets the view take one row's height for all of them instead of measuring each, so the
    // delegate must give every row the same height.
    m_results->setUniformRowHeights(true);

    auto *form = new QFormLayout;
    form->addRow(text("find"), m_query);
    form->addRow(text("replaceWith"), m_replacement);
    auto *optionsRow = new QHBoxLayout;
    optionsRow->addWidget(m_matchCase);
    optionsRow->addWidget(m_wholeWord);
    optionsRow->addWidget(m_eitherScript);
    optionsRow->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The action role neither accepts nor rejects the dialog, so it stays open after a
    // replacement.
    m_replaceOne = buttons->addButton(text("replaceOne"), QDialogButtonBox::ActionRole);
    m_replaceAll = buttons->addButton(text("replaceAll"), QDialogButtonBox::ActionRole);
    // Enter searches or shows a chapter; it never replaces by itself.
    for (QAbstractButton *button : buttons->buttons())
        static_cast<QPushButton *>(button)->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(optionsRow);
    layout->addWidget(m_summary);
    layout->addWidget(m_results, 1);
    layout->addWidget(buttons);
    resize(680, 560);

    m_typing->setSingleShot(true);
    m_typing->setInterval(kTypingPauseMs);
    connect(m_typing, &QTimer::timeout, this, &BookSearchDialog::searchAgain);
    // Each change restarts the single-shot timer, so a quickly typed word leads to one search, 250
    // ms after its last letter. qOverload picks the start() without an interval.
    connect(m_query, &QLineEdit::textChanged, m_typing, qOverload<>(&QTimer::start));
    // Enter and the option boxes search at once, without the pause.
    connect(m_query, &QLineEdit::returnPressed, this, &BookSearchDialog::searchAgain);
    for (QCheckBox *option : {m_matchCase, m_wholeWord, m_eitherScript})
        connect(option, &QCheckBox::toggled, this, &BookSearchDialog::searchAgain);
    // The signal only tells that hits are waiting; addFound() collects them from the run.
    connect(m_run, &BookSearchRun::found, this, &BookSearchDialog::addFound);
    connect(m_run, &BookSearchRun::finished, this, &BookSearchDialog::showSummary);
    connect(m_results, &QTreeWidget::itemActivated, this, &BookSearchDialog::activate);
    connect(m_results, &QTreeWidget::currentItemChanged, this, [this] {
        const QTreeWidgetItem *item = m_results->currentItem();
        m_replaceOne->setEnabled(item && item->data(0, IndexRole).toInt() >= 0);
    });
    connect(m_replaceOne, &QPushButton::clicked, this, &BookSearchDialog::replaceSelected);
    // Sends the chapters in the order of their rows, and nothing when there are none. The signal
    // carries ids alone; the query, options and replacement are read through the getters.
    connect(m_replaceAll, &QPushButton::clicked, this, [this] {
        QStringList chapters;
        for (int row = 0; row < m_results->topLevelItemCount(); ++row)
            chapters.append(m_results->topLevelItem(row)->data(0, ChapterRole).toString());
        if (!chapters.isEmpty())
            Q_EMIT replaceAllRequested(chapters);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Sets the starting state: the prompt in the label and both replace buttons off.
    showSummary();
}

QString BookSearchDialog::query() const
{
    return m_query->text();
}

SearchOptions BookSearchDialog::options() const
{
    return {.matchCase = m_matchCase->isChecked(),
            .wholeWord = m_wholeWord->isChecked(),
            .eitherScript = m_eitherScript->isChecked()};
}

QString BookSearchDialog::replacement() const
{
    return m_replacement->text();
}

// A changed text also starts the typing timer, but searchAgain() stops it, so only one search
// runs. Calling it directly also searches when the text is the same as before.
void BookSearchDialog::setQuery(const QString &query)
{
    m_query->setText(query);
    searchAgain();
}

bool BookSearchDialog::isSearching() const
{
    return m_run->isRunning();
}

// Matches are children of their chapter's row, so the top level holds chapters alone.
int BookSearchDialog::chapterCount() const
{
    return m_results->topLevelItemCount();
}

void BookSearchDialog::searchAgain()
{
    // A search still waiting on the timer would only repeat this one.
    m_typing->stop();
    m_results->clear();
    // Must be reset together with the tree, since addFound() keeps adding to it.
    m_matches = 0;
    if (m_query->text().isEmpty())
        m_run->cancel();
    else
        m_run->start(m_bookId, m_query->text(), options());
    // Comes after the run was started or cancelled, because the label and buttons depend on
    // whether it is running.
    showSummary();
}

// Appends to what is shown, so a search may deliver its chapters in several batches.
void BookSearchDialog::addFound()
{
    const QString untitled = translate(QStringLiteral("writingDesk.untitledChapter"));
    for (const BookSearch::ChapterHits &chapter : m_run->takeFound()) {
        auto *row = new QTreeWidgetItem(m_results);
        row->setText(0, text("chapterRow", {{QStringLiteral("title"),
                                             ChapterOperations::listTitle(chapter.title, untitled)},
                                            {QStringLiteral("count"), qint64(chapter.hits.size())}}));
        row->setData(0, ChapterRole, chapter.chapterId);
        row->setData(0, IndexRole, -1);
        for (size_t index = 0; index < chapter.hits.size(); ++index) {
            const BookSearch::Hit &hit = chapter.hits[index];
            auto *match = new QTreeWidgetItem(row);
            match->setText(0, hit.context);
            match->setData(0, ChapterRole, chapter.chapterId);
            // Counts from 0 within each chapter: the second match of any chapter has index 1,
            // whatever the chapters above it hold.
            match->setData(0, IndexRole, int(index));
            // The point is just a pair: x carries the match's offset and y its length, for the
            // delegate.
            match->setData(0, SearchHitDelegate::MatchRole, QPoint(int(hit.offset), int(hit.length)));
        }
        row->setExpanded(true);
        m_matches += int(chapter.hits.size());
    }
    // Selects the first match, not its chapter row, so that there is something to replace. A row
    // that is already current is kept, so later batches do not move the user's selection.
    if (!m_results->currentItem() && m_results->topLevelItemCount() > 0)
        m_results->setCurrentItem(m_results->topLevelItem(0)->child(0));
    showSummary();
}

// Chapters with 3 and 4 matches give a count of 7 in 2 chapters, worded as "so far" while the run
// goes on. "No results" is shown only once the run has ended.
void BookSearchDialog::showSummary()
{
    const bool searching = m_run->isRunning();
    if (m_query->text().isEmpty())
        m_summary->setText(text("prompt"));
    else if (m_matches == 0)
        m_summary->setText(searching ? text("searching") : text("noResults"));
    else
        m_summary->setText(
            text(searching ? "foundSoFar" : "found",
                 {{QStringLiteral("count"), m_matches}, {QStringLiteral("chapters"), chapterCount()}}));
    // Replacing everything waits for the end of the search, when the rows list all chapters found.
    m_replaceAll->setEnabled(!searching && m_matches > 0);
    const QTreeWidgetItem *item = m_results->currentItem();
    m_replaceOne->setEnabled(!searching && item && item->data(0, IndexRole).toInt() >= 0);
}

void BookSearchDialog::replaceSelected()
{
    // A chapter row has index -1 and sends nothing, as there is no single match to replace.
    const QTreeWidgetItem *item = m_results->currentItem();
    if (item && item->data(0, IndexRole).toInt() >= 0)
        Q_EMIT replaceOneRequested(item->data(0, ChapterRole).toString(), item->data(0, IndexRole).toInt());
}

// Both kinds of row carry the chapter id, so activating a chapter or one of its matches asks for
// the same chapter.
void BookSearchDialog::activate(QTreeWidgetItem *item)
{
    if (item)
        Q_EMIT chapterRequested(item->data(0, ChapterRole).toString());
}

} // namespace tessaly
