/*
 * Lists books as clickable rows under a count and an add button, and reports clicks as signals
 * without opening anything itself. New data rebuilds the rows, while a change of language only
 * rewrites texts. For that, each row keeps its raw word count and an untitled flag as dynamic
 * properties, and the text pass finds the labels by object name and words them from those
 * properties.
 */
#include "progress/ui/homeprojectscard.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "app/ui/theme.h"
#include "progress/ui/colormark.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tessaly {

namespace {

constexpr int swatchSize = 14;

// The labels lie on top of the row's button and would otherwise take part in mouse handling, so
// clicks and hover pass through them to the button.
QLabel *passive(QLabel *label)
{
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

HomeProjectsCard::HomeProjectsCard(QWidget *parent)
    : ProgressCard(parent)
    , m_count(new QLabel(this))
    , m_add(new QPushButton(this))
    , m_rows(new QVBoxLayout)
{
    setObjectName(QStringLiteral("projectsCard"));
    m_count->setObjectName(QStringLiteral("activeProjects"));
    StyleRole::set(m_count, "hint");
    m_add->setObjectName(QStringLiteral("addProject"));
    auto *top = new QHBoxLayout;
    top->addWidget(m_count, 1);
    top->addWidget(m_add);
    body()->addLayout(top);
    m_rows->setSpacing(6);
    body()->addLayout(m_rows);
    connect(m_add, &QPushButton::clicked, this, &HomeProjectsCard::addProjectClicked);
}

void HomeProjectsCard::showProjects(qint64 bookCount, const std::vector<HomeBookSummary> &books)
{
    // Equal data leaves the rows alone, so a refresh without changes does not destroy a row that
    // holds the keyboard focus.
    if (bookCount == m_bookCount && books == m_books)
        return;
    m_bookCount = bookCount;
    m_books = books;
    // takeAt hands over the layout item but not its widget, so both are deleted. Deleting at once
    // rather than later matters: showTexts searches by object name and would still find the old
    // rows.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const HomeBookSummary &book : m_books)
        m_rows->addWidget(rowOf(book));
    showTexts();
}

// A button the size of the row, so a book is reached by keyboard as well as by a click.
QWidget *HomeProjectsCard::rowOf(const HomeBookSummary &book)
{
    auto *row = new QPushButton(this);
    row->setObjectName(QStringLiteral("projectRow"));
    row->setProperty("bookId", book.bookId);
    StyleRole::set(row, "homeRow");
    auto *swatch = passive(new QLabel(row));
    swatch->setFixedSize(swatchSize, swatchSize);
    swatch->setPixmap(colorMark(Theme::accent(false, book.themeColor), swatchSize, 4, devicePixelRatioF()));
    auto *title = passive(new QLabel(row));
    title->setObjectName(QStringLiteral("projectTitle"));
    StyleRole::set(title, "bookTitle");
    // Once the placeholder is written the label is no longer empty, so this flag is what tells
    // showTexts to translate it again.
    title->setProperty("untitled", book.title.isEmpty());
    title->setText(book.title);
    auto *words = passive(new QLabel(row));
    words->setObjectName(QStringLiteral("projectWords"));
    StyleRole::set(words, "hint");
    words->setProperty("words", book.words);
    auto *bar = new QProgressBar(row);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->setRange(0, 100);
    // Rounded to the nearest whole step, so 66.5 shows as 67 where a plain cast would give 66.
    bar->setValue(int(std::lround(book.progress)));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    auto *line = new QHBoxLayout;
    line->addWidget(swatch);
    line->addWidget(title, 1);
    line->addWidget(words);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->setSpacing(6);
    layout->addLayout(line);
    layout->addWidget(bar);
    // A push button sizes itself by its own text and icon, not by a layout inside it, so without
    // this minimum the row would be too low for its contents.
    row->setMinimumHeight(layout->sizeHint().height());
    connect(row, &QPushButton::clicked, this, [this, id = book.bookId] { Q_EMIT bookClicked(id); });
    return row;
}

void HomeProjectsCard::retranslate()
{
    setTitle(translate(QStringLiteral("home.myProjects")));
    m_add->setText(translate(QStringLiteral("home.addProject")));
    showTexts();
}

void HomeProjectsCard::showTexts()
{
    m_count->setText(translateCount(QStringLiteral("home.activeProjects"), m_bookCount));
    for (QLabel *title : findChildren<QLabel *>(QStringLiteral("projectTitle")))
        if (title->property("untitled").toBool())
            title->setText(translate(QStringLiteral("home.untitledProject")));
    for (QLabel *words : findChildren<QLabel *>(QStringLiteral("projectWords")))
        words->setText(
            translateCount(QStringLiteral("home.bookWords"), words->property("words").toLongLong()));
}

} // namespace tessaly
