/*
 * Turns an HTML fragment into the blocks of a QTextDocument. libxml2 parses the text into a tree,
 * and a builder walks it with a stack of frames in block or inline mode. Elements change shared
 * state (current marks, quote depth, open lists, whether a block is open), text is inserted
 * according to that state, and a frame's exit ends its element's effect once the children are
 * read. The open block has to be closed before the quote or list state changes, and the builder
 * must be finished after the walk.
 */
#include "writing/htmlfragmentreader.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <libxml/HTMLparser.h>

#include <limits>
#include <memory>
#include <vector>

namespace tessaly {
namespace {

using richtext::BlockKind;
using richtext::Mark;

QString nodeName(const xmlNode *node)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(node->name)).toLower();
}

QString attribute(const xmlNode *node, const char *name)
{
    xmlChar *value = xmlGetProp(node, reinterpret_cast<const xmlChar *>(name));
    if (value == nullptr)
        return {};
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return text;
}

QString textContent(const xmlNode *node)
{
    xmlChar *value = xmlNodeGetContent(node);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return text;
}

bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

bool isDroppedWithText(const QString &name)
{
    return isOneOf(name, {"head", "script", "style", "title", "template", "noscript", "svg", "math", "iframe",
                          "object", "select", "textarea", "button"});
}

// These only separate blocks and start none themselves, so an empty div leaves nothing behind,
// while table cells holding a and b become two blocks.
bool isBlockContainer(const QString &name)
{
    return isOneOf(name,
                   {"html",    "body",   "div",    "section",    "article", "header", "footer",  "main",
                    "nav",     "aside",  "figure", "figcaption", "table",   "thead",  "tbody",   "tfoot",
                    "tr",      "td",     "th",     "dl",         "dt",      "dd",     "address", "details",
                    "summary", "center", "form",   "fieldset",   "caption"});
}

// Gives 1 to 6 for h1 to h6 and 0 otherwise, so the result doubles as a condition: hr has the
// right length but no digit, and h7 is out of range.
int headingOf(const QString &name)
{
    if (name.size() == 2 && name.at(0) == QLatin1Char('h') && name.at(1) >= QLatin1Char('1') &&
        name.at(1) <= QLatin1Char('6'))
        return name.at(1).digitValue();
    return 0;
}

bool isSafeHref(const QString &href)
{
    static const QRegularExpression unsafe(QStringLiteral("^\\s*(javascript|vbscript|data):"),
                                           QRegularExpression::CaseInsensitiveOption);
    return !href.trimmed().isEmpty() && !unsafe.match(href).hasMatch();
}

