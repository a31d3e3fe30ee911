#pragma once

#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QToolButton;

namespace tessaly {

// Ctrl+F in the chapter: the text to find, next and previous (Enter, Shift+Enter), match case and
// highlight all; Ctrl+H adds a row to replace the match or every match (one undo step). Escape or
// the close button hand the focus back to the text.
class FindBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindBar)

public:
    explicit FindBar(QTextEdit *edit, QWidget *parent = nullptr);

    // Shows the bar with the field focused; a selection within one line becomes the text to find.
    void open();
    // The same with the row that replaces.
    void openReplace();
    void close();
    void findNext();
    void findPrevious();
    // Replaces the match that is selected and moves to the next; without one, finds the next.
    void replace();
    // Replaces every match; the count shows how many.
    void replaceAll();
    void retranslate();

    QLineEdit *field() const { return m_field; }
    QLineEdit *replacementField() const { return m_replacement; }
    bool isReplacing() const { return !m_replaceRow->isHidden(); }
    QCheckBox *matchCase() const { return m_matchCase; }
    QCheckBox *highlightAll() const { return m_highlightAll; }
    // "3 / 12", "No matches" or empty.
    QString countText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTextDocument::FindFlags flags() const;
    void find(bool backward, bool fromSelectionStart);
    void refreshMatches();
    bool selectsMatch() const;
    QWidget *buildReplaceRow();

    QTextEdit *m_edit = nullptr;
    QLineEdit *m_field = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_highlightAll = nullptr;
    QLabel *m_count = nullptr;
    QToolButton *m_close = nullptr;
    QWidget *m_replaceRow = nullptr;
    QLineEdit *m_replacement = nullptr;
    QToolButton *m_replace = nullptr;
    QToolButton *m_replaceAll = nullptr;
    QList<QTextCursor> m_matches;
};

} // namespace tessaly
