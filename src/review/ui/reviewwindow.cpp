/*
 * Shows one review link as a page of cards and connects them to a ReviewSession, which holds the
 * data. The constructor opens the link first and builds the page only on success, so the page's
 * widgets exist only while the session is available. Edits travel from the cards to the session by
 * signals, and the session's saved state travels back to the tools card. Export and print read the
 * session, not the widgets. Translated texts are filled in by retranslate(), both at construction
 * and on a language change.
 */
#include "review/ui/reviewwindow.h"

#include "app/i18n.h"
#include "app/toastcenter.h"
#include "app/ui/downloadtarget.h"
#include "app/ui/emptystate.h"
#include "app/ui/screenfit.h"
#include "app/ui/stylerole.h"
#include "app/ui/theme.h"
#include "app/ui/toastoverlay.h"
#include "review/reviewsession.h"
#include "review/ui/paragraphcard.h"
#include "review/ui/reviewtoolscard.h"

#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Upper limit for the width of each card in the page column.
constexpr int kPageWidth = 760;

// Plain text is set explicitly because a label's default format guesses: a title holding something
// like "<b>" would otherwise be rendered as markup instead of shown as written.
QLabel *plainLabel(const QString &text, const char *role, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    StyleRole::set(label, role);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The page as a document for the printer: heading, book line, summary, the reviewer's notes and
// every paragraph with its mark and comment.
void writePrintDocument(const ReviewSession &session, QTextDocument &document)
{
    QTextCursor cursor(&document);
    // Appends one paragraph in a single font, weight and colour.
    const auto block = [&](const QString &text, int pixelSize, bool bold, const QColor &color = Qt::black) {
        QTextCharFormat format;
        format.setFont(Theme::manuscriptFont(pixelSize));
        format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        format.setForeground(color);
        QTextBlockFormat paragraph;
        paragraph.setBottomMargin(8);
        // A new document already holds one empty block, so the first text goes into that block
        // instead of leaving a blank line above it. An empty chapter title keeps the document
        // empty, and the book line then takes the first block.
        if (!document.isEmpty())
            cursor.insertBlock(paragraph);
        else
            cursor.setBlockFormat(paragraph);
        cursor.insertText(text, format);
    };
    const ReviewPayload &payload = session.payload();
    const ReviewDraft &draft = session.draft();
    block(payload.chapterTitle, 22, true);
    block(payload.bookTitle + QStringLiteral(" · ") + payload.chapterLabel, 12, false, Qt::darkGray);
    block(payload.summary.isEmpty() ? translate(QStringLiteral("reviewLink.summaryFallback"))
                                    : payload.summary,
          12, false, Qt::darkGray);
    block(translate(QStringLiteral("reviewLink.reviewerName")) + QStringLiteral(": ") + draft.reviewerName,
          12, false);
    block(translate(QStringLiteral("reviewLink.generalNotes")) + QStringLiteral(": ") + draft.generalNotes,
          12, false);
    for (qsizetype i = 0; i < session.paragraphs().size(); ++i) {
        // The session keeps one comment per paragraph in the same order, so one index serves both
        // lists.
        const ParagraphComment &comment = draft.comments.at(i);
        // Numbers shown to the reader start at 1: the paragraph at index 0 prints as 1.
        QString heading =
            translate(QStringLiteral("reviewLink.paragraph"), {{QStringLiteral("index"), i + 1}});
        if (comment.highlighted)
            heading += QStringLiteral(" · ") + translate(QStringLiteral("reviewLink.highlighted"));
        block(heading, 10, comment.highlighted, Qt::darkGray);
        block(session.paragraphs().at(i), 13, false);
        // A note of spaces alone prints nothing, while any other note prints untrimmed.
        if (!comment.note.trimmed().isEmpty())
            block(translate(QStringLiteral("reviewLink.commentLabel")) + QStringLiteral(": ") + comment.note,
                  11, false, QColor(0x8a, 0x4a, 0x2c));
    }
}

} // namespace