std::optional<Qt::Alignment> alignmentOf(const QString &style)
{
    static const QRegularExpression pattern(QStringLiteral("text-align\\s*:\\s*(left|center|right|justify)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString value = pattern.match(style).captured(1).toLower();
    if (value == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (value == QLatin1String("right"))
        return Qt::AlignRight;
    if (value == QLatin1String("justify"))
        return Qt::AlignJustify;
    return std::nullopt;
}

// Quotes and lists nested deeper than this are shown at this depth; their text is all kept.
constexpr int maximumNesting = 32;

// Builds the document block by block while walking the parsed tree. The walk keeps its own
// stack instead of recursing, so markup of any depth is read whole.
class FragmentBuilder
{
public:
    FragmentBuilder(QTextDocument &document, const HtmlReadOptions &options)
        : m_cursor(&document)
        , m_options(options)
    {}

    // An empty fragment still gives the document one formatted paragraph.
    void finish()
    {
        if (m_blockCount == 0)
            startBlock(BlockKind::Paragraph, 0, std::nullopt);
    }

    void read(const xmlNode *body)
    {
        m_frames.push_back({body->children, Mode::Block, Exit::Nothing, 0, m_marks});
        while (!m_frames.empty()) {
            Frame &top = m_frames.back();
            if (top.next == nullptr) {
                // Moved out first, because pop_back destroys the frame that top refers to while
                // leave still needs its exit and marks.
                const Frame done = std::move(top);
                m_frames.pop_back();
                leave(done);
                continue;
            }
            const xmlNode *node = top.next;
            // The frame steps to the next sibling before the node is handled. Handling may push a
            // frame, and a growing vector moves its elements, after which top would dangle.
            top.next = node->next;
            if (top.mode == Mode::Block)
                blockNode(node);
            else
                inlineNode(node);
        }
    }

private:
    struct ListLevel
    {
        QTextListFormat::Style style;
        QTextList *list = nullptr;
    };

    enum class Mode { Block, Inline };
    // What closing an element does once its children are read.
    enum class Exit { Nothing, EndBlock, EndQuote, EndList, EndListItem, RestoreMarks };

    struct Frame
    {
        const xmlNode *next;
        Mode mode;
        Exit exit;
        // The block count and marks at the moment the element was entered: the count reveals an
        // empty list item, and RestoreMarks puts the marks back.
        int blocksBefore = 0;
        QTextCharFormat marks;
    };

    void enter(const xmlNode *node, Mode mode, Exit exit)
    {
        m_frames.push_back({node->children, mode, exit, m_blockCount, m_marks});
    }

    void leave(const Frame &frame)
    {
        switch (frame.exit) {
        case Exit::Nothing:
            return;
        case Exit::EndBlock:
            return endBlock();
        case Exit::EndQuote:
            endBlock();
            --m_quoteDepth;
            return;
        case Exit::EndList:
            endBlock();
            m_lists.pop_back();
            return;
        case Exit::EndListItem:
            endBlock();
            // If there were 3 blocks before the item and there are still 3 after its children, the
            // item was empty. An empty paragraph then joins the list so that the item does not
            // vanish.
            if (m_blockCount == frame.blocksBefore)
                startBlock(BlockKind::Paragraph, 0, std::nullopt);
            return endBlock();
        case Exit::RestoreMarks:
            m_marks = frame.marks;
            return;
        }
    }

    void blockNode(const xmlNode *node)
    {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char *>(node->content));
            // White space between block elements is source layout and must not start a paragraph
            // of its own. Inside an open block it can separate words, so it goes on to inlineNode.
            if (m_blockOpen || !text.trimmed().isEmpty())
                inlineNode(node);
            return;
        }
        if (node->type != XML_ELEMENT_NODE)
            return;
        const QString name = nodeName(node);
        if (isDroppedWithText(name))
            return;
        if (const int level = headingOf(name))
            textBlock(node, BlockKind::Heading, level);
        else if (name == QLatin1String("p"))
            textBlock(node, BlockKind::Paragraph, 0);
        else if (name == QLatin1String("blockquote"))
            quote(node);
        else if (name == QLatin1String("ul") || name == QLatin1String("ol"))
            list(node,
                 name == QLatin1String("ol") ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
        else if (name == QLatin1String("li"))
            listItem(node);
        else if (name == QLatin1String("pre"))
            codeBlock(node);
        else if (name == QLatin1String("hr"))
            rule(node);
        else if (isBlockContainer(name)) {
            endBlock();
            enter(node, Mode::Block, Exit::EndBlock);
        } else {
            inlineNode(node);
        }
    }

    void textBlock(const xmlNode *node, BlockKind kind, int level)
    {
        endBlock();
        // Started at once rather than on the first text, so an empty p or heading remains as an
        // empty block.
        startBlock(kind, level,
                   m_options.features.alignment ? alignmentOf(attribute(node, "style")) : std::nullopt);
        enter(node, Mode::Inline, Exit::EndBlock);
    }

    void quote(const xmlNode *node)
    {
        endBlock();
        // The true depth is counted without a limit, so EndQuote stays in balance; startBlock
        // applies maximumNesting to the format only. Quotes 40 deep are shown at 32, and after
        // closing 8 of them the depth is still 32.
        ++m_quoteDepth;
        enter(node, Mode::Block, Exit::EndQuote);
    }

    void list(const xmlNode *node, QTextListFormat::Style style)
    {
        endBlock();
        m_lists.push_back({style});
        enter(node, Mode::Block, Exit::EndList);
    }

    void listItem(const xmlNode *node)
    {
        endBlock();
        enter(node, Mode::Block, Exit::EndListItem);
    }

    void codeBlock(const xmlNode *node)
    {
        endBlock();
        QString text = textContent(node);
        // CRLF is replaced before a lone CR, otherwise one line end would count as two. The breaks
        // become line separators because a newline would make the cursor start a new block, and
        // the code has to remain one; the writer turns them back into newlines.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        startBlock(BlockKind::CodeBlock, 0, std::nullopt);
        insertText(text, QTextCharFormat());
        endBlock();
    }

    void rule(const xmlNode *node)
    {
        endBlock();
        startBlock(BlockKind::Rule, 0, std::nullopt);
        endBlock();
        // A rule holds nothing, but damaged markup can put text inside one: keep it after the rule.
        if (node->children)
            enter(node, Mode::Block, Exit::EndBlock);
    }

    void inlineNode(const xmlNode *node)
    {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            text(QString::fromUtf8(reinterpret_cast<const char *>(node->content)));
            return;
        }
        if (node->type != XML_ELEMENT_NODE)
            return;
        const QString name = nodeName(node);
        if (isDroppedWithText(name))
            return;
        // Each name tested here must have its own branch in blockNode. That function hands other
        // elements back to inlineNode, so a name known only here would send the two calling each
        // other without end.
        if (headingOf(name) || isOneOf(name, {"p", "blockquote", "ul", "ol", "li", "pre", "hr"}) ||
            isBlockContainer(name)) {
            // A block inside inline content ends the block it interrupts.
            endBlock();
            blockNode(node);
            return;
        }
        if (name == QLatin1String("br")) {
            insertText(QString(QChar::LineSeparator), m_marks);
            // Like a rule, a break holds nothing unless damaged markup put text inside it.
            if (node->children)
                enter(node, Mode::Inline, Exit::RestoreMarks);
            return;
        }
        // Entered before the marks change, so the frame holds the outer marks. After an italic
        // word in bold text, leaving the italic element restores plain bold.
        enter(node, Mode::Inline, Exit::RestoreMarks);
        applyInlineElement(node, name);
    }

    void applyInlineElement(const xmlNode *node, const QString &name)
    {
        if (isOneOf(name, {"strong", "b"}))
            richtext::setMark(m_marks, Mark::Bold, true);
        else if (isOneOf(name, {"em", "i"}))
            richtext::setMark(m_marks, Mark::Italic, true);
        else if (name == QLatin1String("u"))
            richtext::setMark(m_marks, Mark::Underline, true);
        else if (isOneOf(name, {"s", "del", "strike"}))
            richtext::setMark(m_marks, Mark::Strike, true);
        else if (name == QLatin1String("code"))
            richtext::setMark(m_marks, Mark::Code, true);
        else if (name == QLatin1String("a")) {
            const QString href = attribute(node, "href");
            if (isSafeHref(href)) {
                m_marks.setAnchor(true);
                m_marks.setAnchorHref(href);
            }
        } else if (name == QLatin1String("span") && m_options.features.spans && !m_options.pasted) {
            const QString style = attribute(node, "style");
            if (!style.isEmpty())
                m_marks.setProperty(richtext::SpanStyle, style);
        }
    }

    void text(QString value)
    {
        if (m_options.pasted) {
            static const QRegularExpression space(QStringLiteral("[ \\t\\r\\n\\f]+"));
            // A pasted line break, Hello, three spaces, world and a line break first become one
            // space, Hello, one space, world, one space. At the start of a block the leading space
            // goes here; endBlock removes the trailing one.
            value.replace(space, QStringLiteral(" "));
            if (!m_blockOpen || m_atBlockStart)
                value = value.trimmed().isEmpty() ? QString()
                                                  : value.sliced(value.startsWith(QLatin1Char(' ')) ? 1 : 0);
        } else {
            // These characters would make the cursor's insertText begin a new block that
            // startBlock neither counts nor formats. A CRLF pair goes first so that it becomes one
            // space, not two.
            value.replace(QLatin1String("\r\n"), QLatin1String(" "));
            for (QChar &c : value) {
                if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator)
                    c = QLatin1Char(' ');
            }
        }
        if (!value.isEmpty())
            insertText(value, m_marks);
    }

    void insertText(const QString &value, QTextCharFormat format)
    {
        // The display settings applied next depend on the block's format, so loose text needs its
        // paragraph first. The character format is taken by value, which keeps those settings out
        // of m_marks.
        if (!m_blockOpen)
            startBlock(BlockKind::Paragraph, 0, std::nullopt);
        richtext::applyDisplay(format, m_cursor.blockFormat());
        m_cursor.insertText(value, format);
        m_atBlockStart = false;
    }

    void startBlock(BlockKind kind, int level, std::optional<Qt::Alignment> alignment)
    {
        // A block started inside a list becomes an item of the innermost one, as a plain
        // paragraph: headings, code blocks and rules lose their kind there, and alignment is
        // dropped. The writer treats list blocks the same way.
        if (!m_lists.empty())
            kind = BlockKind::Paragraph;
        QTextBlockFormat format = richtext::blockFormat(kind, level, std::min(m_quoteDepth, maximumNesting));
        if (alignment && m_lists.empty())
            format.setAlignment(*alignment);
        QTextCharFormat charFormat;
        richtext::applyDisplay(charFormat, format);
        // A cleared document already has one empty block. The first block takes it over; inserting
        // instead would leave a blank paragraph at the top.
        if (m_blockCount == 0) {
            m_cursor.setBlockFormat(format);
            m_cursor.setBlockCharFormat(charFormat);
        } else {
            m_cursor.insertBlock(format, charFormat);
        }
        if (!m_lists.empty())
            joinList();
        ++m_blockCount;
        m_blockOpen = true;
        m_atBlockStart = true;
    }

    void joinList()
    {
        // Works on the cursor's block, so the block must exist first. The indent is the nesting
        // level, 2 for a list inside another, and the writer rebuilds the nesting from it.
        ListLevel &level = m_lists.back();
        if (level.list == nullptr) {
            QTextListFormat format;
            format.setStyle(level.style);
            format.setIndent(std::min(int(m_lists.size()), maximumNesting));
            level.list = m_cursor.createList(format);
        } else {
            level.list->add(m_cursor.block());
        }
    }

    void endBlock()
    {
        // With no block open this changes nothing, so callers close without checking. The cursor
        // stays in the old block until startBlock moves on.
        if (m_blockOpen && m_options.pasted) {
            // Trailing white space of a pasted block is layout, not text.
            QTextCursor tail(m_cursor);
            tail.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
            const QString blockText = tail.selectedText();
            // For abc followed by two spaces this counts 2 and deletes them. Only ordinary spaces
            // count, so a non-breaking space or a line separator stops it.
            qsizetype trailing = 0;
            while (trailing < blockText.size() &&
                   blockText.at(blockText.size() - 1 - trailing) == QLatin1Char(' '))
                ++trailing;
            for (qsizetype i = 0; i < trailing; ++i)
                m_cursor.deletePreviousChar();
        }
        m_blockOpen = false;
    }

    QTextCursor m_cursor;
    const HtmlReadOptions &m_options;
    QTextCharFormat m_marks;
    std::vector<ListLevel> m_lists;
    std::vector<Frame> m_frames;
    int m_quoteDepth = 0;
    int m_blockCount = 0;
    bool m_blockOpen = false;
    bool m_atBlockStart = false;
};

