#include "writing/ui/richtextedit.h"

#include "writing/editorcommands.h"
#include "writing/htmlfragmentreader.h"
#include "writing/htmlfragmentwriter.h"
#include "writing/incrementalhtmlwriter.h"
#include "writing/legacytext.h"
#include "writing/ui/editorkeys.h"
#include "writing/weblinks.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>

namespace tessaly {
namespace {

using richtext::BlockKind;
using richtext::Mark;

constexpr int minimumSideMargin = 24;
constexpr qreal quoteBarStep = 22;

} // namespace

RichTextEdit::RichTextEdit(richtext::Features features, QWidget *parent)
    : QTextEdit(parent)
    , m_features(features)
{
    setAcceptRichText(true);
    setFrameShape(QFrame::NoFrame);
    // Text always wraps to the width it is given, so sideways scrolling only ever showed a sliver.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setMouseTracking(true);
    m_baseFont = font();
    adoptDocument(newDocument(QString()));
    m_keys = EditorKeys::commands(*this);
}

bool RichTextEdit::loadContent(const QString &content)
{
    // A cheap comparison first: content identical to the current HTML returns before any document
    // is built.
    const QString incoming = storedContentToHtml(content);
    if (incoming == html())
        return false;
    bool complete = true;
    IncrementalHtmlWriter *writer = newDocument(incoming, &complete);
    // Set on every load that gets this far, so a later load that is read whole makes the editor
    // writable again.
    m_incomplete = !complete;
    setReadOnly(m_incomplete);
    // The content can differ as text and still be written back as the same HTML. Keeping the
    // current document then preserves its undo history and caret. The writer is a child of its
    // document, so deleting the document frees both.
    if (writer->html() == html()) {
        delete writer->document();
        return false;
    }
    adoptDocument(writer);
    // Sent after the swap, so listeners that ask for document() get the new one.
    Q_EMIT documentReplaced();
    return true;
}

QString RichTextEdit::html() const
{
    return m_writer->html();
}

std::string RichTextEdit::htmlUtf8() const
{
    return m_writer->htmlUtf8();
}

int RichTextEdit::wordCount() const
{
    return m_writer->wordCount();
}

QString RichTextEdit::plainText() const
{
    return document()->toPlainText();
}

void RichTextEdit::runCommand(const std::function<void(QTextCursor &)> &command)
{
    // Read-only mode stops typing in the base class but not edits made through a QTextCursor, so
    // commands need their own guard.
    if (m_incomplete)
        return;
    QTextCursor cursor = textCursor();
    command(cursor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void RichTextEdit::setBaseFont(const QFont &font)
{
    // Kept for documents created by later loads and for the placeholder; the current document gets
    // the font below.
    m_baseFont = font;
    setFont(font);
    changeAppearance([this, &font] { document()->setDefaultFont(font); });
}

void RichTextEdit::changeAppearance(const std::function<void()> &work)
{
    // The old value is restored rather than false, so a call made inside a load or inside another
    // changeAppearance does not end the outer one early.
    const bool wasLoading = m_loading;
    m_loading = true;
    work();
    // Takes over whatever revision the work left behind, otherwise the next contentsChange would
    // look like an edit by the user.
    m_revision = document()->revision();
    m_loading = wasLoading;
}

void RichTextEdit::setPlaceholder(const QString &text)
{
    m_placeholder = text;
    viewport()->update();
}

void RichTextEdit::setMaximumColumnWidth(int pixels)
{
    m_maximumColumnWidth = pixels;
    updateColumn();
}

// Builds a document with the editor's font and margins, fills it from html and attaches a writer
// to it. The editor is the parent of the document, but the document is not shown until
// adoptDocument; a caller that drops it must delete it. If complete is given, it receives whether
// the markup was read whole.
IncrementalHtmlWriter *RichTextEdit::newDocument(const QString &html, bool *complete)
{
    auto *document = new QTextDocument(this);
    document->setDefaultFont(m_baseFont);
    document->setIndentWidth(28);
    document->setDocumentMargin(12);
    const bool whole = readHtmlFragment(html, *document, {m_features, false});
    if (complete != nullptr)
        *complete = whole;
    return new IncrementalHtmlWriter(document, m_features);
}

// The writer is connected to the document before anything else, so every slot of its
// contentsChange that asks for the HTML (userChanged among them) gets the edited text.
void RichTextEdit::adoptDocument(IncrementalHtmlWriter *writer)
{
    QTextDocument *document = writer->document();
    // Setting the document and the caret can emit signals of their own; the flag keeps them from
    // being reported until the revision is recorded.
    m_loading = true;
    setDocument(document); // the previous document is a child of this editor and goes with it
    m_writer = writer;
    QTextCursor start(document);
    start.setCharFormat(document->begin().charFormat());
    setTextCursor(start);
    m_revision = document->revision();
    // Every edit, format change, undo and redo moves the revision. Input-method composition is
    // not a change until its text is committed.
    connect(document, &QTextDocument::contentsChange, this, [this, document] {
        // An unmoved revision means the signal came without an edit. When composed text is
        // committed the revision differs from the recorded one, and that change is reported then.
        if (m_loading || m_incomplete || document->revision() == m_revision || isComposing())
            return;
        // Recorded before the signal, so another contentsChange at the same revision, even one
        // caused by a slot, is not reported twice.
        m_revision = document->revision();
        Q_EMIT userChanged();
    });
    m_loading = false;
}

// Text still being composed by an input method sits in the layout of the caret's block as preedit
// text and is not yet part of the document.
bool RichTextEdit::isComposing() const
{
    const QTextLayout *layout = textCursor().block().layout();
    return layout != nullptr && !layout->preeditAreaText().isEmpty();
}

void RichTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (const Command *command = bindingFor(event)) {
        command->run();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && handleEnter(event))
        return;
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier && handleBackspace())
        return;
    const QString text = event->text();
    const bool typesText = !text.isEmpty() && text.at(0).isPrint();
    if (typesText) {
        leaveRuleBeforeTyping();
        endLinkBeforeTyping();
    }
    QTextEdit::keyPressEvent(event);
    if (text == QLatin1String(" ") || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        linkWordBeforeCaret();
}

const Command *RichTextEdit::bindingFor(const QKeyEvent *event) const
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    return m_keys.matching(QKeySequence(QKeyCombination(modifiers, Qt::Key(event->key()))));
}

bool RichTextEdit::event(QEvent *event)
{
    // The editor's own bindings win over application shortcuts while it has the focus.
    if (event->type() == QEvent::ShortcutOverride && bindingFor(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    const bool handled = QTextEdit::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        keepViewportOpaque();
    return handled;
}

// A style sheet gives the editor a rounded background and leaves the viewport see-through, so
// every keystroke repainted the editor's frame under the changed lines as well as the lines. The
// viewport lies inside the rounded border: filled with the field's own colour it looks the same
// and paints alone.
void RichTextEdit::keepViewportOpaque()
{
    QWidget *area = viewport();
    QPalette filled = area->palette();
    filled.setBrush(QPalette::Base, palette().brush(QPalette::Base));
    area->setPalette(filled);
    area->setBackgroundRole(QPalette::Base);
    area->setAutoFillBackground(true);
}

// Handles Enter where a plain split of the block would be wrong: code, rules, the end of a heading
// and empty list items. Returns false for the rest, and the base class then splits the block as
// usual.
bool RichTextEdit::handleEnter(QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    const BlockKind kind = richtext::blockKind(block.blockFormat());
    const int depth = richtext::quoteDepth(block.blockFormat());
    // New paragraphs keep the quote depth of the block they follow, so Enter does not leave a
    // quote.
    const QTextBlockFormat paragraph = richtext::blockFormat(BlockKind::Paragraph, 0, depth);
    QTextCharFormat paragraphChars;
    richtext::applyDisplay(paragraphChars, paragraph);
    if (kind == BlockKind::CodeBlock) {
        // Enter stays in the code; a third Enter on two empty lines leaves it.
        const QString text = block.text();
        // length() counts the block's closing separator: a block at position 10 with 5 characters
        // has length 6, and its end is 10 + 6 - 1 = 15.
        const bool atEnd = cursor.position() == block.position() + block.length() - 1;
        if (atEnd && text.endsWith(QString(2, QChar::LineSeparator))) {
            // The two trailing line separators are removed before the paragraph is added, so the
            // code keeps no empty lines at its end. The edit block makes this a single undo step.
            cursor.beginEditBlock();
            cursor.deletePreviousChar();
            cursor.deletePreviousChar();
            cursor.insertBlock(paragraph, paragraphChars);
            cursor.endEditBlock();
        } else {
            cursor.insertText(QString(QChar::LineSeparator));
        }
    } else if (kind == BlockKind::Rule) {
        // From any caret position the paragraph goes after the rule, which stays whole.
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertBlock(paragraph, paragraphChars);
    } else if (kind == BlockKind::Heading && cursor.atBlockEnd() && !cursor.hasSelection()) {
        cursor.insertBlock(paragraph, paragraphChars);
        cursor.setCharFormat(paragraphChars);
    } else if (block.textList() != nullptr && block.length() == 1) {
        // Enter on an empty list item ends the list.
        block.textList()->remove(block);
        // Read after the removal, so the format no longer refers to the list; an earlier copy
        // would put the item back. QTextList::remove hands the list's indent to the block, hence
        // the reset to 0.
        QTextBlockFormat format = block.blockFormat();
        format.setIndent(0);
        cursor.setBlockFormat(format);
    } else {
        return false;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

bool RichTextEdit::handleBackspace()
{
    QTextCursor cursor = textCursor();
    const QTextBlock previous = cursor.block().previous();
    if (cursor.hasSelection() || !cursor.atBlockStart() || !previous.isValid() ||
        richtext::blockKind(previous.blockFormat()) != BlockKind::Rule)
        return false;
    // Joining text to a rule would turn the text into a rule: the rule goes instead.
    const QTextBlockFormat format = cursor.blockFormat();
    // Removes the rule together with its separator: the range ends where the caret's block begins.
    // One edit block, so a single undo brings the rule back.
    cursor.beginEditBlock();
    cursor.setPosition(previous.position());
    cursor.setPosition(previous.position() + previous.length(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // Removing across a block boundary may leave the merged block with the rule's format, so the
    // text's own format is put back.
    cursor.setBlockFormat(format);
    cursor.endEditBlock();
    setTextCursor(cursor);
    return true;
}

// Characters typed on a rule would land in the rule's own block. A paragraph of the same quote
// depth is opened after it, and the caret moves there before the base class inserts the character.
void RichTextEdit::leaveRuleBeforeTyping()
{
    if (richtext::blockKind(textCursor().blockFormat()) != BlockKind::Rule)
        return;
    runCommand([](QTextCursor &cursor) {
        const QTextBlockFormat paragraph =
            richtext::blockFormat(BlockKind::Paragraph, 0, richtext::quoteDepth(cursor.blockFormat()));
        QTextCharFormat chars;
        richtext::applyDisplay(chars, paragraph);
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertBlock(paragraph, chars);
        cursor.setCharFormat(chars);
    });
}

// The character format at a caret is that of the character before it, so text typed right after a
// link would inherit the link.
void RichTextEdit::endLinkBeforeTyping()
{
    QTextCursor cursor = textCursor();
    QTextCharFormat format = cursor.charFormat();
    if (cursor.hasSelection() || !format.isAnchor())
        return;
    QTextCursor after(cursor);
    // Moves over one character to read the format of what follows the caret. The same address on
    // both sides means the caret is inside the link, and typing there extends it. At the end of a
    // block the step would cross into the next block, so its result is ignored.
    after.movePosition(QTextCursor::NextCharacter);
    if (!cursor.atBlockEnd() && after.charFormat().anchorHref() == format.anchorHref())
        return;
    // A link does not grow by typing at its end.
    format.setAnchor(false);
    format.clearProperty(QTextFormat::AnchorHref);
    richtext::applyDisplay(format, cursor.blockFormat());
    // Changes the format for the text typed next, not the existing link.
    setCurrentCharFormat(format);
}

void RichTextEdit::linkWordBeforeCaret()
{
    QTextCursor cursor = textCursor();
    // The position of the space or block separator just inserted. With the caret at 20 the word
    // ends at 19, and looking up position 18 finds its block even when Enter has moved the caret
    // to a new one.
    const int end = cursor.position() - 1;
    const QTextBlock block = document()->findBlock(qMax(0, end - 1));
    // Looks back at most 2048 characters and not past the start of the block, which bounds the
    // work done on each space in a long paragraph.
    const int from = qMax(block.position(), end - 2048);
    // A separate cursor, so the editor's caret and selection are not replaced.
    QTextCursor edit(document());
    editing::linkWebAddresses(edit, from, qMax(from, end));
}

void RichTextEdit::mousePressEvent(QMouseEvent *event)
{
    m_pressPosition = event->position().toPoint();
    QTextEdit::mousePressEvent(event);
}

void RichTextEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class goes first so that the selection is up to date. A link opens on a left click
    // without a selection that moved at most 4 pixels, counted as horizontal plus vertical
    // distance: 3 across and 2 down is 5 and counts as a drag.
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || textCursor().hasSelection() ||
        (event->position().toPoint() - m_pressPosition).manhattanLength() > 4)
        return;
    const QUrl url(anchorAt(event->position().toPoint()));
    if (isOpenableLink(url))
        QDesktopServices::openUrl(url);
}

void RichTextEdit::mouseMoveEvent(QMouseEvent *event)
{
    QTextEdit::mouseMoveEvent(event);
    const bool overLink = isOpenableLink(QUrl(anchorAt(event->position().toPoint())));
    // Set after the base class has handled the move, so this shape is the one that stays.
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void RichTextEdit::paintEvent(QPaintEvent *event)
{
    // The text is drawn first; the two overlays then open their own painters on the viewport.
    QTextEdit::paintEvent(event);
    paintQuoteBars();
    paintPlaceholder();
}

void RichTextEdit::paintPlaceholder()
{
    // Preedit text is not in the document, which still counts as empty during composition, so that
    // case is checked separately.
    if (m_placeholder.isEmpty() || !document()->isEmpty() || isComposing())
        return;
    QPainter painter(viewport());
    painter.setFont(m_baseFont);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const QTextBlock first = document()->begin();
    const QRectF block = document()->documentLayout()->blockBoundingRect(first).translated(
        -horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const QTextLine line = first.layout()->lineAt(0);
    // Centres the text on the first line rather than the whole block; a block not yet laid out has
    // no line, and its full height is used.
    const qreal lineHeight = line.isValid() ? line.height() : block.height();
    const QRectF area(block.left(), block.top(), block.width(), lineHeight);
    painter.drawText(area, int(Qt::AlignLeft | Qt::AlignVCenter), m_placeholder);
}

void RichTextEdit::paintQuoteBars()
{
    QPainter painter(viewport());
    QColor bar = palette().color(QPalette::Text);
    bar.setAlpha(70);
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const int bottom = viewport()->height();
    // Starts at the block under the top edge and stops below the bottom one, so the cost follows
    // the visible text, not the length of the document.
    QTextBlock block = cursorForPosition(QPoint(0, 0)).block();
    for (; block.isValid(); block = block.next()) {
        const QRectF rect = document()->documentLayout()->blockBoundingRect(block).translated(offset);
        if (rect.top() > bottom)
            break;
        const int depth = richtext::quoteDepth(block.blockFormat());
        for (int level = 0; level < depth; ++level) {
            // With the document margin of 12, the bars of levels 0 and 1 start at x = 16 and x =
            // 38.
            const qreal x = document()->documentMargin() + level * quoteBarStep + 4;
            painter.fillRect(QRectF(x, rect.top(), 3, rect.height()), bar);
        }
    }
}

void RichTextEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    updateColumn();
}

void RichTextEdit::updateColumn()
{
    if (m_maximumColumnWidth <= 0)
        return;
    // The text wraps at a fixed width and the viewport is narrowed around it, so the column
    // stays centred while the scroll bar keeps to the window's edge. The room is measured from
    // the viewport itself, so the frame, style-sheet padding and a scroll bar that has just
    // appeared are already taken off and the column never ends wider than the viewport.
    const QMargins current = viewportMargins();
    // Adding back the current margins gives the full room whatever the last layout was. A viewport
    // of 600 with margins of 100 gives 800; for a maximum of 500 the column is 500 + 2 * 12 = 524,
    // with 138 left on each side. With only 400 available it shrinks to 400 - 48 = 352.
    const int available = viewport()->width() + current.left() + current.right();
    const int column = qMin(m_maximumColumnWidth + 2 * int(document()->documentMargin()),
                            qMax(0, available - 2 * minimumSideMargin));
    const int left = qMax(0, (available - column) / 2);
    // The right side takes the remainder, so an odd pixel is not lost: 277 spare pixels split into
    // 138 and 139.
    const QMargins wanted(left, 0, qMax(0, available - column - left), 0);
    if (lineWrapMode() != FixedPixelWidth)
        setLineWrapMode(FixedPixelWidth);
    if (lineWrapColumnOrWidth() != column)
        setLineWrapColumnOrWidth(column);
    // New margins resize the viewport and lead back here through resizeEvent. The room comes out
    // the same the second time, so this check ends the cycle.
    if (current != wanted)
        setViewportMargins(wanted);
}

QVariant RichTextEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    QVariant answer = QTextEdit::inputMethodQuery(query);
    // Qt gives the caret in the viewport's coordinates, the input method reads them in the
    // editor's: without the viewport's place (the centred column, the padding) the candidate
    // window stands left of the caret and over the line being composed.
    if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle)
        answer = answer.toRectF().translated(viewport()->pos());
    return answer;
}

bool RichTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasHtml() || source->hasText();
}

void RichTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (m_incomplete)
        return;
    QTextCursor cursor = textCursor();
    // Trimmed for the address test; plain text is inserted below with its spaces intact.
    const QString text = source->text().trimmed();
    const std::optional<QString> href = webAddressHref(text);
    if (href && cursor.hasSelection()) {
        // An address pasted over a selection links the selection.
        runCommand([&](QTextCursor &c) { editing::setLink(c, *href); });
        return;
    }
    // Taken before the insertion replaces the selection; it marks where the pasted range begins.
    const int start = cursor.selectionStart();
    QTextDocument pasted;
    // The markup is read into a separate document first, so a refusal leaves the text and the
    // selection untouched.
    if (source->hasHtml() && !readHtmlFragment(source->html(), pasted, {m_features, true})) {
        Q_EMIT pasteRefused();
        return;
    }
    cursor.beginEditBlock();
    if (source->hasHtml()) {
        cursor.insertFragment(QTextDocumentFragment(&pasted));
    } else {
        cursor.insertText(source->text());
    }
    cursor.endEditBlock();
    // After the insertion the cursor stands at the end of the pasted content, so just that range
    // is searched for addresses.
    editing::linkWebAddresses(cursor, start, cursor.position());
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData *RichTextEdit::createMimeDataFromSelection() const
{
    const QTextDocumentFragment fragment(textCursor());
    // writeHtmlFragment writes a whole document, so the selection is copied into a temporary one.
    // Copied markup thus has the same form as the stored HTML.
    QTextDocument copy;
    QTextCursor(&copy).insertFragment(fragment);
    auto *data = new QMimeData;
    data->setText(fragment.toPlainText());
    data->setHtml(writeHtmlFragment(copy, m_features));
    return data;
}

} // namespace tessaly
