/*
 * Joins a toolbar, a warning line and a rich text edit into one editor, and sends toolbar and menu
 * commands to the edit through runCommand. Cursor and selection changes come back through
 * selectionChanged, which refreshes the toolbar and looks for a mention before the caret. The
 * mention list and the context menu are transient: scrolling, clicks elsewhere and Escape close
 * them by way of closeTransients, which remembers where a list was dismissed. Changes of mere
 * looks go through changeAppearance and not runCommand.
 */
#include "writing/ui/chaptereditor.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "writing/editorcommands.h"
#include "writing/referencementions.h"
#include "writing/spellchecksettingswatch.h"
#include "writing/ui/editortoolbar.h"
#include "writing/ui/mentionpopup.h"
#include "writing/ui/richtextedit.h"
#include "writing/ui/spellcheckhighlighter.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tessaly {
namespace {

using editing::BlockStyle;
using richtext::Mark;

constexpr int manuscriptPixelSize = 15;
constexpr int manuscriptColumnWidth = 680;

QFont manuscriptFont(int pixels)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("Noto Serif CJK TC"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("serif")});
    font.setPixelSize(pixels);
    return font;
}

} // namespace

ChapterEditor::ChapterEditor(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new EditorToolbar(this);
    layout->addWidget(m_toolbar);
    m_warning = new QLabel(this);
    StyleRole::set(m_warning, "editorWarning");
    m_warning->setWordWrap(true);
    m_warning->hide();
    layout->addWidget(m_warning);
    m_edit = new RichTextEdit(richtext::chapterFeatures, this);
    m_edit->setBaseFont(manuscriptFont(manuscriptPixelSize));
    m_edit->setMaximumColumnWidth(manuscriptColumnWidth);
    m_edit->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_edit, 1);
    m_spellcheck = new SpellcheckHighlighter(m_edit);
    m_mentions = new MentionPopup(this);

    connectToolbar();
    connect(m_edit, &RichTextEdit::userChanged, this, [this] {
        // A refused paste is reported until the next edit. The warning about incomplete content
        // has another key, so typing doesn't remove it.
        if (m_warningKey == QLatin1String("editor.pasteRefused"))
            showWarning({});
        Q_EMIT changed();
    });
    connect(m_edit, &RichTextEdit::pasteRefused, this,
            [this] { showWarning(QStringLiteral("editor.pasteRefused")); });
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &ChapterEditor::selectionChanged);
    connect(m_edit, &QTextEdit::selectionChanged, this, &ChapterEditor::selectionChanged);
    // A mark toggled at the caret changes no position, only the format typed next.
    connect(m_edit, &QTextEdit::currentCharFormatChanged, this, &ChapterEditor::updateToolbar);
    connect(m_edit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { openContextMenu(position); });
    connect(m_mentions, &MentionPopup::chosen, this, &ChapterEditor::chooseReference);
    // A slider held down means the author is dragging the bar; other value changes, such as the
    // view following the caret, leave the mention list open.
    for (QScrollBar *bar : {m_edit->verticalScrollBar(), m_edit->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this, bar] { scrolled(bar->isSliderDown()); });
    m_edit->installEventFilter(this);
    // Clicks outside the mention list can land on any widget, so the whole application is watched.
    // Events of the edit pass this filter first and then the one installed on the edit itself,
    // unless the first consumes them.
    qApp->installEventFilter(this);
    connect(&I18n::instance(), &I18n::languageChanged, this, &ChapterEditor::retranslate);
    retranslate();
    updateToolbar();
}

ChapterEditor::~ChapterEditor()
{
    // Both filters go first, so events raised during the teardown below no longer reach
    // eventFilter.
    qApp->removeEventFilter(this);
    m_edit->removeEventFilter(this);
    // Taking the underlines off is not an edit, and must happen while this editor is whole.
    m_edit->changeAppearance([this] { delete m_spellcheck; });
}

void ChapterEditor::setReferenceSource(const Database *database, const QString &bookId)
{
    // The database is not owned and must stay alive while it is set here. Null is allowed and
    // leaves the mention list empty.
    m_database = database;
    m_bookId = bookId;
}