struct XmlDocFree
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};

struct ParserFree
{
    void operator()(htmlParserCtxt *context) const { htmlFreeParserCtxt(context); }
};

} // namespace

bool readHtmlFragment(const QString &html, QTextDocument &document, const HtmlReadOptions &options)
{
    const bool undo = document.isUndoRedoEnabled();
    // Switched off before the clear, so neither the clearing nor the inserted blocks are recorded;
    // the previous setting comes back at the end.
    document.setUndoRedoEnabled(false);
    document.clear();
    FragmentBuilder builder(document, options);
    const QByteArray utf8 = html.toUtf8();
    bool complete = true;
    if (!utf8.trimmed().isEmpty()) {
        const std::unique_ptr<htmlParserCtxt, ParserFree> context(htmlNewParserCtxt());
        // The parser takes the length as an int, so a larger fragment is refused rather than cut:
        // parsed stays null, the function returns false and the document holds one empty
        // paragraph.
        const bool fits = utf8.size() <= std::numeric_limits<int>::max();
        const std::unique_ptr<xmlDoc, XmlDocFree> parsed(
            context && fits
                ? htmlCtxtReadMemory(context.get(), utf8.constData(), int(utf8.size()), nullptr, "UTF-8",
                                     HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                         HTML_PARSE_NONET | XML_PARSE_HUGE)
                : nullptr);
        // A parser that stopped early (too deep, out of memory) left the rest of the text unread.
        complete = parsed != nullptr && context->disableSAX == 0;
        // The whole document, not only its first body: after a stray </body> or a second <body>
        // the parser puts the rest of the text beside it. The head goes with its text.
        if (const xmlNode *root = parsed ? xmlDocGetRootElement(parsed.get()) : nullptr)
            builder.read(root);
    }
    builder.finish();
    document.setUndoRedoEnabled(undo);
    return complete;
}

} // namespace tessaly
