/*
 * Searches the text of a QTextEdit for what the bar's field holds, moves the selection from match
 * to match and replaces matches. refreshMatches reads the field and the document afresh into
 * m_matches, and stepping, counting and highlighting all work from that list. The current match is
 * not stored: it is whichever entry the editor's selection covers exactly. Edits to the text do
 * not refresh the list, so find and replace rebuild it before they use it. replaceAll searches the
 * document directly instead.
 */
#include "writing/ui/findbar.h"

#include "app/i18n.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaly {

namespace {

// Beyond this many matches the count stops and only the first are highlighted.
constexpr int kMatchLimit = 5000;

} // namespace

FindBar::FindBar(QTextEdit *edit, QWidget *parent)
    : QWidget(parent)
    , m_edit(edit)
    , m_field(new QLineEdit(this))
    , m_previous(new QToolButton(this))
    , m_next(new QToolButton(this))
    , m_matchCase(new QCheckBox(this))
    , m_highlightAll(new QCheckBox(this))
    , m_count(new QLabel(this))
    , m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("findBar"));
    m_field->setObjectName(QStringLiteral("findField"));
    m_field->setClearButtonEnabled(true);
    m_previous->setText(QStringLiteral("↑"));
    m_next->setText(QStringLiteral("↓"));
    m_close->setText(QStringLiteral("×"));
    m_count->setMinimumWidth(80);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The field and its buttons take a row of their own, the options another: side by side, the
    // desk's narrow column squeezed the field to a few characters and cut the options short.
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(12, 4, 12, 4);
    rows->setSpacing(4);
    auto *layout = new QHBoxLayout;
    layout->setSpacing(6);
    layout->addWidget(m_field, 1);
    layout->addWidget(m_previous);
    layout->addWidget(m_next);
    layout->addWidget(m_close);
    auto *options = new QHBoxLayout;
    options->setSpacing(12);
    options->addWidget(m_matchCase);
    options->addWidget(m_highlightAll);
    options->addStretch(1);
    options->addWidget(m_count);
    rows->addLayout(layout);
    rows->addWidget(buildReplaceRow());
    rows->addLayout(options);

    connect(m_field, &QLineEdit::textEdited, this, [this] { find(false, true); });
    connect(m_field, &QLineEdit::returnPressed, this, &FindBar::findNext);
    connect(m_next, &QToolButton::clicked, this, &FindBar::findNext);
    connect(m_previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(m_matchCase, &QCheckBox::toggled, this, [this] { find(false, true); });
    connect(m_highlightAll, &QCheckBox::toggled, this, &FindBar::refreshMatches);
    connect(m_close, &QToolButton::clicked, this, &FindBar::close);
    m_field->installEventFilter(this);
    // Sets the texts of the replace row as well, so it has to come after buildReplaceRow.
    retranslate();
    hide();
}

QWidget *FindBar::buildReplaceRow()
{
    m_replaceRow = new QWidget(this);
    m_replacement = new QLineEdit(m_replaceRow);
    m_replacement->setObjectName(QStringLiteral("replaceField"));
    m_replace = new QToolButton(m_replaceRow);
    m_replaceAll = new QToolButton(m_replaceRow);
    auto *layout = new QHBoxLayout(m_replaceRow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_replacement, 1);
    layout->addWidget(m_replace);
    layout->addWidget(m_replaceAll);
    connect(m_replacement, &QLineEdit::returnPressed, this, &FindBar::replace);
    connect(m_replace, &QToolButton::clicked, this, &FindBar::replace);
    connect(m_replaceAll, &QToolButton::clicked, this, &FindBar::replaceAll);
    m_replacement->installEventFilter(this);
    m_replaceRow->hide();
    return m_replaceRow;
}

void FindBar::openReplace()
{
    // open hides the replace row, so it must run before the row is shown.
    open();
    m_replaceRow->show();
}

