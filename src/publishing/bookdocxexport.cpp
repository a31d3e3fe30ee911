/*
 * Exports a book's published chapters as a Word document, a zip package of XML parts. write()
 * first builds the whole main part in memory, chapter by chapter, and only then opens the package
 * on the output and adds the parts. The helpers nest as the format does: a paragraph holds runs,
 * and a run holds text with its formatting. The style ids used for headings have to match those
 * defined in styles().
 */
#include "publishing/bookdocxexport.h"

#include "publishing/richparagraphs.h"
#include "publishing/zippackage.h"
#include "store/clock.h"
#include "writing/platformtext.h"

#include <QXmlStreamWriter>

namespace tessaly {

namespace {

// The WordprocessingML namespace. Elements are matched by namespace and not by prefix, so it is
// passed with each name.
const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kPackageRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

QByteArray contentTypes()
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Types"));
    xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    // An empty element stays open for attributes until the next element is written, so the
    // writeAttribute() calls after it belong to it.
    xml.writeEmptyElement(QStringLiteral("Default"));
    xml.writeAttribute(QStringLiteral("Extension"), QStringLiteral("rels"));
    xml.writeAttribute(QStringLiteral("ContentType"),
                       QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    xml.writeEmptyElement(QStringLiteral("Default"));
    xml.writeAttribute(QStringLiteral("Extension"), QStringLiteral("xml"));
    xml.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/xml"));
    // These two parts need more specific types than the xml default gives. Part names start with a
    // slash here, while the zip entries are added without one.
    const std::pair<const char *, const char *> parts[] = {
        {"/word/document.xml",
         "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"},
        {"/word/styles.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"}};
    for (const auto &[name, type] : parts) {
        xml.writeEmptyElement(QStringLiteral("Override"));
        xml.writeAttribute(QStringLiteral("PartName"), QString::fromLatin1(name));
        xml.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(type));
    }
    xml.writeEndDocument();
    return bytes;
}

// Writes a relationships part with a single entry, so the fixed id cannot clash. The target is
// relative to the folder of the part it belongs to: word/document.xml from the package root, but
// styles.xml from within word.
QByteArray relationships(const QString &type, const QString &target)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Relationships"));
    xml.writeDefaultNamespace(kPackageRelationships);
    xml.writeEmptyElement(QStringLiteral("Relationship"));
    xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId1"));
    xml.writeAttribute(
        QStringLiteral("Type"),
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/") + type);
    xml.writeAttribute(QStringLiteral("Target"), target);
    xml.writeEndDocument();
    return bytes;
}

// Font sizes are given in half-points: 24 is 12 pt, 28 is 14 pt and 36 is 18 pt.
void writeStyle(QXmlStreamWriter &xml, const QString &id, const QString &name, int halfPoints, bool heading)
{
    xml.writeStartElement(kMain, QStringLiteral("style"));
    xml.writeAttribute(kMain, QStringLiteral("type"), QStringLiteral("paragraph"));
    xml.writeAttribute(kMain, QStringLiteral("styleId"), id);
    xml.writeEmptyElement(kMain, QStringLiteral("name"));
    xml.writeAttribute(kMain, QStringLiteral("val"), name);
    xml.writeStartElement(kMain, QStringLiteral("pPr"));
    if (heading) {
        // Keeps a heading on the same page as the paragraph after it.
        xml.writeEmptyElement(kMain, QStringLiteral("keepNext"));
        // Outline levels count from 0, so Heading1 gets 0 and any other heading style 1.
        xml.writeEmptyElement(kMain, QStringLiteral("outlineLvl"));
        xml.writeAttribute(kMain, QStringLiteral("val"),
                           id == QLatin1String("Heading1") ? QStringLiteral("0") : QStringLiteral("1"));
    } else {
        xml.writeEmptyElement(kMain, QStringLiteral("ind"));
        // Measured in hundredths of a character: 200 indents the first line by two characters.
        xml.writeAttribute(kMain, QStringLiteral("firstLineChars"), QStringLiteral("200"));
    }
    xml.writeEndElement();
    xml.writeStartElement(kMain, QStringLiteral("rPr"));
    if (heading)
        xml.writeEmptyElement(kMain, QStringLiteral("b"));
    xml.writeEmptyElement(kMain, QStringLiteral("sz"));
    xml.writeAttribute(kMain, QStringLiteral("val"), QString::number(halfPoints));
    xml.writeEndElement();
    xml.writeEndElement();
}

QByteArray styles()
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    // Declared before the first element, so the root carries the prefix w for the whole part.
    xml.writeNamespace(kMain, QStringLiteral("w"));
    xml.writeStartElement(kMain, QStringLiteral("styles"));
    writeStyle(xml, QStringLiteral("Normal"), QStringLiteral("Normal"), 24, false);
    writeStyle(xml, QStringLiteral("Heading1"), QStringLiteral("heading 1"), 36, true);
    writeStyle(xml, QStringLiteral("Heading2"), QStringLiteral("heading 2"), 28, true);
    // Closes the elements that are still open, here the styles root.
    xml.writeEndDocument();
    return bytes;
}

