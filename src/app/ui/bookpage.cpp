/*
 * Frames a view of the current book: a header row above a stack that shows either the view's
 * content or the no-book state. The constructor builds the frame and subscribes to book and
 * language changes; setContent() then adds the content and triggers the first showBook() and
 * retranslate(). Later signals reach the same hooks through changeBook() and retranslatePage().
 */
#include "app/ui/bookpage.h"

#include "app/currentbook.h"
#include "app/i18n.h"
#include "app/ui/emptystate.h"
#include "app/ui/pageheader.h"
#include "app/ui/theme.h"
#include "app/workspace.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tessaly {

BookPage::BookPage(Workspace &workspace, Texts texts, QWidget *parent)
    : FeatureView(parent)
    , m_workspace(workspace)
    , m_texts(std::move(texts))
    , m_bookId(workspace.currentBook.id())
    , m_headerRow(new QWidget(this))
    , m_headerLayout(new QHBoxLayout(m_headerRow))
    , m_header(new PageHeader(m_headerRow))
    , m_pages(new QStackedWidget(this))
    , m_noBook(new EmptyState(m_pages))
{
    m_headerLayout->setContentsMargins(0, 0, 0, 0);
    m_headerLayout->addWidget(m_header, 1);
    // Added first, so the stack shows it until setContent() picks a page.
    m_pages->addWidget(m_noBook);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Theme::pageMargins());
    layout->setSpacing(Theme::pageSpacing());
    layout->addWidget(m_headerRow);
    layout->addWidget(m_pages, 1);
    connect(&workspace.currentBook, &CurrentBook::changed, this, &BookPage::changeBook);
    connect(&I18n::instance(), &I18n::languageChanged, this, &BookPage::retranslatePage);
}

BookPage::~BookPage() = default;

void BookPage::setContent(QWidget *content)
{
    Q_ASSERT(!m_content);
    m_content = content;
    m_pages->addWidget(content);
    // The first showing: the book as it is now, in the language as it is now.
    m_pages->setCurrentWidget(m_bookId ? m_content : m_noBook);
    // Within a subclass's constructor this virtual call reaches that class's override, not one
    // further derived, so the members it uses must be set by now.
    showBook(m_bookId);
    retranslatePage();
}

void BookPage::addHeaderWidget(QWidget *widget)
{
    m_headerLayout->addWidget(widget, 0, Qt::AlignBottom);
}

void BookPage::setHeaderShown(bool shown)
{
    m_headerRow->setVisible(shown);
}

void BookPage::changeBook(const std::optional<QString> &bookId)
{
    // Stored before the hooks run, so bookId() already gives the new book inside them.
    m_bookId = bookId;
    if (m_content)
        m_pages->setCurrentWidget(bookId ? m_content : m_noBook);
    showBook(bookId);
    // Only a separate no-book subtitle makes the header depend on the book; this also calls
    // retranslate() again, after showBook().
    if (!m_texts.subtitleNoBook.isEmpty())
        retranslatePage();
    Q_EMIT headerChanged();
}

void BookPage::retranslatePage()
{
    const QString subtitle =
        m_bookId || m_texts.subtitleNoBook.isEmpty() ? m_texts.subtitle : m_texts.subtitleNoBook;
    m_header->setTexts(translate(m_texts.title), translate(subtitle));
    m_noBook->setTexts(translate(m_texts.noBook), QString());
    retranslate();
}

void BookPage::showBook(const std::optional<QString> &) {}

void BookPage::retranslate() {}

} // namespace tessaly