bool ChapterEditor::load(const QString &content)
{
    closeMention(false);
    // Read before loading, so that incompleteChanged below is emitted only when the state really
    // differs.
    const bool wasIncomplete = isIncomplete();
    const bool replaced = m_edit->loadContent(content);
    // Replaced content doesn't have the chosen display yet. If nothing was replaced, the earlier
    // formatting still stands.
    if (replaced && !m_display.isDefault())
        applyDisplay();
    const QString incompleteKey = QStringLiteral("editor.incomplete");
    m_toolbar->setEnabled(!isIncomplete());
    // The incomplete warning displaces any other, but a complete load clears only that one and
    // leaves a paste warning alone.
    if (isIncomplete())
        showWarning(incompleteKey);
    else if (m_warningKey == incompleteKey)
        showWarning({});
    if (isIncomplete() != wasIncomplete)
        Q_EMIT incompleteChanged(isIncomplete());
    return replaced;
}

bool ChapterEditor::isIncomplete() const
{
    return m_edit->isIncomplete();
}

void ChapterEditor::showWarning(const QString &key)
{
    // The key is kept, not just the text, so retranslate can show the same warning in the new
    // language.
    m_warningKey = key;
    m_warning->setText(key.isEmpty() ? QString() : translate(key));
    m_warning->setVisible(!key.isEmpty());
}

void ChapterEditor::setDisplay(const ManuscriptDisplay &display)
{
    if (display == m_display)
        return;
    m_display = display;
    applyDisplay();
}

void ChapterEditor::applyDisplay()
{
    m_edit->changeAppearance([this] {
        applyManuscriptDisplay(*m_edit->document(), m_display, m_edit->document()->defaultFont());
    });
}

void ChapterEditor::retranslate()
{
    m_edit->setPlaceholder(translate(QStringLiteral("editor.placeholder"), {},
                                     QStringLiteral("Start writing your story here...")));
    showWarning(m_warningKey);
}

void ChapterEditor::applySpellcheck(const SpellcheckSettings &settings)
{
    m_spellcheck->apply(settings);
}

void ChapterEditor::followSpellcheckSettings(Database &database)
{
    auto *watch = new SpellcheckSettingsWatch(database, this);
    // Settings the watch loaded before the connection below can't arrive by signal, so the current
    // ones are applied directly.
    applySpellcheck(watch->settings());
    connect(watch, &SpellcheckSettingsWatch::changed, this, &ChapterEditor::applySpellcheck);
}

QString ChapterEditor::html() const
{
    return m_edit->html();
}

ChapterContent ChapterEditor::content() const
{
    return {m_edit->htmlUtf8(), m_edit->wordCount()};
}

QString ChapterEditor::plainText() const
{
    return m_edit->plainText();
}

void ChapterEditor::connectToolbar()
{
    // The slots below copy this helper, as it is a local that is gone by the time they run. Focus
    // goes back to the edit so that typing can continue after a toolbar click.
    auto run = [this](const std::function<void(QTextCursor &)> &command) {
        m_edit->runCommand(command);
        m_edit->setFocus();
    };
    connect(m_toolbar, &EditorToolbar::styleChosen, this, [run](BlockStyle style) {
        switch (style) {
        case BlockStyle::Body:
            return run(editing::setParagraph);
        case BlockStyle::Heading1:
            return run([](QTextCursor &c) { editing::toggleHeading(c, 1); });
        case BlockStyle::Heading2:
            return run([](QTextCursor &c) { editing::toggleHeading(c, 2); });
        case BlockStyle::Quote:
            return run(editing::toggleQuote);
        case BlockStyle::SceneBreak:
            return run(editing::insertRule);
        }
    });
    connect(m_toolbar, &EditorToolbar::textSizeChosen, this, [this](int pixels) {
        m_edit->setBaseFont(manuscriptFont(pixels));
        if (m_display.indent)
            applyDisplay(); // the indent is two characters of the new size
    });
    connect(m_toolbar, &EditorToolbar::markToggled, this,
            [run](Mark mark) { run([mark](QTextCursor &c) { editing::toggleMark(c, mark); }); });
    connect(m_toolbar, &EditorToolbar::alignmentChosen, this, [run](Qt::Alignment alignment) {
        run([alignment](QTextCursor &c) { editing::setAlignment(c, alignment); });
    });
    connect(m_toolbar, &EditorToolbar::quoteClicked, this, [run] { run(editing::toggleQuote); });
    connect(m_toolbar, &EditorToolbar::emDashClicked, this, [run] { run(editing::insertEmDash); });
    connect(m_toolbar, &EditorToolbar::lineBreakClicked, this, [run] { run(editing::insertLineBreak); });
    connect(m_toolbar, &EditorToolbar::quickSwitcherClicked, this, &ChapterEditor::quickSwitcherRequested);
}

