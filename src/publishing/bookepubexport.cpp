/*
 * Builds an EPUB archive in a single pass over the chapters of the requested range. The title,
 * author, language, identifier and cover are gathered first in an EpubBook, because every page
 * needs the language. Each chapter's HTML is then turned into an XHTML page, put into the archive
 * at once and noted in the book's chapter list. The navigation document, the NCX and the package
 * document are made from that list, so they can only be written after the last chapter. The first
 * part that fails stops the rest.
 */
#include "publishing/bookepubexport.h"

#include "app/scriptconverter.h"
#include "publishing/richparagraphs.h"
#include "publishing/zippackage.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "writing/platformtext.h"
#include "writing/wordcount.h"

#include <QUuid>
#include <QXmlStreamWriter>

namespace tessaly {

namespace {

// These two must be the same strings wherever they are used. An attribute written with a namespace
// that startXhtml did not declare would get a prefix made up by QXmlStreamWriter instead of
// "epub".
const QString kXhtml = QStringLiteral("http://www.w3.org/1999/xhtml");
const QString kOps = QStringLiteral("http://www.idpf.org/2007/ops");
// How much of the first chapter tells the book's language.
constexpr qsizetype kLanguageSample = 2000;

// A decoded picture ready for the archive. The media type goes into the manifest, and the href is
// relative to the OEBPS folder, so the archive path is "OEBPS/" plus the href.
struct Cover
{
    QByteArray bytes;
    QString mediaType;
    QString href;
};

// What the tables of contents need to know of a page already written. The page's text is not kept,
// so memory does not grow with the text of the whole book.
struct EpubChapter
{
    QString href;
    QString heading;
};

// The state shared by the page and index writers. All but the chapters is set before the first
// page is written; the chapters grow by one with each page, in reading order.
struct EpubBook
{
    QString title;
    QString author;
    QString language;
    // Written both in the package document and as dtb:uid in the NCX, where the two have to agree.
    QString identifier;
    std::optional<Cover> cover;
    QList<EpubChapter> chapters;
};

// The book's cover picture, when it has one stored as a data URL of a picture type readers know.
std::optional<Cover> coverOf(const Database &db, const Record &book)
{
    const std::optional<Record> asset = db.get(Tables::assets, textField(book, "coverAssetId"));
    if (!asset)
        return std::nullopt;
    const QString url = textField(*asset, "data");
    const qsizetype comma = url.indexOf(u',');
    const QString header = url.left(comma);
    // The picture must be base64 inside a data URL. Empty text fails here too, as it lacks the
    // prefix.
    if (!header.startsWith(QLatin1String("data:")) || !header.endsWith(QLatin1String(";base64")))
        return std::nullopt;
    // Cuts off "data:" (5 characters) and ";base64" (7), 12 in all. For "data:image/png;base64",
    // 21 characters long, this takes 9 from position 5: "image/png".
    const QString type = header.mid(5, header.size() - 12);
    static const QHash<QString, QString> suffixes{{QStringLiteral("image/jpeg"), QStringLiteral("jpg")},
                                                  {QStringLiteral("image/png"), QStringLiteral("png")},
                                                  {QStringLiteral("image/gif"), QStringLiteral("gif")}};
    // Other picture types are left out, and the book is then exported without a cover rather than
    // failing.
    if (!suffixes.contains(type))
        return std::nullopt;
    QByteArray bytes = QByteArray::fromBase64(url.mid(comma + 1).toLatin1());
    if (bytes.isEmpty())
        return std::nullopt;
    return Cover{std::move(bytes), type, QStringLiteral("cover.") + suffixes.value(type)};
}

// Not indented: white space inside a paragraph would show as spaces between Chinese characters.
void startXhtml(QXmlStreamWriter &xml, const QString &language, const QString &title)
{
    // Leaves the body element open for the caller to fill. Callers finish with writeEndDocument,
    // which closes every element still open.
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE html>"));
    xml.writeStartElement(QStringLiteral("html"));
    xml.writeDefaultNamespace(kXhtml);
    // Declared on the root so that attributes written later with kOps come out as epub:type.
    xml.writeNamespace(kOps, QStringLiteral("epub"));
    xml.writeAttribute(QStringLiteral("xml:lang"), language);
    xml.writeAttribute(QStringLiteral("lang"), language);
    xml.writeStartElement(QStringLiteral("head"));
    xml.writeTextElement(QStringLiteral("title"), title);
    xml.writeEmptyElement(QStringLiteral("link"));
    xml.writeAttribute(QStringLiteral("rel"), QStringLiteral("stylesheet"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("text/css"));
    xml.writeAttribute(QStringLiteral("href"), QStringLiteral("style.css"));
    // Closes the head: an empty element such as the link takes attributes until the next write and
    // needs no end of its own.
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("body"));
}

// Opens one tag for each mark that is set, outermost first, and counts them. Bold struck-out text
// becomes b around s around the text, with a count of 2.
void writeRun(QXmlStreamWriter &xml, const TextRun &run)
{
    const std::pair<bool, const char *> marks[] = {
        {run.bold, "b"}, {run.italic, "i"}, {run.underline, "u"}, {run.strike, "s"}};
    int open = 0;
    for (const auto &[on, tag] : marks) {
        if (on) {
            xml.writeStartElement(QString::fromLatin1(tag));
            ++open;
        }
    }
    xml.writeCharacters(run.text);
    // writeEndElement closes the innermost open element, so a count is enough to unwind the tags
    // in the right order.
    for (; open > 0; --open)
        xml.writeEndElement();
}

// Makes one page: the chapter's heading as h1, then its paragraphs. Empty HTML gives a page with
// the heading alone.
QByteArray chapterPage(const EpubBook &book, const EpubChapter &chapter, const QString &html)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    startXhtml(xml, book.language, chapter.heading);
    xml.writeStartElement(QStringLiteral("section"));
    xml.writeAttribute(kOps, QStringLiteral("type"), QStringLiteral("chapter"));
    xml.writeTextElement(QStringLiteral("h1"), chapter.heading);
    for (const RichParagraph &paragraph : RichParagraphs::of(html)) {
        // Every heading level inside a chapter becomes h2, since h1 is taken by the chapter's own
        // heading.
        xml.writeStartElement(paragraph.headingLevel > 0 ? QStringLiteral("h2") : QStringLiteral("p"));
        for (qsizetype i = 0; i < paragraph.lines.size(); ++i) {
            // Breaks go between lines, not after them. An empty line has no runs, so the lines
            // "a", "" and "b" give a, two breaks, then b.
            if (i > 0)
                xml.writeEmptyElement(QStringLiteral("br"));
            for (const TextRun &run : paragraph.lines[i])
                writeRun(xml, run);
        }
        xml.writeEndElement();
    }
    // Closes the section, the body and the html element together. The bytes are complete only
    // after this call.
    xml.writeEndDocument();
    return bytes;
}

// The EPUB 3 table of contents. Its links are bare page names because nav.xhtml lies in the same
// folder as the pages.
QByteArray navigation(const EpubBook &book)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    startXhtml(xml, book.language, book.title);
    xml.writeStartElement(QStringLiteral("nav"));
    xml.writeAttribute(kOps, QStringLiteral("type"), QStringLiteral("toc"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("toc"));
    xml.writeTextElement(QStringLiteral("h1"), book.title);
    xml.writeStartElement(QStringLiteral("ol"));
    for (const EpubChapter &chapter : book.chapters) {
        xml.writeStartElement(QStringLiteral("li"));
        xml.writeStartElement(QStringLiteral("a"));
        xml.writeAttribute(QStringLiteral("href"), chapter.href);
        xml.writeCharacters(chapter.heading);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return bytes;
}

// The same contents list in the older format, built from the same chapters as the navigation
// document so that the two agree.
QByteArray ncx(const EpubBook &book)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // Indenting is harmless here, unlike in the pages, because no running text is mixed with the
    // elements.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("ncx"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.daisy.org/z3986/2005/ncx/"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2005-1"));
    xml.writeStartElement(QStringLiteral("head"));
    const std::pair<QString, QString> metas[] = {{QStringLiteral("dtb:uid"), book.identifier},
                                                 {QStringLiteral("dtb:depth"), QStringLiteral("1")},
                                                 {QStringLiteral("dtb:totalPageCount"), QStringLiteral("0")},
                                                 {QStringLiteral("dtb:maxPageNumber"), QStringLiteral("0")}};
    for (const auto &[name, content] : metas) {
        xml.writeEmptyElement(QStringLiteral("meta"));
        xml.writeAttribute(QStringLiteral("name"), name);
        xml.writeAttribute(QStringLiteral("content"), content);
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("docTitle"));
    xml.writeTextElement(QStringLiteral("text"), book.title);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("navMap"));
    for (qsizetype i = 0; i < book.chapters.size(); ++i) {
        xml.writeStartElement(QStringLiteral("navPoint"));
        // Ids and play order count positions in this export, not chapter numbers. When the range
        // starts at chapter 5, point-1 links to chapter-5.xhtml.
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("point-%1").arg(i + 1));
        xml.writeAttribute(QStringLiteral("playOrder"), QString::number(i + 1));
        xml.writeStartElement(QStringLiteral("navLabel"));
        xml.writeTextElement(QStringLiteral("text"), book.chapters[i].heading);
        xml.writeEndElement();
        xml.writeEmptyElement(QStringLiteral("content"));
        xml.writeAttribute(QStringLiteral("src"), book.chapters[i].href);
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return bytes;
}

