#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPrinter;
class QStackedWidget;

namespace tessaly {

class EmptyState;
class ParagraphCard;
class Preferences;
class ReviewSession;
class ReviewToolsCard;
class ToastCenter;

// The review page of one link in its own window: the header card, the reviewer's tools and one
// card per paragraph, or the unavailable page when the link does not decode.
class ReviewWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReviewWindow)

public:
    using PrintQuestion = std::function<bool(QPrinter &, QWidget *)>;

    ReviewWindow(Preferences &preferences, const QString &link, QWidget *parent = nullptr);

    ReviewSession &session() const { return *m_session; }
    bool isUnavailable() const;
    QList<ParagraphCard *> paragraphCards() const;
    ReviewToolsCard *tools() const { return m_tools; }
    ToastCenter &toasts() const { return *m_toasts; }
    // Replaces the system print dialog (tests).
    void setPrintQuestion(PrintQuestion question) { m_askToPrint = std::move(question); }

    void exportFeedback();
    void print();

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildPage();
    QWidget *buildHeader();
    void applyStyle();
    void retranslate();

    ReviewSession *m_session = nullptr;
    ToastCenter *m_toasts = nullptr;
    QStackedWidget *m_pages = nullptr;
    EmptyState *m_unavailable = nullptr;
    QLabel *m_sectionLabel = nullptr;
    QLabel *m_summary = nullptr;
    ReviewToolsCard *m_tools = nullptr;
    PrintQuestion m_askToPrint;
};

} // namespace tessaly
