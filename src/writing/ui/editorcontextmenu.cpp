/*
 * Fills a context menu once, in the constructor, and reports the user's pick through one of two
 * signals. Spelling suggestions go in first and send the word itself, while fixed commands go
 * through addEntry, which draws an icon, translates the label and sends an Entry value. The menu
 * does no editing itself: its user connects to entryChosen and suggestionChosen. Because it
 * deletes itself on close, it has to be created with new.
 */
#include "writing/ui/editorcontextmenu.h"

#include "app/i18n.h"

#include <QKeyEvent>
#include <QPainter>

namespace tessaly {
namespace {

// A marker, not text to draw: symbolIcon compares against it and switches to drawClipboard instead
// of painting the word.
const QString clipboardSymbol = QStringLiteral("clipboard");

// A clipboard drawn by hand: few systems carry a font with the clipboard emoji.
void drawClipboard(QPainter &painter, const QColor &color)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(9, 8, 22, 27), 3, 3);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(14, 4, 12, 7), 2, 2);
    painter.setPen(QPen(color, 2));
    // Three ruled lines inside the board, which spans y 8 to 35; the clip at the top ends at 11,
    // so none touch it.
    for (const int y : {18, 24, 30})
        painter.drawLine(QPointF(14, y), QPointF(26, y));
}

// A small symbol drawn as the entry's icon, so every entry lines up the same way.
QIcon symbolIcon(const QString &symbol, const QFont &base, const QColor &color)
{
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (symbol == clipboardSymbol) {
        drawClipboard(painter, color);
        return QIcon(pixmap);
    }
    QFont font = base;
    // Symbols of several letters get a smaller size to fit the 40-pixel square: "H1" is drawn at
    // 20 pixels, "B" or a single arrow at 26.
    font.setPixelSize(symbol.size() > 1 && symbol.at(0).isLetter() ? 20 : 26);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, symbol);
    return QIcon(pixmap);
}

} // namespace

EditorContextMenu::EditorContextMenu(bool withSelection,
                                     const std::optional<QStringList> &spellingSuggestions, QWidget *parent)
    : QMenu(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // An absent list adds no spelling section at all; an empty one still adds it, with the
    // disabled "No suggestions" line.
    if (spellingSuggestions)
        addSpelling(*spellingSuggestions);
    if (withSelection) {
        addEntry(Entry::Bold, QStringLiteral("B"), "contextMenu.bold", "Bold");
        addEntry(Entry::Italic, QStringLiteral("I"), "contextMenu.italic", "Italic");
        addEntry(Entry::Underline, QStringLiteral("U"), "contextMenu.underline", "Underline");
        addEntry(Entry::Strike, QStringLiteral("S"), "contextMenu.strike", "Strike");
        addSeparator();
        addEntry(Entry::Heading1, QStringLiteral("H1"), "contextMenu.heading1", "Heading 1");
        addEntry(Entry::Heading2, QStringLiteral("H2"), "contextMenu.heading2", "Heading 2");
        addEntry(Entry::Blockquote, QStringLiteral("\""), "contextMenu.blockquote", "Blockquote");
        addSeparator();
        addEntry(Entry::Copy, clipboardSymbol, "contextMenu.copy", "Copy");
        addEntry(Entry::Cut, QStringLiteral("\u2702"), "contextMenu.cut", "Cut");
    } else {
        addEntry(Entry::InsertAbove, QStringLiteral("\u2191"), "contextMenu.insertAbove", "Insert above");
        addEntry(Entry::InsertBelow, QStringLiteral("\u2193"), "contextMenu.insertBelow", "Insert below");
        addSeparator();
        addEntry(Entry::SceneBreak, QStringLiteral("\u2014"), "contextMenu.sceneBreak", "Scene break");
        addEntry(Entry::Paste, clipboardSymbol, "contextMenu.paste", "Paste");
    }
}

void EditorContextMenu::addSpelling(const QStringList &suggestions)
{
    for (const QString &word : suggestions) {
        QAction *action = addAction(word);
        // Captures the word by value, because the list belongs to the caller and may be gone when
        // the action fires.
        connect(action, &QAction::triggered, this, [this, word] { Q_EMIT suggestionChosen(word); });
    }
    if (suggestions.isEmpty())
        addAction(
            translate(QStringLiteral("contextMenu.noSuggestions"), {}, QStringLiteral("No suggestions")))
            ->setEnabled(false);
    addSeparator();
    addEntry(Entry::AddToDictionary, QStringLiteral("+"), "settings.dictionary.add", "Add to dictionary");
    addEntry(Entry::IgnoreWord, QStringLiteral("\u2715"), "contextMenu.ignoreWord", "Ignore");
    addSeparator();
}

void EditorContextMenu::addEntry(Entry entry, const QString &symbol, const char *key, const char *fallback)
{
    QAction *action = addAction(symbolIcon(symbol, font(), palette().color(QPalette::Text)),
                                translate(QLatin1String(key), {}, QLatin1String(fallback)));
    action->setData(QVariant::fromValue(entry));
    connect(action, &QAction::triggered, this, [this, entry] { Q_EMIT entryChosen(entry); });
}

void EditorContextMenu::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // WA_DeleteOnClose acts on close(), so Escape is handled here and not passed on to QMenu.
        close();
        return;
    }
    QMenu::keyPressEvent(event);
}

} // namespace tessaly
