/*
 * Wires the toolbar, canvas and card editor to one BoardSession. A user action goes from a widget
 * to the session, and the session's signals come back to showSelection, which hands the selected
 * card to the editor. Whether the session has a book decides which of the two pages is open. Texts
 * are set in retranslate, which also runs after a book change and on each zoom, since the zoom
 * line is one of them. Picture files are read on a worker thread, and the result reaches the
 * session back on the interface thread.
 */
#include "notes/ui/boardtab.h"

#include "app/currentbook.h"
#include "app/downscaledimage.h"
#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/confirmdestructive.h"
#include "app/ui/emptystate.h"
#include "app/ui/pageheader.h"
#include "app/ui/stylerole.h"
#include "app/workspace.h"
#include "notes/boardgeometry.h"
#include "notes/boardsession.h"
#include "notes/linkchoicesquery.h"
#include "notes/ui/boardcanvas.h"
#include "notes/ui/cardeditor.h"
#include "store/livequery.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace tessaly {

namespace {

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

const QStringList cardTypes = {QStringLiteral("text"), QStringLiteral("image"), QStringLiteral("link")};

} // namespace

// m_session is declared before m_canvas, so it already exists when the canvas takes its reference.
// showBook has to come last: through retranslate it touches the toolbar's widgets, the zoom line
// and the editor, so all of them must be built by then.
BoardTab::BoardTab(Workspace &workspace, LinkChoicesQuery &choices, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_session(new BoardSession(workspace.db, this))
    , m_header(new PageHeader(this))
    , m_pages(new QStackedWidget(this))
    , m_noBook(new EmptyState(this))
    , m_canvas(new BoardCanvas(*m_session, this))
    , m_zoomLine(new QLabel(this))
    , m_editor(new CardEditor(this))
{
    setObjectName(QStringLiteral("boardTab"));
    m_zoomLine->setObjectName(QStringLiteral("zoomLine"));
    StyleRole::set(m_zoomLine, "hint");
    m_editor->setFixedWidth(330);
    auto *board = new QWidget(this);
    auto *canvasColumn = new QVBoxLayout;
    canvasColumn->addWidget(m_canvas, 1);
    canvasColumn->addWidget(m_zoomLine);
    canvasColumn->addStretch(0);
    auto *row = new QHBoxLayout;
    row->addLayout(canvasColumn, 1);
    row->addWidget(m_editor);
    auto *boardLayout = new QVBoxLayout(board);
    boardLayout->setContentsMargins(0, 0, 0, 0);
    boardLayout->addWidget(buildToolbar());
    boardLayout->addLayout(row, 1);
    // The order matters: showBook picks page 0 for no book and page 1 for the board by number.
    m_pages->addWidget(m_noBook);
    m_pages->addWidget(board);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(m_header);
    layout->addWidget(m_pages, 1);

    // Three signals share one slot because each can change what the editor shows: another card,
    // the same card's fields, or its picture. A call that changes none of this is cheap, as
    // CardEditor::setCard returns early.
    connect(m_session, &BoardSession::selectionChanged, this, &BoardTab::showSelection);
    connect(m_session, &BoardSession::cardsChanged, this, &BoardTab::showSelection);
    connect(m_session, &BoardSession::imagesChanged, this, &BoardTab::showSelection);
    connect(m_session, &BoardSession::writeFailed, this,
            [this](const StoreResult &result, const QString &failureKey) {
                reportStoreResult(m_workspace.toasts, result, failureKey);
            });
    // The signal's zoom value is dropped; retranslate reads the zoom from the canvas again.
    connect(m_canvas, &BoardCanvas::zoomChanged, this, &BoardTab::retranslate);
    connect(m_canvas, &BoardCanvas::deleteRequested, this, &BoardTab::confirmDeleteCard);
    // The editor reports a change without a card id, so the change goes to the card that is
    // selected when the signal arrives.
    connect(m_editor, &CardEditor::changed, this, [this](const std::function<void(Record &)> &change) {
        m_session->editCard(m_session->selectedId(), change);
    });
    connect(m_editor, &CardEditor::uploadRequested, this, &BoardTab::chooseImage);
    connect(&workspace.currentBook, &CurrentBook::changed, this, &BoardTab::showBook);
    connect(&I18n::instance(), &I18n::languageChanged, this, &BoardTab::retranslate);
    // The choices known so far are handed over once here; the connection below brings only later
    // ones.
    m_editor->setChoices(choices.choices());
    connect(&choices, &LinkChoicesQuery::changed, m_editor, &CardEditor::setChoices);
    showBook();
}

BoardTab::~BoardTab() = default;

QWidget *BoardTab::buildToolbar()
{
    auto *toolbar = new QWidget(this);
    auto *layout = new QHBoxLayout(toolbar);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const QString &type : cardTypes) {
        auto *button = new QPushButton(toolbar);
        StyleRole::set(button, "ghost");
        // Kept on the button so that retranslate can build its label again from the type.
        button->setProperty("cardType", type);
        connect(button, &QPushButton::clicked, this, [this, type] { addCard(type); });
        m_addButtons.append(button);
        layout->addWidget(button);
    }
    m_search = new CommittedLineEdit(toolbar);
    m_search->setClearButtonEnabled(true);
    connect(m_search, &CommittedLineEdit::committedTextChanged, this, &BoardTab::applyFilter);
    layout->addWidget(m_search, 1);
    m_colorFilter = new QComboBox(toolbar);
    // The first entry carries no colour key. It must stay at index 0, where retranslate sets its
    // label.
    m_colorFilter->addItem(QString(), QString());
    for (const CardColor &color : cardColors())
        m_colorFilter->addItem(color.key, color.key);
    // Connected after the entries are added: the first one added becomes current, and that would
    // already run applyFilter while the toolbar is being built.
    connect(m_colorFilter, &QComboBox::currentIndexChanged, this, &BoardTab::applyFilter);
    layout->addWidget(m_colorFilter);
    m_selectAll = new QPushButton(toolbar);
    StyleRole::set(m_selectAll, "ghost");
    connect(m_selectAll, &QPushButton::clicked, m_session, &BoardSession::selectAll);
    layout->addWidget(m_selectAll);
    m_clearAll = new QPushButton(toolbar);
    StyleRole::set(m_clearAll, "ghost");
    connect(m_clearAll, &QPushButton::clicked, this, &BoardTab::confirmClearAll);
    layout->addWidget(m_clearAll);
    return toolbar;
}

