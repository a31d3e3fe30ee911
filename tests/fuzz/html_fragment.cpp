// The chapter HTML reader, for stored fragments and for pastes (first byte odd).
// Invariant: the plain text keeps every character of the document's text nodes (but those inside
// elements dropped with their text), in order; only white space may change.
#include "fuzzsupport.h"
#include "writing/htmlfragmentreader.h"

#include <QTextDocument>

#include <libxml/HTMLparser.h>

#include <memory>

using namespace tessaly;

namespace {

bool droppedWithText(const xmlNode *node)
{
    static const QStringList names{
        QStringLiteral("head"),   QStringLiteral("script"),   QStringLiteral("style"),
        QStringLiteral("title"),  QStringLiteral("template"), QStringLiteral("noscript"),
        QStringLiteral("svg"),    QStringLiteral("math"),     QStringLiteral("iframe"),
        QStringLiteral("object"), QStringLiteral("select"),   QStringLiteral("textarea"),
        QStringLiteral("button")};
    return names.contains(QString::fromUtf8(reinterpret_cast<const char *>(node->name)).toLower());
}

// Characters that only lay text out: white space, block and line separators, object marks.
bool layout(QChar c)
{
    return c.isSpace() || c == QChar::ObjectReplacementCharacter || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator || c.unicode() == 0xfdd0 || c.unicode() == 0xfdd1;
}

QString visible(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        if (!layout(c))
            kept += c;
    }
    return kept;
}

void collectText(const xmlNode *node, QString &out)
{
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
            out += visible(QString::fromUtf8(reinterpret_cast<const char *>(node->content)));
        else if (node->type == XML_ELEMENT_NODE && !droppedWithText(node))
            collectText(node->children, out);
    }
}

// The text nodes of the parsed document, parsed as the reader parses.
QString expectedText(const QByteArray &utf8)
{
    const std::unique_ptr<xmlDoc, void (*)(xmlDoc *)> doc(
        htmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8",
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                           XML_PARSE_HUGE),
        xmlFreeDoc);
    QString out;
    if (const xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr)
        collectText(root->children, out);
    return out;
}

bool isSubsequence(const QString &part, const QString &whole)
{
    qsizetype at = 0;
    for (const QChar c : part) {
        at = whole.indexOf(c, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::ensureApplication(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > 64 * 1024)
        return 0;
    HtmlReadOptions options;
    options.pasted = (data[0] & 1) != 0;
    const QString html = fuzz::textOf(data + 1, size - 1);
    QTextDocument document;
    const bool complete = readHtmlFragment(html, document, options);
    if (complete && !html.trimmed().isEmpty())
        FUZZ_CHECK(isSubsequence(expectedText(html.toUtf8()), visible(document.toPlainText())));
    return 0;
}