EditorContextMenu *ChapterEditor::openContextMenu(const QPoint &position)
{
    closeTransients();
    const bool withSelection = m_edit->textCursor().hasSelection();
    // A selection rules out the spelling lookup. Otherwise the word under the pointer is checked,
    // not the one at the caret.
    const auto misspelling =
        withSelection ? std::nullopt
                      : m_spellcheck->misspellingAt(m_edit->cursorForPosition(position).position());
    // Kept until an entry is chosen, because the menu's signals don't carry the word or its place.
    // Without a misspelling they are reset, so nothing remains from an earlier menu.
    m_menuWord = misspelling ? misspelling->word : QString();
    m_menuWordStart = misspelling ? misspelling->start : -1;
    // No misspelling is passed as nullopt, which differs from a misspelling with an empty list of
    // suggestions.
    m_menu = new EditorContextMenu(
        withSelection, misspelling ? std::optional(misspelling->suggestions) : std::nullopt, this);
    connect(m_menu, &EditorContextMenu::entryChosen, this, &ChapterEditor::runContextEntry);
    connect(m_menu, &EditorContextMenu::suggestionChosen, this, &ChapterEditor::replaceMisspelling);
    m_menu->popup(m_edit->viewport()->mapToGlobal(position));
    return m_menu;
}

void ChapterEditor::runContextEntry(EditorContextMenu::Entry entry)
{
    using Entry = EditorContextMenu::Entry;
    auto mark = [this](Mark m) { m_edit->runCommand([m](QTextCursor &c) { editing::toggleMark(c, m); }); };
    switch (entry) {
    case Entry::Bold:
        return mark(Mark::Bold);
    case Entry::Italic:
        return mark(Mark::Italic);
    case Entry::Underline:
        return mark(Mark::Underline);
    case Entry::Strike:
        return mark(Mark::Strike);
    case Entry::Heading1:
        return m_edit->runCommand([](QTextCursor &c) { editing::toggleHeading(c, 1); });
    case Entry::Heading2:
        return m_edit->runCommand([](QTextCursor &c) { editing::toggleHeading(c, 2); });
    case Entry::Blockquote:
        return m_edit->runCommand(editing::toggleQuote);
    case Entry::Copy:
        return m_edit->copy();
    case Entry::Cut:
        return m_edit->cut();
    case Entry::InsertAbove:
        return m_edit->runCommand(editing::insertParagraphAbove);
    case Entry::InsertBelow:
        return m_edit->runCommand(editing::insertParagraphBelow);
    case Entry::SceneBreak:
        return m_edit->runCommand(editing::insertRule);
    case Entry::Paste:
        return pasteFromClipboard();
    case Entry::AddToDictionary:
        return Q_EMIT addToDictionaryRequested(m_menuWord);
    case Entry::IgnoreWord:
        return Q_EMIT ignoreWordRequested(m_menuWord);
    }
}

void ChapterEditor::replaceMisspelling(const QString &replacement)
{
    const int start = m_menuWordStart;
    const QString word = m_menuWord;
    m_edit->runCommand([start, word, replacement](QTextCursor &c) {
        const QTextCursor caret = c;
        c.setPosition(start);
        c.setPosition(start + int(word.size()), QTextCursor::KeepAnchor);
        // The replacement happens only if the word still stands where the menu found it. For "teh"
        // at 10, positions 10 to 13 are selected and compared; other text there is left alone.
        if (c.selectedText() == word)
            c.insertText(replacement);
        else
            c = caret; // the text moved while the menu was open
    });
}

void ChapterEditor::pasteFromClipboard()
{
    // A clipboard the platform does not let us read gives no data: nothing is inserted.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // Only plain text is taken, so formatting on the clipboard is dropped, and a clipboard with
    // just an image inserts nothing.
    if (data == nullptr || data->text().isEmpty())
        return;
    m_edit->runCommand([data](QTextCursor &c) { c.insertText(data->text()); });
}

void ChapterEditor::selectionChanged()
{
    updateToolbar();
    updateMention();
}

void ChapterEditor::updateToolbar()
{
    const QTextCursor cursor = m_edit->textCursor();
    EditorToolbar::State state;
    state.style = editing::blockStyleAt(cursor);
    state.bold = editing::markActive(cursor, Mark::Bold);
    state.italic = editing::markActive(cursor, Mark::Italic);
    state.underline = editing::markActive(cursor, Mark::Underline);
    state.strike = editing::markActive(cursor, Mark::Strike);
    state.alignment = editing::alignmentAt(cursor);
    m_toolbar->showState(state);
}

