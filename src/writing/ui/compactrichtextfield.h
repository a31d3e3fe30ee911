#pragma once

#include <QWidget>

namespace tessaly {

class FieldBinding;
class RichTextEdit;

// The small rich-text field of notes, world entries and the project sheet: the marks and blocks
// of the chapter editor without text style spans and alignment; no toolbar, no placeholder.
class CompactRichTextField final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompactRichTextField)

public:
    explicit CompactRichTextField(QWidget *parent = nullptr);

    // An outside value replaces the content when it differs from the field's own HTML; it is
    // not reported back through valueChanged.
    void setValue(const QString &html);
    QString value() const;
    bool isComposing() const;
    // Binds the field to the rich-text field `name` of the binding's working copy.
    void bindTo(FieldBinding &binding, const char *name);
    RichTextEdit *textEdit() const { return m_edit; }

Q_SIGNALS:
    // Every change by the user, as the new HTML.
    void valueChanged(const QString &html);

private:
    RichTextEdit *m_edit = nullptr;
};

} // namespace tessaly
