#pragma once

#include <QMenu>

#include <optional>

namespace tessaly {

// The editor's own right-click menu: formatting, copy and cut with a selection; inserting
// paragraphs, a scene break and pasting without one. On a misspelt word it starts with the
// suggestions, adding the word to the dictionary and ignoring it.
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
        Paste,
        AddToDictionary,
        IgnoreWord
    };
    Q_ENUM(Entry)

    EditorContextMenu(bool withSelection, const std::optional<QStringList> &spellingSuggestions,
                      QWidget *parent = nullptr);

Q_SIGNALS:
    void entryChosen(tessaly::EditorContextMenu::Entry entry);
    void suggestionChosen(const QString &word);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addSpelling(const QStringList &suggestions);
    void addEntry(Entry entry, const QString &symbol, const char *key, const char *fallback);
};

} // namespace tessaly
