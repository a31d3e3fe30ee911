#pragma once

#include <QMenu>

namespace tessaly {

// The editor's own right-click menu: formatting, copy and cut with a selection; inserting
// paragraphs, a scene break and pasting without one.
class EditorContextMenu final : public QMenu
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorContextMenu)

public:
    enum class Entry {
        Bold,
        Italic,
        Underline,
        Strike,
        Heading1,
        Heading2,
        Blockquote,
        Copy,
        Cut,
        InsertAbove,
        InsertBelow,
        SceneBreak,
        Paste
    };
    Q_ENUM(Entry)

    EditorContextMenu(bool withSelection, QWidget *parent = nullptr);

Q_SIGNALS:
    void entryChosen(tessaly::EditorContextMenu::Entry entry);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addEntry(Entry entry, const QString &symbol, const char *key, const char *fallback);
};

} // namespace tessaly