ReviewWindow::ReviewWindow(Preferences &preferences, const QString &link, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_session(new ReviewSession(preferences, this))
    , m_toasts(new ToastCenter(this))
    , m_askToPrint([](QPrinter &printer, QWidget *parent) {
        // The dialog puts the user's choices into the printer passed in, which print() then uses.
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    })
{
    setObjectName(QStringLiteral("reviewWindow"));
    // Closing destroys the window together with its session and toasts, which are its children.
    setAttribute(Qt::WA_DeleteOnClose);
    fitToScreen(*this, QSize(900, 860));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages);
    // Added first, so it sits at index 0 and is the current page until another is chosen.
    m_unavailable = new EmptyState(this);
    m_pages->addWidget(m_unavailable);
    // On failure the page is not built, and m_tools, m_sectionLabel and m_summary stay null.
    if (m_session->open(link)) {
        m_pages->addWidget(buildPage());
        m_pages->setCurrentIndex(1);
    }
    // Its own toasts: the main window's would show behind this one.
    new ToastOverlay(*m_toasts, this);
    applyStyle();
    // Must follow the page's construction, since the section label is created empty and gets its
    // text here.
    retranslate();
}

bool ReviewWindow::isUnavailable() const
{
    return m_pages->currentWidget() == m_unavailable;
}

QList<ParagraphCard *> ReviewWindow::paragraphCards() const
{
    // Empty on the unavailable page; otherwise the cards come in paragraph order, the order in
    // which buildPage() creates them.
    return findChildren<ParagraphCard *>();
}

// Needs a session whose link has decoded, as it reads the payload, the draft and the paragraphs.
QWidget *ReviewWindow::buildPage()
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget(scroll);
    StyleRole::set(page, "reviewPage");
    auto *outer = new QHBoxLayout(page);
    auto *column = new QVBoxLayout;
    column->setSpacing(14);
    outer->addStretch();
    outer->addLayout(column, 1);
    outer->addStretch();
    page->setMaximumWidth(QWIDGETSIZE_MAX);
    column->setContentsMargins(24, 24, 24, 32);

    column->addWidget(buildHeader());
    const ReviewDraft &draft = m_session->draft();
    m_tools = new ReviewToolsCard(draft.reviewerName, draft.generalNotes, page);
    column->addWidget(m_tools);
    // Connected after the card was built with the draft's values, so filling its fields cannot
    // trigger a store.
    connect(m_tools, &ReviewToolsCard::reviewerNameChanged, m_session, &ReviewSession::setReviewerName);
    connect(m_tools, &ReviewToolsCard::generalNotesChanged, m_session, &ReviewSession::setGeneralNotes);
    connect(m_tools->exportButton(), &QPushButton::clicked, this, &ReviewWindow::exportFeedback);
    connect(m_tools->printButton(), &QPushButton::clicked, this, &ReviewWindow::print);
    // The session signals both when a store happens and when its notice runs out, so this one slot
    // shows the saved text and hides it again.
    connect(m_session, &ReviewSession::savedStateChanged, m_tools,
            [this] { m_tools->showSaved(m_session->recentlySaved()); });

    for (qsizetype i = 0; i < m_session->paragraphs().size(); ++i) {
        // The card receives no separate index: the comment's paragraphIndex is what ties its
        // signals to the right paragraph in the session.
        auto *card = new ParagraphCard(m_session->paragraphs().at(i), draft.comments.at(i), page);
        connect(card, &ParagraphCard::highlightToggled, m_session, &ReviewSession::setHighlighted);
        connect(card, &ParagraphCard::noteChanged, m_session, &ReviewSession::setNote);
        column->addWidget(card);
    }
    column->addStretch();
    // Runs after everything has been added, so the header and tools cards are limited along with
    // the paragraphs. The closing stretch has no widget and is skipped.
    for (int i = 0; i < column->count(); ++i)
        if (QWidget *card = column->itemAt(i)->widget())
            card->setMaximumWidth(kPageWidth);
    scroll->setWidget(page);
    return scroll;
}

