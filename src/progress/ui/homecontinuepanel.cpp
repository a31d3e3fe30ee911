/*
 * Shows the next chapter with its summary and two buttons, beside the current book and its chapter
 * count. showFigures copies what it needs out of the figures into members, and showTexts turns
 * those members into label texts. retranslate sets the fixed captions and then runs showTexts too,
 * so a language change needs no new figures. The constructor writes no texts, so retranslate has
 * to be called once before the panel reads properly.
 */
#include "progress/ui/homecontinuepanel.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "progress/homefigures.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

// The role picks the label's style. Each label wraps, so a long title or summary grows downwards
// and does not widen the panel.
QLabel *label(const char *objectName, const char *role, QWidget *parent)
{
    auto *result = new QLabel(parent);
    result->setObjectName(QString::fromLatin1(objectName));
    StyleRole::set(result, role);
    result->setWordWrap(true);
    return result;
}

// A small framed box: a muted caption over its value.
QFrame *box(QLabel *caption, QLabel *value, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    StyleRole::set(frame, "homeBox");
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(4);
    // The labels arrive as children of the panel; adding them to the frame's layout makes the
    // frame their parent.
    layout->addWidget(caption);
    layout->addWidget(value);
    return frame;
}

} // namespace

HomeContinuePanel::HomeContinuePanel(QWidget *parent)
    : ProgressCard(parent)
    , m_chapterTitle(label("nextChapterTitle", "panelTitle", this))
    , m_position(label("nextChapterPosition", "hint", this))
    , m_summaryTitle(label("summaryTitle", "hint", this))
    , m_summary(label("nextChapterSummary", "", this))
    , m_continue(new QPushButton(this))
    , m_storyBoard(new QPushButton(this))
    , m_bookTitle(label("bookCaption", "hint", this))
    , m_book(label("continueBook", "", this))
    , m_progressTitle(label("progressCaption", "hint", this))
    , m_progress(label("continueChapters", "", this))
{
    setObjectName(QStringLiteral("continuePanel"));
    m_continue->setObjectName(QStringLiteral("continueWriting"));
    StyleRole::set(m_continue, "primary");
    m_storyBoard->setObjectName(QStringLiteral("openStoryBoard"));

    auto *story = new QVBoxLayout;
    story->setSpacing(8);
    story->addWidget(m_chapterTitle);
    story->addWidget(m_position);
    story->addWidget(box(m_summaryTitle, m_summary, this));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_continue);
    buttons->addWidget(m_storyBoard);
    buttons->addStretch(1);
    story->addLayout(buttons);

    auto *facts = new QVBoxLayout;
    facts->setSpacing(8);
    facts->addWidget(box(m_bookTitle, m_book, this));
    facts->addWidget(box(m_progressTitle, m_progress, this));
    facts->addStretch(1);

    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    // The stretch factors 3 and 1 give the chapter side about three quarters of the width and the
    // facts the rest.
    row->addLayout(story, 3);
    row->addLayout(facts, 1);
    body()->addLayout(row);

    connect(m_continue, &QPushButton::clicked, this, &HomeContinuePanel::continueClicked);
    connect(m_storyBoard, &QPushButton::clicked, this, &HomeContinuePanel::storyBoardClicked);
}

void HomeContinuePanel::showFigures(const HomeFigures &figures)
{
    // Without a next chapter the chapter's fields are reset, so nothing of an earlier chapter is
    // left for a later retranslate to show.
    m_hasNext = figures.next.has_value();
    m_nextTitle = m_hasNext ? figures.next->title : QString();
    // sortOrder counts from 0 and readers count from 1: a sortOrder of 4 is shown as chapter 5.
    m_chapterNumber = m_hasNext ? figures.next->sortOrder + 1 : 0;
    // Trimmed, so that a summary of nothing but spaces or line breaks counts as empty and gets the
    // fallback text.
    m_nextSummary = m_hasNext ? figures.next->summary.trimmed() : QString();
    m_currentTitle = figures.currentTitle;
    m_chapterCount = figures.chapterCount;
    showTexts();
}

void HomeContinuePanel::retranslate()
{
    setTitle(text("home.continueWriting"));
    m_summaryTitle->setText(text("home.summary"));
    m_continue->setText(text("home.continueWriting"));
    m_storyBoard->setText(text("home.openStoryBoard"));
    m_bookTitle->setText(text("home.book"));
    m_progressTitle->setText(text("home.progress"));
    showTexts();
}

void HomeContinuePanel::showTexts()
{
    // The untitled name is for a chapter that exists but has an empty title; having no chapter at
    // all is told apart by m_hasNext below.
    const QString title = m_nextTitle.isEmpty() ? text("home.untitledChapter") : m_nextTitle;
    m_chapterTitle->setText(m_hasNext ? title : text("home.noChapters"));
    // Without a next chapter the position line is hidden, so the text set next, with chapter
    // number 0, is not seen.
    m_position->setVisible(m_hasNext);
    m_position->setText(
        translate(QStringLiteral("home.currentProgress"),
                  {{QStringLiteral("chapter"), m_chapterNumber}, {QStringLiteral("title"), title}}));
    m_summary->setText(m_nextSummary.isEmpty() ? text("home.summaryFallback") : m_nextSummary);
    // Three cases: no current book gives the "no book" text, a book with an empty title gives the
    // "untitled" text, and otherwise the title is shown. An empty title is a value to value_or,
    // hence the second check.
    QString book = m_currentTitle.value_or(text("home.noBook"));
    if (m_currentTitle && book.isEmpty())
        book = text("home.untitledProject");
    m_book->setText(book);
    m_progress->setText(translateCount(QStringLiteral("home.chapters"), m_chapterCount));
}

} // namespace tessaly