// Lists one archive part in the manifest. The properties attribute is written only when it has a
// value.
void writeItem(QXmlStreamWriter &xml, const QString &id, const QString &href, const QString &type,
               const QString &properties = {})
{
    xml.writeEmptyElement(QStringLiteral("item"));
    xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeAttribute(QStringLiteral("href"), href);
    xml.writeAttribute(QStringLiteral("media-type"), type);
    if (!properties.isEmpty())
        xml.writeAttribute(QStringLiteral("properties"), properties);
}

// Writes the metadata, the manifest of parts and the reading order. The cover and each chapter
// listed here must match, by href, a part put into the archive by BookEpubExport::write.
QByteArray packageDocument(const EpubBook &book)
{
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    const QString xhtml = QStringLiteral("application/xhtml+xml");
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("package"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.idpf.org/2007/opf"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("3.0"));
    // Refers to the id of the dc:identifier element written below; changing one without the other
    // breaks the link.
    xml.writeAttribute(QStringLiteral("unique-identifier"), QStringLiteral("book-id"));
    xml.writeStartElement(QStringLiteral("metadata"));
    xml.writeNamespace(dc, QStringLiteral("dc"));
    xml.writeStartElement(dc, QStringLiteral("identifier"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("book-id"));
    xml.writeCharacters(book.identifier);
    xml.writeEndElement();
    xml.writeTextElement(dc, QStringLiteral("title"), book.title);
    if (!book.author.isEmpty())
        xml.writeTextElement(dc, QStringLiteral("creator"), book.author);
    xml.writeTextElement(dc, QStringLiteral("language"), book.language);
    xml.writeStartElement(QStringLiteral("meta"));
    xml.writeAttribute(QStringLiteral("property"), QStringLiteral("dcterms:modified"));
    // The Z is literal text in this format, not a conversion, so the time given must already be
    // UTC.
    xml.writeCharacters(Clock::nowUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
    xml.writeEndElement();
    // The named meta is the EPUB 2 way to point at the cover, by manifest id. The cover-image
    // property in the manifest is the EPUB 3 way; both are written.
    if (book.cover) {
        xml.writeEmptyElement(QStringLiteral("meta"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("cover"));
        xml.writeAttribute(QStringLiteral("content"), QStringLiteral("cover-image"));
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("manifest"));
    writeItem(xml, QStringLiteral("nav"), QStringLiteral("nav.xhtml"), xhtml, QStringLiteral("nav"));
    writeItem(xml, QStringLiteral("ncx"), QStringLiteral("toc.ncx"),
              QStringLiteral("application/x-dtbncx+xml"));
    writeItem(xml, QStringLiteral("style"), QStringLiteral("style.css"), QStringLiteral("text/css"));
    if (book.cover)
        writeItem(xml, QStringLiteral("cover-image"), book.cover->href, book.cover->mediaType,
                  QStringLiteral("cover-image"));
    // Ids again count positions from 1, and the spine below must build them the same way.
    // Exporting chapters 5 and 6 gives the ids chapter-1 and chapter-2 for chapter-5.xhtml and
    // chapter-6.xhtml.
    for (qsizetype i = 0; i < book.chapters.size(); ++i)
        writeItem(xml, QStringLiteral("chapter-%1").arg(i + 1), book.chapters[i].href, xhtml);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("spine"));
    // Names the manifest id of the NCX, which is how EPUB 2 readers find it.
    xml.writeAttribute(QStringLiteral("toc"), QStringLiteral("ncx"));
    for (qsizetype i = 0; i < book.chapters.size(); ++i) {
        xml.writeEmptyElement(QStringLiteral("itemref"));
        xml.writeAttribute(QStringLiteral("idref"), QStringLiteral("chapter-%1").arg(i + 1));
    }
    xml.writeEndDocument();
    return bytes;
}

// The fixed entry point of an EPUB: readers open it first to learn where the package document is.
// The full path counts from the archive's root and must match the name used when content.opf is
// added.
QByteArray container()
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("container"));
    xml.writeDefaultNamespace(QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:container"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("rootfiles"));
    xml.writeEmptyElement(QStringLiteral("rootfile"));
    xml.writeAttribute(QStringLiteral("full-path"), QStringLiteral("OEBPS/content.opf"));
    xml.writeAttribute(QStringLiteral("media-type"), QStringLiteral("application/oebps-package+xml"));
    xml.writeEndDocument();
    return bytes;
}

const char *const kStyle = "body { margin: 0 5%; line-height: 1.7; }\n"
                           "h1 { font-size: 1.4em; text-align: center; margin: 2em 0 1.5em; }\n"
                           "h2 { font-size: 1.15em; margin: 1.5em 0 0.8em; }\n"
                           "p { text-indent: 2em; margin: 0 0 0.6em; }\n";

} // namespace

QString BookEpubExport::languageOf(const QString &text)
{
    // A single CJK character is enough to go on to the Chinese test. Empty text has none and
    // counts as English.
    if (!std::any_of(text.begin(), text.end(), PlatformText::isCjk))
        return QStringLiteral("en");
    // Text that changes when converted to simplified characters held traditional ones: 漢字 becomes
    // 汉字, so it is zh-Hant, while 汉字 stays as it is and is zh-Hans. A failed conversion also falls
    // to zh-Hans.
    const ConversionResult simplified =
        ScriptConverter::instance().convert(ScriptConverter::Direction::ToSimplified, text);
    return simplified.ok() && simplified.text != text ? QStringLiteral("zh-Hant") : QStringLiteral("zh-Hans");
}

bool BookEpubExport::write(const Database &db, const BookExportRequest &request, QIODevice &out,
                           QString *error)
{
    const std::vector<PublishedChapters::Chapter> chapters =
        PublishedChapters::ofBook(db, request.bookId, request.range);
    // Checked before the archive is opened, and needed for chapters.front() below. An EPUB's
    // reading order must also have at least one entry.
    if (chapters.empty()) {
        *error = QStringLiteral("the book has no chapters to put in an e-book");
        return false;
    }
    const Record stored = db.get(Tables::books, request.bookId).value_or(Record::object());
    EpubBook book;
    book.title = textField(stored, "title");
    book.author = request.author;
    // The first chapter of the range, which need not be the book's first.
    const QString firstText = PublishedChapters::content(db, chapters.front().summary.id).value_or(QString());
    // The limit applies to the chapter's text alone; the title is added in full.
    book.language = languageOf(book.title + chapterPlainText(firstText).left(kLanguageSample));
    // A version 5 UUID is computed from the namespace and the name, so the same book id gives the
    // same identifier at every export, whatever the range. Changing the namespace would make
    // readers take a new export for a different book.
    book.identifier =
        QStringLiteral("urn:uuid:") +
        QUuid::createUuidV5(QUuid(QStringLiteral("{6f1c9a8e-35b4-4f3e-9d7a-2c8e5b1f0a47}")), request.bookId)
            .toString(QUuid::WithoutBraces);
    book.cover = coverOf(db, stored);

    ZipPackage zip(out, Clock::nowUtc());
    // The EPUB container format wants mimetype as the first entry, uncompressed, so that the file
    // type can be read at a fixed place. The chain stops at the first failure.
    bool written = zip.isOpen() && zip.add(QStringLiteral("mimetype"), "application/epub+zip", true) &&
                   zip.add(QStringLiteral("META-INF/container.xml"), container()) &&
                   zip.add(QStringLiteral("OEBPS/style.css"), kStyle);
    if (written && book.cover)
        written = zip.add(QStringLiteral("OEBPS/") + book.cover->href, book.cover->bytes);
    const int total = int(chapters.size());
    for (int done = 0; written && done < total; ++done) {
        const PublishedChapters::Chapter &chapter = chapters[size_t(done)];
        // File names use the chapter's number in the book, so they stay unique within the export
        // and do not shift with the range.
        EpubChapter page{QStringLiteral("chapter-%1.xhtml").arg(chapter.number),
                         PlatformText::titleLine(chapter.number, chapter.summary.title)};
        // A chapter that cannot be read still gets a page, with its heading only.
        const QString html = PublishedChapters::content(db, chapter.summary.id).value_or(QString());
        written = zip.add(QStringLiteral("OEBPS/") + page.href, chapterPage(book, page, html));
        // The index documents see only the pages appended here.
        book.chapters.append(page);
        // Progress is told only after a page went in. A cancel returns at once, without finishing
        // the archive and with its own error instead of the archive's.
        if (written && request.progress && !request.progress(done + 1, total)) {
            *error = BookExport::cancelledError;
            return false;
        }
    }
    // finish comes last because closing the archive writes its central directory, without which it
    // cannot be opened.
    written = written && zip.add(QStringLiteral("OEBPS/nav.xhtml"), navigation(book)) &&
              zip.add(QStringLiteral("OEBPS/toc.ncx"), ncx(book)) &&
              zip.add(QStringLiteral("OEBPS/content.opf"), packageDocument(book)) && zip.finish();
    if (!written)
        *error = zip.error();
    return written;
}

} // namespace tessaly