QWidget *ReviewWindow::buildHeader()
{
    const ReviewPayload &payload = m_session->payload();
    auto *card = new QFrame(this);
    StyleRole::set(card, "reviewCard");
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(6);
    m_sectionLabel = plainLabel({}, "reviewSection", card);
    layout->addWidget(m_sectionLabel);
    QLabel *title = plainLabel(payload.chapterTitle, "reviewHeading", card);
    title->setFont(Theme::withEmoji(Theme::manuscriptFont(26)));
    layout->addWidget(title);
    layout->addWidget(
        plainLabel(payload.bookTitle + QStringLiteral(" · ") + payload.chapterLabel, "reviewMuted", card));
    // May be empty here; retranslate() then puts the fallback sentence in.
    m_summary = plainLabel(payload.summary, "reviewSummary", card);
    layout->addWidget(m_summary);
    return card;
}

// The selectors match the styleRole and highlighted properties. Qt does not re-evaluate such
// selectors by itself when a property changes later, so a widget must be repolished to show the
// change.
void ReviewWindow::applyStyle()
{
    // Cards follow the application's palette, so both themes apply.
    setStyleSheet(QStringLiteral(
        "[styleRole=\"reviewPage\"] { background: palette(window); }"
        "QFrame[styleRole=\"reviewCard\"] { background: palette(button); border: 1px solid palette(mid); "
        "border-radius: 12px; }"
        "QFrame[styleRole=\"reviewCard\"][highlighted=\"true\"] { border: 1px solid palette(highlight);"
        " border-left: 5px solid palette(highlight); }"
        "QFrame[styleRole=\"reviewCard\"] QLabel { background: transparent; border: none; }"
        "[styleRole=\"reviewMuted\"], [styleRole=\"reviewSummary\"] { color: palette(placeholder-text); }"
        "[styleRole=\"reviewSection\"] { color: palette(highlight); font-weight: 600; letter-spacing: 1px; }"
        "[styleRole=\"reviewCardTitle\"] { font-size: 15px; font-weight: 600; }"));
}

void ReviewWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ReviewWindow::retranslate()
{
    m_unavailable->setTexts(translate(QStringLiteral("reviewLink.unavailableTitle")),
                            translate(QStringLiteral("reviewLink.unavailableBody")));
    // Everything below touches widgets that exist only when the link decoded.
    if (!m_session->isAvailable()) {
        setWindowTitle(translate(QStringLiteral("reviewLink.unavailableTitle")));
        return;
    }
    const ReviewPayload &payload = m_session->payload();
    setWindowTitle(translate(QStringLiteral("reviewLink.windowTitle"),
                             {{QStringLiteral("title"), payload.chapterTitle}}));
    m_sectionLabel->setText(translate(QStringLiteral("reviewLink.sectionLabel")));
    // A summary from the payload is the author's own text and stays as it is; only the fallback
    // follows the language.
    if (payload.summary.isEmpty())
        m_summary->setText(translate(QStringLiteral("reviewLink.summaryFallback")));
    m_tools->retranslate();
    for (ParagraphCard *card : paragraphCards())
        card->retranslate();
}

// Only while the session is available, since both the file and its name come from the payload.
void ReviewWindow::exportFeedback()
{
    // Built once before saving, so the export time inside the file is the moment this method was
    // called.
    const QByteArray bytes = m_session->feedbackFile();
    const std::optional<AtomicWriteResult> written =
        saveDownload(this, m_session->feedbackName(), translate(QStringLiteral("reviewLink.feedbackFilter")),
                     [&bytes](QIODevice &file, QString *error) {
                         // A short write counts as a failure just like an error return, and the
                         // device's message is handed back for the warning below.
                         if (file.write(bytes) == bytes.size())
                             return true;
                         *error = file.errorString();
                         return false;
                     });
    // Three outcomes: a toast for success, a message box with the error for a failed write, and
    // silence when there is no result at all.
    if (written && written->ok)
        m_toasts->success(translate(QStringLiteral("reviewLink.feedbackSaved")));
    else if (written)
        QMessageBox::warning(this, translate(QStringLiteral("reviewLink.exportFailed")), written->error);
}

void ReviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_session->payload().chapterTitle);
    // Asked before the document is built, so a refusal costs no layout work.
    if (!m_askToPrint(printer, this))
        return;
    // Made anew for each print from the session's current draft, so it includes the latest edits.
    QTextDocument document;
    writePrintDocument(*m_session, document);
    document.print(&printer);
}

} // namespace tessaly
