/*
 * Takes the text in two steps: the main body is unpacked from the zip container into memory, then
 * its XML is walked token by token. A failure in the container, the entry or the XML gives
 * nullopt, not partial text.
 */
#include "import/docxtext.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>
#include <QXmlStreamReader>

namespace tessaly {

namespace {

const QString kWordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// The unpacked body, read in pieces so that an entry whose header understates its size cannot
// grow past the limit.
std::optional<QByteArray> readBody(QuaZip &zip, qint64 maxBytes)
{
    if (!zip.setCurrentFile(QStringLiteral("word/document.xml")))
        return std::nullopt;
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray body;
    char chunk[64 * 1024];
    for (;;) {
        const qint64 read = entry.read(chunk, sizeof chunk);
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        // Checked before the append, so body never holds more than maxBytes; a body of exactly
        // that size passes.
        if (body.size() + read > maxBytes)
            return std::nullopt;
        body.append(chunk, read);
    }
    // The entry's checksum is compared on closing, so the zip error has to be asked for
    // afterwards.
    entry.close();
    if (entry.getZipError() != UNZ_OK)
        return std::nullopt;
    return body;
}

std::optional<QString> bodyText(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QString text;
    bool inText = false;
    // A tab outside a run is a tab-stop definition of the paragraph's properties, not text.
    int runDepth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const bool word = reader.namespaceUri() == kWordNamespace;
        const QStringView name = reader.name();
        if (token == QXmlStreamReader::StartElement && word) {
            // Another Word element starting or ending clears the flag, so indentation between
            // elements is not taken for text. A run of t "A", tab and t "B" gives A, a tab and B,
            // then two line feeds when its paragraph ends.
            inText = name == QLatin1String("t");
            if (name == QLatin1String("r"))
                ++runDepth;
            else if (name == QLatin1String("tab") && runDepth > 0)
                text += QLatin1Char('\t');
            else if (name == QLatin1String("br") || name == QLatin1String("cr"))
                text += QLatin1Char('\n');
        } else if (token == QXmlStreamReader::EndElement && word) {
            inText = false;
            if (name == QLatin1String("r"))
                --runDepth;
            else if (name == QLatin1String("p"))
                text += QStringLiteral("\n\n");
        } else if (token == QXmlStreamReader::Characters && inText) {
            text += reader.text();
        }
    }
    // The loop also ends on malformed or cut-off XML; without this check the text read so far
    // would pass for the whole.
    if (reader.hasError())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QString> extractDocxText(const QByteArray &bytes, qint64 maxBodyBytes)
{
    // Declared before zip, which reads from it, so that it is destroyed after it.
    QBuffer buffer;
    buffer.setData(bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        return std::nullopt;
    const std::optional<QByteArray> body = readBody(zip, maxBodyBytes);
    zip.close();
    if (!body)
        return std::nullopt;
    return bodyText(*body);
}

} // namespace tessaly