QList<LiveQuery *> BoardTab::queries() const
{
    return {m_session->cardQuery(), m_session->imageQuery()};
}

// Zoom and pan are kept by the canvas, so the position and the visible part of the plane are
// worked out here at the time of the call and passed along.
void BoardTab::addCard(const QString &type)
{
    m_session->addCard(type, BoardGeometry::newCardPosition(m_canvas->zoom(), m_canvas->pan()),
                       BoardGeometry::visiblePlane(m_canvas->size(), m_canvas->zoom(), m_canvas->pan()));
}

// Both parts are read from their widgets each time, so changing the colour keeps the search text
// and the other way round.
void BoardTab::applyFilter()
{
    m_session->setFilter({m_search->text(), m_colorFilter->currentData().toString()});
}

void BoardTab::showBook()
{
    // The session gets the book first, because hasBook is asked right after to choose the page.
    m_session->setBook(m_workspace.currentBook.id());
    m_pages->setCurrentIndex(m_session->hasBook() ? 1 : 0);
    retranslate();
}

void BoardTab::showSelection()
{
    // The pointer may be null and is used only within this call; the editor keeps its own copy of
    // the card.
    const Record *card = m_session->selectedCard();
    m_editor->setCard(card, card ? m_session->imageOf(*card) : QImage());
}

void BoardTab::retranslate()
{
    m_header->setTexts(text("inspiration.title"), text("inspiration.subtitle"));
    m_noBook->setTexts(text("inspiration.noBook"), {});
    for (QPushButton *button : m_addButtons) {
        const QString type = button->property("cardType").toString();
        // Two lookups: for the type "image", the translation of "inspiration.type.image" is put in
        // place of "type" in the text of "inspiration.add".
        button->setText(
            translate(QStringLiteral("inspiration.add"),
                      {{QStringLiteral("type"), translate(QStringLiteral("inspiration.type.") + type)}}));
    }
    m_search->setPlaceholderText(text("inspiration.search"));
    m_colorFilter->setItemText(0, text("inspiration.allColors"));
    m_selectAll->setText(text("inspiration.selectAll"));
    m_clearAll->setText(text("inspiration.clearAll"));
    m_zoomLine->setText(translate(QStringLiteral("inspiration.zoomLine"),
                                  {{QStringLiteral("value"), BoardGeometry::zoomPercent(m_canvas->zoom())}}));
    m_editor->retranslate();
    m_canvas->update();
}

void BoardTab::chooseImage()
{
    const QString path = QFileDialog::getOpenFileName(
        this, text("inspiration.uploadImage"), QString(),
        text("inspiration.imageFilter") + QStringLiteral(" (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
    // A cancelled dialog gives an empty path.
    if (!path.isEmpty())
        uploadImage(path);
}

void BoardTab::uploadImage(const QString &path)
{
    // The id is taken before the reading starts, so the picture goes to this card even if another
    // one is selected by the time it is ready.
    const QString cardId = m_session->selectedId();
    if (cardId.isEmpty())
        return;
    // Stays off until the read has finished, so the button cannot start a second one meanwhile.
    m_editor->uploadButton()->setEnabled(false);
    // A child of the tab: if the tab goes away first, so does the watcher, and the handler does
    // not run on a destroyed tab.
    auto *watcher = new QFutureWatcher<DownscaledImage>(this);
    connect(watcher, &QFutureWatcher<DownscaledImage>::finished, this, [this, watcher, cardId] {
        const DownscaledImage image = watcher->result();
        // Deleted later, not at once, because this code runs inside the watcher's own signal.
        watcher->deleteLater();
        m_editor->uploadButton()->setEnabled(true);
        if (!image.ok())
            m_workspace.toasts.warning(image.errorText());
        else
            m_session->setImage(cardId, image);
    });
    // Set after connecting, so that a read which ends quickly is not missed. The path is copied
    // because the worker can outlive this call.
    watcher->setFuture(QtConcurrent::run([path] { return DownscaledImage::read(path); }));
}

// Selects the card first, so the editor shows the one being asked about; if that leaves no
// selected card, nothing is asked. The question is put together before the dialog opens and the
// deletion goes by id, so the card pointer is not needed once the user has answered.
void BoardTab::confirmDeleteCard(const QString &cardId)
{
    m_session->select(cardId);
    const Record *card = m_session->selectedCard();
    if (!card)
        return;
    const QString question = translate(QStringLiteral("inspiration.deleteQuestion"),
                                       {{QStringLiteral("title"), cardTitleForQuestion(*card)}});
    if (confirmDestructive(this, {text("inspiration.delete"), question, text("common.delete")}))
        m_session->deleteCard(cardId);
}

void BoardTab::confirmClearAll()
{
    if (confirmDestructive(this, {text("inspiration.clearAll"), text("inspiration.clearQuestion"),
                                  text("inspiration.clearAll")}))
        m_session->clearAll();
}

} // namespace tessaly