void writeRun(QXmlStreamWriter &xml, const TextRun &run)
{
    xml.writeStartElement(kMain, QStringLiteral("r"));
    // Plain text gets no property element at all.
    if (run.bold || run.italic || run.underline || run.strike) {
        xml.writeStartElement(kMain, QStringLiteral("rPr"));
        if (run.bold)
            xml.writeEmptyElement(kMain, QStringLiteral("b"));
        if (run.italic)
            xml.writeEmptyElement(kMain, QStringLiteral("i"));
        if (run.underline) {
            xml.writeEmptyElement(kMain, QStringLiteral("u"));
            xml.writeAttribute(kMain, QStringLiteral("val"), QStringLiteral("single"));
        }
        if (run.strike)
            xml.writeEmptyElement(kMain, QStringLiteral("strike"));
        xml.writeEndElement();
    }
    xml.writeStartElement(kMain, QStringLiteral("t"));
    // Without this, spaces at the edges of a run may be dropped, and "one " followed by a bold
    // "two" would read as one word.
    xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    xml.writeCharacters(run.text);
    xml.writeEndElement();
    xml.writeEndElement();
}

// Writes the lines as one paragraph, with a break run between neighbours: three lines get two
// breaks. An empty line adds no text of its own, and a paragraph without lines is still written,
// as an empty one. An empty style writes no style reference.
void writeParagraph(QXmlStreamWriter &xml, const QString &style, bool newPage,
                    const QList<QList<TextRun>> &lines)
{
    xml.writeStartElement(kMain, QStringLiteral("p"));
    if (!style.isEmpty() || newPage) {
        xml.writeStartElement(kMain, QStringLiteral("pPr"));
        if (!style.isEmpty()) {
            xml.writeEmptyElement(kMain, QStringLiteral("pStyle"));
            xml.writeAttribute(kMain, QStringLiteral("val"), style);
        }
        if (newPage)
            xml.writeEmptyElement(kMain, QStringLiteral("pageBreakBefore"));
        xml.writeEndElement();
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            xml.writeStartElement(kMain, QStringLiteral("r"));
            xml.writeEmptyElement(kMain, QStringLiteral("br"));
            xml.writeEndElement();
        }
        for (const TextRun &run : lines[i])
            writeRun(xml, run);
    }
    xml.writeEndElement();
}

} // namespace

// Returns false when cancelled or when the package cannot be written. error must not be null,
// since both cases write to it. A book without published chapters still gives a document, with an
// empty body.
bool BookDocxExport::write(const Database &db, const BookExportRequest &request, QIODevice &out,
                           QString *error)
{
    const std::vector<PublishedChapters::Chapter> chapters =
        PublishedChapters::ofBook(db, request.bookId, request.range);
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.writeStartDocument();
    xml.writeNamespace(kMain, QStringLiteral("w"));
    xml.writeStartElement(kMain, QStringLiteral("document"));
    xml.writeStartElement(kMain, QStringLiteral("body"));
    const int total = int(chapters.size());
    for (int done = 0; done < total; ++done) {
        const PublishedChapters::Chapter &chapter = chapters[size_t(done)];
        // Each chapter but the first starts on a new page.
        writeParagraph(xml, QStringLiteral("Heading1"), done > 0,
                       {{TextRun{PlatformText::titleLine(chapter.number, chapter.summary.title)}}});
        // A chapter without content counts as empty HTML, so its title is still exported.
        const QString html = PublishedChapters::content(db, chapter.summary.id).value_or(QString());
        // Headings inside a chapter become Heading2 whatever their level, which keeps Heading1 for
        // chapter titles.
        for (const RichParagraph &paragraph : RichParagraphs::of(html))
            writeParagraph(xml, paragraph.headingLevel > 0 ? QStringLiteral("Heading2") : QString(), false,
                           paragraph.lines);
        // Reports finished chapters, so three chapters give 1, 2 and 3 of 3. The callback is
        // optional, and a false result cancels. The output has not been touched yet, so nothing
        // needs undoing.
        if (request.progress && !request.progress(done + 1, total)) {
            *error = BookExport::cancelledError;
            return false;
        }
    }
    // Also closes the body and document elements, so it has to come before the bytes are packed.
    xml.writeEndDocument();

    ZipPackage zip(out, Clock::nowUtc());
    // The chain stops at the first step that fails, and finish() runs only once every part has
    // been added.
    const bool written =
        zip.isOpen() && zip.add(QStringLiteral("[Content_Types].xml"), contentTypes()) &&
        zip.add(QStringLiteral("_rels/.rels"),
                relationships(QStringLiteral("officeDocument"), QStringLiteral("word/document.xml"))) &&
        zip.add(QStringLiteral("word/_rels/document.xml.rels"),
                relationships(QStringLiteral("styles"), QStringLiteral("styles.xml"))) &&
        zip.add(QStringLiteral("word/styles.xml"), styles()) &&
        zip.add(QStringLiteral("word/document.xml"), document) && zip.finish();
    if (!written)
        *error = zip.error();
    return written;
}

} // namespace tessaly