void ChapterEditor::updateMention()
{
    const QTextCursor cursor = m_edit->textCursor();
    // With a selection there is no single caret to complete at, so it ends the mention.
    m_mention = cursor.hasSelection()
                    ? std::nullopt
                    : detectMention(textBeforePosition(*m_edit->document(), cursor.position()));
    // The start stays put while the query grows: caret 25 with length 4 gives 21, and after one
    // more letter 26 with length 5 gives 21 again. That is how a dismissed list stays closed
    // during further typing.
    const int start = m_mention ? cursor.position() - m_mention->length : -1;
    if (!m_mention || start == m_dismissedMentionStart) {
        // Once the caret has left the mention the dismissal is forgotten, so returning to it opens
        // the list again. While the caret is still in the dismissed mention, the dismissal is
        // kept.
        closeMention(!m_mention);
        return;
    }
    m_dismissedMentionStart = -1;
    m_mentions->showMentions(m_database != nullptr
                                 ? findReferenceMentions(*m_database, m_bookId, m_mention->query)
                                 : std::vector<ReferenceMention>{});
    placeMentionPopup();
}

void ChapterEditor::placeMentionPopup()
{
    const QRect caret = m_edit->cursorRect();
    // The caret rectangle is in viewport coordinates, but the popup is placed in those of this
    // widget.
    QPoint position = m_edit->viewport()->mapTo(this, caret.bottomLeft() + QPoint(0, 4));
    // Keeps the popup within the editor's width: at 700 wide with a 260 wide popup, x is at most
    // 440. The inner qMax keeps the range valid when the popup is the wider of the two.
    position.setX(qBound(0, position.x(), qMax(0, width() - m_mentions->width())));
    m_mentions->move(position);
}

void ChapterEditor::closeMention(bool forget)
{
    if (forget)
        m_dismissedMentionStart = -1;
    m_mentions->hide();
}

void ChapterEditor::closeTransients()
{
    if (m_mentions->isVisible()) {
        // Noted before hiding, so that updateMention recognises this mention at the next keystroke
        // and doesn't reopen the list. Passing false below preserves the value.
        m_dismissedMentionStart = m_mention ? m_edit->textCursor().position() - m_mention->length : -1;
        closeMention(false);
    }
    if (m_menu)
        m_menu->close();
}

void ChapterEditor::scrolled(bool byUser)
{
    // Typing that moves the view keeps the list under the caret; the author scrolling closes it.
    if (m_menu)
        m_menu->close();
    // Closing this way also records the dismissal; a scroll not made by the author just moves the
    // list along with the caret.
    if (byUser)
        closeTransients();
    else if (m_mentions->isVisible())
        placeMentionPopup();
}

void ChapterEditor::chooseReference(const QString &referenceId)
{
    if (m_mention) {
        // Copied because removing the text moves the cursor, and updateMention then rewrites
        // m_mention.
        const int length = m_mention->length;
        m_edit->runCommand([length](QTextCursor &c) {
            // Selects backwards from the caret over the whole mention, so the typed query doesn't
            // stay in the chapter.
            c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, length);
            c.removeSelectedText();
        });
    }
    closeMention(true);
    m_edit->setFocus();
    // Sent last, when the query is gone, the list is closed and the focus is back in the edit.
    Q_EMIT referenceRequested(referenceId);
}

bool ChapterEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel doesn't hold the slider down, so scrolled would take it for a move not made by the
    // author; it is caught here instead.
    if (event->type() == QEvent::Wheel && watched == m_edit->viewport())
        closeTransients();
    if (event->type() == QEvent::MouseButtonPress && m_mentions->isVisible()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Presses inside the list must get through, or it would close before an entry could be
        // chosen. Objects that aren't widgets, such as the native window that receives the press
        // first, are skipped.
        if (widget != nullptr && widget != m_mentions && !m_mentions->isAncestorOf(widget))
            closeTransients();
    }
    // The edit keeps the keyboard focus while the list is open, so the list is steered from here.
    // Returning true stops the edit from also moving the caret or inserting a line.
    if (watched == m_edit && event->type() == QEvent::KeyPress && m_mentions->isVisible()) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
            closeTransients();
            return true;
        case Qt::Key_Up:
            m_mentions->moveSelection(-1);
            return true;
        case Qt::Key_Down:
            m_mentions->moveSelection(1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            // If no entry gets chosen, Enter and Tab go on to the edit and act on the text as
            // usual.
            if (m_mentions->chooseCurrent())
                return true;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChapterEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width changes both the limit for the popup's x and the wrapping that places the caret.
    if (m_mentions->isVisible())
        placeMentionPopup();
}

} // namespace tessaly