void FindBar::open()
{
    m_replaceRow->hide();
    const QString selected = m_edit->textCursor().selectedText();
    // selectedText marks a paragraph break with U+2029; a selection that holds one leaves the
    // previous search text in place.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_field->setText(selected);
    show();
    m_field->setFocus();
    m_field->selectAll();
    // setText does not emit textEdited, so no search has run yet. This updates the count and
    // highlights and leaves the caret where it is.
    refreshMatches();
}

void FindBar::close()
{
    hide();
    m_matches.clear();
    m_edit->setExtraSelections({});
    m_edit->setFocus();
}

void FindBar::findNext()
{
    find(false, false);
}

void FindBar::findPrevious()
{
    find(true, false);
}

// Both ends must agree: a caret inside a match or a selection of part of one does not count, so
// replace overwrites whole matches only.
bool FindBar::selectsMatch() const
{
    const QTextCursor caret = m_edit->textCursor();
    return std::any_of(m_matches.cbegin(), m_matches.cend(), [&caret](const QTextCursor &match) {
        return match.selectionStart() == caret.selectionStart() &&
               match.selectionEnd() == caret.selectionEnd();
    });
}

void FindBar::replace()
{
    refreshMatches();
    if (m_edit->isReadOnly() || m_matches.isEmpty())
        return;
    if (selectsMatch()) {
        QTextCursor caret = m_edit->textCursor();
        // Overwrites the selected match and leaves the caret behind the new text, where findNext
        // starts. Replacing "cat" with "cats" therefore does not select the "cat" in the new word,
        // unless the search wraps round to it.
        caret.insertText(m_replacement->text());
        m_edit->setTextCursor(caret);
    }
    findNext();
}

// One cursor and one edit block, so a single undo brings every match back.
void FindBar::replaceAll()
{
    const QString text = m_field->text();
    if (m_edit->isReadOnly() || text.isEmpty())
        return;
    QTextDocument *document = m_edit->document();
    QTextCursor cursor(document);
    int replaced = 0;
    cursor.beginEditBlock();
    // Each further search starts at cursor, which stands behind the text just inserted, so the
    // loop never finds its own output: "a" to "aa" turns "aba" into "aabaa" with two replacements,
    // then ends. kMatchLimit does not apply here.
    for (QTextCursor match = document->find(text, 0, flags()); !match.isNull();
         match = document->find(text, cursor, flags())) {
        cursor.setPosition(match.selectionStart());
        cursor.setPosition(match.selectionEnd(), QTextCursor::KeepAnchor);
        cursor.insertText(m_replacement->text());
        ++replaced;
    }
    cursor.endEditBlock();
    // This writes the ordinary count to the label, so the number of replacements has to be set
    // after it.
    refreshMatches();
    m_count->setText(
        translate(QStringLiteral("writingDesk.find.replaced"), {{QStringLiteral("count"), replaced}}));
}

// Shared by refreshMatches and replaceAll, so both agree on what matches. Direction is not a flag
// here: find walks the list in reverse.
QTextDocument::FindFlags FindBar::flags() const
{
    return m_matchCase->isChecked() ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
}

// With matches at 10–13, 20–23 and 30–33 and the middle one selected, next starts from 23 and
// takes 30–33, previous starts from 20 and takes 10–13, and a search from the selection's start
// takes 20–23 again. Next from 30–33 finds nothing at or after 33 and wraps to 10–13. Without
// matches the caret stays put.
void FindBar::find(bool backward, bool fromSelectionStart)
{
    refreshMatches();
    if (m_matches.isEmpty())
        return;
    const QTextCursor caret = m_edit->textCursor();
    // Typing refines the match at the caret; next and previous move past it. Both wrap around.
    const int from = fromSelectionStart ? caret.selectionStart()
                     : backward         ? caret.selectionStart()
                                        : caret.selectionEnd();
    // Points into m_matches, so the list must not change until the cursor has been set.
    const QTextCursor *found = nullptr;
    if (backward) {
        for (auto it = m_matches.crbegin(); it != m_matches.crend() && !found; ++it) {
            if (it->selectionEnd() <= from && it->selectionStart() < from)
                found = &*it;
        }
        if (!found)
            found = &m_matches.last();
    } else {
        for (const QTextCursor &match : std::as_const(m_matches)) {
            if (match.selectionStart() >= from) {
                found = &match;
                break;
            }
        }
        if (!found)
            found = &m_matches.first();
    }
    m_edit->setTextCursor(*found);
    m_edit->ensureCursorVisible();
    // refreshMatches wrote the count for the old selection; the position has changed since.
    m_count->setText(countText());
}

