/*
 * Builds the table of editor shortcuts. Each Binding pairs an id, a text key and key sequences
 * with an edit on a text cursor; add() wraps that edit so that it runs through the editor's
 * runCommand(). The fixed bindings come first, then six generated headings, then alignment if the
 * editor has that feature.
 */
#include "writing/ui/editorkeys.h"

#include "writing/editorcommands.h"
#include "writing/richtextformat.h"
#include "writing/ui/richtextedit.h"

#include <QTextBlock>

namespace tessaly {

namespace {

using Edit = std::function<void(QTextCursor &)>;

// The id and text key are plain pointers that the binding does not own, so whatever they point to
// must outlive it.
struct Binding
{
    const char *id;
    const char *textKey;
    QList<QKeySequence> keys;
    Edit edit;
};

constexpr auto ctrl = Qt::CTRL;
constexpr auto ctrlShift = Qt::CTRL | Qt::SHIFT;
constexpr auto ctrlAlt = Qt::CTRL | Qt::ALT;

// Like list(), align() and heading(), this returns a closure holding its argument by value, so the
// edit can run long after this call has ended.
Edit mark(richtext::Mark mark)
{
    return [mark](QTextCursor &c) { editing::toggleMark(c, mark); };
}

Edit list(QTextListFormat::Style style)
{
    return [style](QTextCursor &c) { editing::toggleList(c, style); };
}

Edit align(Qt::Alignment alignment)
{
    return [alignment](QTextCursor &c) { editing::setAlignment(c, alignment); };
}

// The heading of the level; a paragraph already at that level stays one.
Edit heading(int level)
{
    // Only the block holding the cursor's position is looked at, so with a selection over several
    // paragraphs that one block decides. At the same level toggleHeading() is not called at all.
    return [level](QTextCursor &c) {
        if (richtext::headingLevel(c.block().blockFormat()) != level)
            editing::toggleHeading(c, level);
    };
}

QList<Binding> bindings()
{
    using richtext::Mark;
    // Shifted digits arrive as the symbols above them on most layouts.
    return {
        {"bold", "writingDesk.toolbar.bold", {QKeySequence(ctrl | Qt::Key_B)}, mark(Mark::Bold)},
        {"italic", "writingDesk.toolbar.italic", {QKeySequence(ctrl | Qt::Key_I)}, mark(Mark::Italic)},
        {"underline",
         "writingDesk.toolbar.underline",
         {QKeySequence(ctrl | Qt::Key_U)},
         mark(Mark::Underline)},
        {"strike", "writingDesk.toolbar.strike", {QKeySequence(ctrlShift | Qt::Key_S)}, mark(Mark::Strike)},
        {"code", "writingDesk.keys.code", {QKeySequence(ctrl | Qt::Key_E)}, mark(Mark::Code)},
        {"codeBlock",
         "writingDesk.keys.codeBlock",
         {QKeySequence(ctrlAlt | Qt::Key_C)},
         editing::toggleCodeBlock},
        {"quote", "writingDesk.toolbar.quote", {QKeySequence(ctrlShift | Qt::Key_B)}, editing::toggleQuote},
        {"numberedList",
         "writingDesk.keys.numberedList",
         {QKeySequence(ctrlShift | Qt::Key_7), QKeySequence(ctrlShift | Qt::Key_Ampersand)},
         list(QTextListFormat::ListDecimal)},
        {"bulletList",
         "writingDesk.keys.bulletList",
         {QKeySequence(ctrlShift | Qt::Key_8), QKeySequence(ctrlShift | Qt::Key_Asterisk)},
         list(QTextListFormat::ListDisc)},
        {"paragraph",
         "writingDesk.keys.paragraph",
         {QKeySequence(ctrlAlt | Qt::Key_0)},
         editing::setParagraph},
        {"lineBreak",
         "writingDesk.keys.lineBreak",
         {QKeySequence(Qt::SHIFT | Qt::Key_Return), QKeySequence(Qt::SHIFT | Qt::Key_Enter),
          QKeySequence(ctrl | Qt::Key_Return), QKeySequence(ctrl | Qt::Key_Enter)},
         editing::insertLineBreak},
    };
}

// Kept apart from bindings() because commands() adds these only for an editor with the alignment
// feature.
QList<Binding> alignments()
{
    return {
        {"alignLeft",
         "writingDesk.toolbar.alignLeft",
         {QKeySequence(ctrlShift | Qt::Key_L)},
         align(Qt::AlignLeft)},
        {"alignCenter",
         "writingDesk.toolbar.alignCenter",
         {QKeySequence(ctrlShift | Qt::Key_E)},
         align(Qt::AlignHCenter)},
        {"alignRight",
         "writingDesk.toolbar.alignRight",
         {QKeySequence(ctrlShift | Qt::Key_R)},
         align(Qt::AlignRight)},
        {"justify",
         "writingDesk.keys.justify",
         {QKeySequence(ctrlShift | Qt::Key_J)},
         align(Qt::AlignJustify)},
    };
}

void add(CommandTable &table, RichTextEdit &edit, const Binding &binding, const QVariantMap &textValues = {})
{
    // The edit is copied into the closure since the binding may be a temporary, as the headings
    // are. The editor is captured by reference, so it must outlive every use of the command.
    table.add({QLatin1String(binding.id),
               QLatin1String(binding.textKey),
               binding.keys,
               [&edit, work = binding.edit] { edit.runCommand(work); },
               {},
               textValues});
}

} // namespace

CommandTable EditorKeys::commands(RichTextEdit &edit)
{
    CommandTable table(QStringLiteral("nav.chapters"));
    for (const Binding &binding : bindings())
        add(table, edit, binding);
    // Qt's digit keys are consecutive, so Key_0 + level gives Key_1 to Key_6. Level 2 becomes
    // "heading2" on Ctrl+Alt+2. All six share one text key and differ by the level value passed
    // with it. Ctrl+Alt+0 is already taken by the plain paragraph.
    for (int level = 1; level <= 6; ++level) {
        // The binding keeps only a pointer into this array, so it needs a name and must live at
        // least until add() returns.
        const QByteArray id = "heading" + QByteArray::number(level);
        add(table, edit,
            {id.constData(),
             "writingDesk.keys.heading",
             {QKeySequence(ctrlAlt | Qt::Key(Qt::Key_0 + level))},
             heading(level)},
            {{QStringLiteral("level"), level}});
    }
    // Read once while the table is built: a later change of the feature does not alter a table
    // already returned.
    if (edit.features().alignment) {
        for (const Binding &binding : alignments())
            add(table, edit, binding);
    }
    return table;
}

} // namespace tessaly
