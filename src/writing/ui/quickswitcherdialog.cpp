/*
 * Looks up the typed text in one book and lists the chapters, characters and notes found, in that
 * order. Each change of the field runs search, which rebuilds the list; every row carries its kind
 * and id as item data, and choose reads these back to report the entry. The keyboard focus can
 * stay in the field throughout, since an event filter there turns Up and Down into moves of the
 * list's selection.
 */
#include "writing/ui/quickswitcherdialog.h"

#include "app/characterroles.h"
#include "app/choicetable.h"
#include "app/i18n.h"
#include "store/chaptersummary.h"
#include "writing/chapteroperations.h"
#include "writing/quickswitchersearch.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr int KindRole = Qt::UserRole;
constexpr int IdRole = Qt::UserRole + 1;

// A status that normalises to neither "revising" nor "done" gets the draft text.
QString badgeOf(const QString &status)
{
    const QString normal = ChapterOperations::normalStatus(status);
    if (normal == QLatin1String("revising"))
        return translate(QStringLiteral("writingDesk.status.planShort"));
    if (normal == QLatin1String("done"))
        return translate(QStringLiteral("writingDesk.status.doneShort"));
    return translate(QStringLiteral("writingDesk.status.draftShort"));
}

} // namespace

QuickSwitcherDialog::QuickSwitcherDialog(const Database &db, const ChapterTextIndex &chapters,
                                         const QString &bookId, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_chapters(chapters)
    , m_bookId(bookId)
    , m_field(new QLineEdit(this))
    , m_results(new QListWidget(this))
    , m_empty(new QLabel(this))
{
    setWindowTitle(translate(QStringLiteral("writingDesk.switcher.title")));
    // Read once, when the dialog is created. Chapters without a volume are left out, so looking
    // one up in search gives an empty string and the volume is dropped from its detail line.
    for (const ChapterSummary &chapter : ChapterSummary::listOfBook(db, bookId)) {
        if (!chapter.volume.isEmpty())
            m_volumes.insert(chapter.id, chapter.volume);
    }
    m_field->setPlaceholderText(translate(QStringLiteral("writingDesk.switcher.placeholder")));
    m_field->setClearButtonEnabled(true);
    m_field->installEventFilter(this);
    m_empty->setText(translate(QStringLiteral("writingDesk.switcher.noResults")));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_field);
    layout->addWidget(m_results);
    layout->addWidget(m_empty);
    resize(520, 420);
    connect(m_field, &QLineEdit::textChanged, this, &QuickSwitcherDialog::search);
    // Until a long book's text is in, chapters are found by title; then the query runs again.
    connect(&chapters, &ChapterTextIndex::built, this, &QuickSwitcherDialog::search);
    connect(m_field, &QLineEdit::returnPressed, this, &QuickSwitcherDialog::choose);
    connect(m_results, &QListWidget::itemActivated, this, &QuickSwitcherDialog::choose);
    connect(m_results, &QListWidget::itemClicked, this, &QuickSwitcherDialog::choose);
}

void QuickSwitcherDialog::search()
{
    m_results->clear();
    const QuickSwitcherSearch found = QuickSwitcherSearch::run(m_db, m_chapters, m_bookId, m_field->text());
    auto add = [this](Kind kind, const QString &id, const QString &title, const QString &detail) {
        // Passing the list as parent appends the entry and gives the list ownership, so the clear
        // at the start of the next search deletes it. The line break puts the detail on a second
        // line under the title.
        auto *entry = new QListWidgetItem(title + QLatin1Char('\n') + detail, m_results);
        entry->setData(KindRole, int(kind));
        entry->setData(IdRole, id);
    };
    const QString untitled = translate(QStringLiteral("writingDesk.untitledChapter"));
    const QString chapterWord = translate(QStringLiteral("writingDesk.chapter"));
    for (const ChapterTextIndex::Entry &chapter : found.chapters) {
        const QString volume = m_volumes.value(chapter.id);
        add(Kind::Chapter, chapter.id, ChapterOperations::listTitle(chapter.title, untitled),
            (volume.isEmpty() ? chapterWord : chapterWord + QStringLiteral(" · ") + volume) +
                QStringLiteral(" · ") + badgeOf(chapter.status));
    }
    for (const Record &character : found.characters)
        add(Kind::Character, textField(character, "id"), textField(character, "name"),
            translate(QStringLiteral("nav.characters")) + QStringLiteral(" · ") +
                characterRoles().textOf(textField(character, "role")));
    const QString notes = translate(QStringLiteral("writingDesk.notes"));
    for (const Record &note : found.notes) {
        const QString title = textField(note, "title");
        add(Kind::Note, textField(note, "id"), title.isEmpty() ? notes : title, notes);
    }
    // Selects the first result so that Enter in the field can choose it at once. This also happens
    // when the index reports built, so a selection moved before then returns to the top. With no
    // results there is no current item, and choose does nothing.
    m_results->setCurrentRow(0);
    // A blank query shows no message, even though the list may be empty.
    m_empty->setVisible(!m_field->text().trimmed().isEmpty() && found.isEmpty());
}

void QuickSwitcherDialog::choose()
{
    const QListWidgetItem *entry = m_results->currentItem();
    if (!entry)
        return;
    // Emitted before accept, so directly connected slots run while the dialog is still open.
    Q_EMIT chosen(Kind(entry->data(KindRole).toInt()), entry->data(IdRole).toString());
    accept();
}

bool QuickSwitcherDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            // The selection stops at both ends: Up on row 0 gives -1 and is ignored. In an empty
            // list the current row is -1, so Down gives 0, which is not below the count of 0. The
            // key is consumed either way and never reaches the field.
            const int row = m_results->currentRow() + (key == Qt::Key_Down ? 1 : -1);
            if (row >= 0 && row < m_results->count())
                m_results->setCurrentRow(row);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tessaly
