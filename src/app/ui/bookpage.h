#pragma once

#include "app/ui/featureview.h"

#include <optional>

class QHBoxLayout;
class QStackedWidget;

namespace tessaly {

class EmptyState;
class PageHeader;
struct Workspace;

// A view of the current book: the page header above the view's content, and in the content's
// place while no book is current, the no-book empty state. A view built on it gives its content
// to setContent() at the end of its constructor and then hears of every change of the current
// book in showBook() and of the language in retranslate(), once each at the start.
class BookPage : public FeatureView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookPage)

public:
    // Keys of the text tables; subtitleNoBook, when given, replaces the subtitle without a book.
    struct Texts
    {
        QString title;
        QString subtitle;
        QString noBook;
        QString subtitleNoBook = {};
    };

    BookPage(Workspace &workspace, Texts texts, QWidget *parent = nullptr);
    ~BookPage() override;

    std::optional<QString> bookId() const { return m_bookId; }
    PageHeader *header() const { return m_header; }
    EmptyState *noBookState() const { return m_noBook; }

protected:
    Workspace &workspace() const { return m_workspace; }
    void setContent(QWidget *content);
    // A control beside the header, such as "Share".
    void addHeaderWidget(QWidget *widget);
    // Hides the header with its controls (a focus mode).
    void setHeaderShown(bool shown);

    virtual void showBook(const std::optional<QString> &bookId);
    virtual void retranslate();

private:
    void changeBook(const std::optional<QString> &bookId);
    void retranslatePage();

    Workspace &m_workspace;
    Texts m_texts;
    std::optional<QString> m_bookId;
    QWidget *m_headerRow = nullptr;
    QHBoxLayout *m_headerLayout = nullptr;
    PageHeader *m_header = nullptr;
    QStackedWidget *m_pages = nullptr;
    EmptyState *m_noBook = nullptr;
    QWidget *m_content = nullptr;
};

} // namespace tessaly
