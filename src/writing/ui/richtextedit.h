#pragma once

#include "app/commandtable.h"
#include "writing/richtextformat.h"

#include <QTextEdit>

#include <functional>
#include <string>

namespace tessaly {

class IncrementalHtmlWriter;

// The rich-text editing area shared by the chapter editor and the compact field: the stored
// HTML in and out, the key bindings, paste and copy in the stored format, links, and a column of
// limited width. Loading content is never reported as a user change.
class RichTextEdit final : public QTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RichTextEdit)

public:
    explicit RichTextEdit(richtext::Features features, QWidget *parent = nullptr);

    richtext::Features features() const { return m_features; }
    // The editor's key bindings; they win over the window's shortcuts while it has the focus.
    const CommandTable &keys() const { return m_keys; }

    // Takes stored content (HTML or legacy text). The document is replaced, with a fresh undo
    // history, only when the result differs from the current HTML. Returns whether it was.
    bool loadContent(const QString &content);
    // The last load could not read the content whole: the editor is read-only and reports no
    // changes, so the part it shows is never stored over the whole.
    bool isIncomplete() const { return m_incomplete; }
    // The stored HTML of the document, written when first asked for after a change.
    QString html() const;
    // The same in UTF-8, assembled from what each paragraph keeps.
    std::string htmlUtf8() const;
    // The word count of html() by the chapter counting rule.
    int wordCount() const;
    QString plainText() const;
    // An input method is composing: its text is not part of the content yet.
    bool isComposing() const;

    // Runs an editing command on the text cursor and gives the cursor back to the editor.
    void runCommand(const std::function<void(QTextCursor &)> &command);

    // The size of the text in pixels; display only, nothing of it is stored.
    void setBaseFont(const QFont &font);
    // Shown in the first, empty paragraph of an empty document, in the text's own face.
    void setPlaceholder(const QString &text);
    QString placeholder() const { return m_placeholder; }
    // The text column is at most this wide and centred; 0 lets it fill the area.
    void setMaximumColumnWidth(int pixels);
    // Runs work that changes only how the text is shown (default font, underlines); it is never
    // reported as a user change, even where it moves the document's revision.
    void changeAppearance(const std::function<void()> &work);
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

Q_SIGNALS:
    // Every change made by the user (typing, commands, paste, undo); never by loading.
    void userChanged();
    // A load replaced the document; anything decorating it must move to the new one.
    void documentReplaced();
    // Pasted markup that could not be read whole was refused; nothing was inserted.
    void pasteRefused();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    IncrementalHtmlWriter *newDocument(const QString &html, bool *complete = nullptr);
    void adoptDocument(IncrementalHtmlWriter *writer);
    const Command *bindingFor(const QKeyEvent *event) const;
    bool handleEnter(QKeyEvent *event);
    bool handleBackspace();
    void leaveRuleBeforeTyping();
    void endLinkBeforeTyping();
    void linkWordBeforeCaret();
    void updateColumn();
    void keepViewportOpaque();
    void paintQuoteBars();
    void paintPlaceholder();

    richtext::Features m_features;
    CommandTable m_keys;
    QFont m_baseFont;
    QString m_placeholder;
    int m_maximumColumnWidth = 0;
    bool m_loading = false;
    bool m_incomplete = false;
    int m_revision = 0;
    IncrementalHtmlWriter *m_writer = nullptr; // a child of the document; keeps its HTML written
    QPoint m_pressPosition;
};

} // namespace tessaly