// Each search continues behind the previous match, so the list is in document order without
// overlaps, and find relies on that order. Looking for "aa" in "aaaa" gives 0–2 and 2–4. An empty
// field starts with a null cursor and leaves the list empty.
void FindBar::refreshMatches()
{
    m_matches.clear();
    const QString text = m_field->text();
    QTextDocument *document = m_edit->document();
    for (QTextCursor match = text.isEmpty() ? QTextCursor() : document->find(text, 0, flags());
         !match.isNull() && m_matches.size() < kMatchLimit; match = document->find(text, match, flags()))
        m_matches.append(match);
    QList<QTextEdit::ExtraSelection> highlights;
    if (m_highlightAll->isChecked()) {
        QTextCharFormat marked;
        marked.setBackground(QColor(255, 214, 92, 150));
        for (const QTextCursor &match : std::as_const(m_matches))
            highlights.append({match, marked});
    }
    // Replaces the editor's whole list of extra selections, including those set elsewhere; an
    // empty list removes the highlights.
    m_edit->setExtraSelections(highlights);
    m_count->setText(countText());
}

// Does not search, but reads the matches as last collected. The position counts from 1 and stays 0
// while the selection is not exactly a match: a bare caret among 12 matches gives 0 and 12.
QString FindBar::countText() const
{
    if (m_field->text().isEmpty())
        return {};
    if (m_matches.isEmpty())
        return translate(QStringLiteral("writingDesk.find.none"));
    const QTextCursor caret = m_edit->textCursor();
    int current = 0;
    for (int i = 0; i < m_matches.size(); ++i) {
        if (m_matches[i].selectionStart() == caret.selectionStart() &&
            m_matches[i].selectionEnd() == caret.selectionEnd())
            current = i + 1;
    }
    return translate(QStringLiteral("writingDesk.find.count"),
                     {{QStringLiteral("current"), current}, {QStringLiteral("total"), m_matches.size()}});
}

void FindBar::retranslate()
{
    m_field->setPlaceholderText(translate(QStringLiteral("writingDesk.find.placeholder")));
    m_previous->setToolTip(translate(QStringLiteral("writingDesk.find.previous")));
    m_next->setToolTip(translate(QStringLiteral("writingDesk.find.next")));
    m_matchCase->setText(translate(QStringLiteral("writingDesk.find.matchCase")));
    m_highlightAll->setText(translate(QStringLiteral("writingDesk.find.highlightAll")));
    m_close->setToolTip(translate(QStringLiteral("writingDesk.find.close")));
    m_replacement->setPlaceholderText(translate(QStringLiteral("writingDesk.find.replacePlaceholder")));
    m_replace->setText(translate(QStringLiteral("writingDesk.find.replace")));
    m_replaceAll->setText(translate(QStringLiteral("writingDesk.find.replaceAll")));
    m_count->setText(countText());
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_field || watched == m_replacement) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        // Consumed here because the field would otherwise emit returnPressed, with Shift or
        // without, and findNext would run as well. In the replacement field Shift+Enter passes
        // through and replaces.
        if (watched == m_field && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & Qt::ShiftModifier)) {
            findPrevious();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tessaly
