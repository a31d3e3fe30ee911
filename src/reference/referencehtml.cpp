/*
 * Parses a page with libxml2 and picks out its title, description and main text. Elements such as
 * script, nav and footer are dealt with first, because textOf() gathers all text below a node and
 * would bring theirs along. The pieces are then found by matchers, small predicates that select()
 * runs over the tree in document order. A page that cannot be parsed gives an empty PageText, not
 * an error.
 */
#include "reference/referencehtml.h"

#include <QRegularExpression>

#include <libxml/HTMLparser.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace tessaly {

namespace {

// The main text is the first of these whose joined text is longer than this.
constexpr qsizetype kMainTextMinimum = 160;
// Without one, paragraphs longer than this are the text.
constexpr qsizetype kParagraphMinimum = 20;

using Match = std::function<bool(const xmlNode *)>;

struct DocumentFree
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};

QString nameOf(const xmlNode *node)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(node->name)).toLower();
}

// A missing attribute comes back as null and reads as an empty string. xmlGetProp() returns a copy
// the caller owns, hence the xmlFree().
QString attribute(const xmlNode *node, const char *name)
{
    xmlChar *value = xmlGetProp(node, reinterpret_cast<const xmlChar *>(name));
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return text;
}

// Joins the text of all descendants with nothing put between them, so two paragraphs inside one
// article are kept apart only by the white space in the page's source.
QString textOf(const xmlNode *node)
{
    xmlChar *value = xmlNodeGetContent(node);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return text.trimmed();
}

// Every element under root that matches, in document order.
void collect(xmlNode *root, const Match &match, std::vector<xmlNode *> &found)
{
    for (xmlNode *node = root; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (match(node))
            found.push_back(node);
        // Goes on below a match too, so an element and one nested in it can both be found, the
        // outer one first.
        collect(node->children, match, found);
    }
}

std::vector<xmlNode *> select(xmlDoc *doc, const Match &match)
{
    std::vector<xmlNode *> found;
    collect(xmlDocGetRootElement(doc), match, found);
    return found;
}

// Keeps the pointer, not a copy, so the name must outlive the matcher; string literals do.
Match element(const char *name)
{
    return [name](const xmlNode *node) { return nameOf(node) == QLatin1String(name); };
}

// Compares whole class names: "content wide" matches "content", "content-box" does not.
Match withClass(const char *name)
{
    return [name](const xmlNode *node) {
        return attribute(node, "class")
            .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
            .contains(QLatin1String(name));
    };
}

void removeHidden(xmlDoc *doc)
{
    static const QStringList hidden{QStringLiteral("script"),   QStringLiteral("style"),
                                    QStringLiteral("noscript"), QStringLiteral("nav"),
                                    QStringLiteral("footer"),   QStringLiteral("header"),
                                    QStringLiteral("aside"),    QStringLiteral("iframe")};
    // Outer ones first: a removed element takes the ones inside it along.
    for (xmlNode *node : select(doc, [](const xmlNode *n) { return hidden.contains(nameOf(n)); })) {
        bool inside = false;
        for (const xmlNode *up = node->parent; up != nullptr && !inside; up = up->parent)
            inside = up->type == XML_ELEMENT_NODE && hidden.contains(nameOf(up));
        if (!inside) {
            xmlUnlinkNode(node);
            xmlFreeNode(node);
        }
    }
}

QString firstText(xmlDoc *doc, const Match &match)
{
    const std::vector<xmlNode *> found = select(doc, match);
    return found.empty() ? QString() : textOf(found.front());
}

// The default of -1 lets even an empty text pass, as 0 > -1.
QString joinedText(const std::vector<xmlNode *> &nodes, qsizetype minimumEach = -1)
{
    QStringList texts;
    for (const xmlNode *node : nodes) {
        const QString text = textOf(node);
        if (text.size() > minimumEach)
            texts.append(text);
    }
    return texts.join(QStringLiteral("\n\n")).trimmed();
}

QString metaContent(xmlDoc *doc, const char *attributeName, const char *value)
{
    // An empty description does not end the search: a later meta element may still have one.
    for (const xmlNode *meta : select(doc, element("meta"))) {
        if (attribute(meta, attributeName) == QLatin1String(value)) {
            const QString content = attribute(meta, "content").trimmed();
            if (!content.isEmpty())
                return content;
        }
    }
    return {};
}

QString mainText(xmlDoc *doc)
{
    const std::vector<Match> selectors{
        element("article"),
        element("main"),
        [](const xmlNode *node) { return attribute(node, "role") == QLatin1String("main"); },
        withClass("content"),
        withClass("article-content"),
        withClass("entry-content"),
        withClass("post-content"),
    };
    // The order is the priority, and the length test is strict: an article of 160 characters is
    // passed over, while a main element of 161 is taken.
    for (const Match &selector : selectors) {
        const QString text = joinedText(select(doc, selector));
        if (text.size() > kMainTextMinimum)
            return text;
    }
    return joinedText(select(doc, element("p")), kParagraphMinimum);
}

QString tidy(QString text)
{
    // Four line breaks in a row become two, which leaves one blank line; three spaces become one,
    // and a single tab stays.
    static const QRegularExpression lineBreaks(QStringLiteral("\\n{3,}"));
    static const QRegularExpression spaces(QStringLiteral("[ \\t]{2,}"));
    return text.replace(lineBreaks, QStringLiteral("\n\n")).replace(spaces, QStringLiteral(" ")).trimmed();
}

} // namespace

PageText readReferenceHtml(const QString &html)
{
    // The text was decoded before it came here, so it is handed over as UTF-8 with that encoding
    // named; a charset the page itself declares may no longer fit these bytes.
    const QByteArray bytes = html.toUtf8();
    // htmlReadMemory() takes the size as an int, so a larger one would not survive the cast below.
    if (bytes.size() > std::numeric_limits<int>::max())
        return {};
    // No network, no entities from outside: the page is read as data only.
    const std::unique_ptr<xmlDoc, DocumentFree> doc(
        htmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    if (!doc || xmlDocGetRootElement(doc.get()) == nullptr)
        return {};
    removeHidden(doc.get());
    PageText page;
    // An h1 without text gives an empty string, which leads on to the title element.
    page.title = firstText(doc.get(), element("h1"));
    if (page.title.isEmpty())
        page.title = firstText(doc.get(), element("title"));
    page.description = metaContent(doc.get(), "name", "description");
    if (page.description.isEmpty())
        page.description = metaContent(doc.get(), "property", "og:description");
    page.content = tidy(mainText(doc.get()));
    return page;
}

} // namespace tessaly
