/*
 * Turns one file on disk into an ImportFileText, which holds either the text or the reason there
 * is none. readImportFile takes the type from the file name, checks the size, reads the bytes and
 * hands them to readText, which picks the decoder. Failures travel in the result's failure field,
 * and errorText words them. The asynchronous form runs the same function in Qt's thread pool.
 */
#include "import/importfile.h"

#include "import/docxtext.h"
#include "import/pdftext.h"
#include "import/textencoding.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace tessaly {

namespace {

bool readText(const QString &type, const QByteArray &bytes, ImportFileText &result)
{
    // Stays without a value when an extractor gives nothing back, which the caller turns into
    // Unreadable. Only md and txt fill encoding and repairedLines; for docx and pdf both stay
    // empty.
    std::optional<QString> text;
    if (type == QLatin1String("docx")) {
        text = extractDocxText(bytes);
    } else if (type == QLatin1String("pdf")) {
        text = extractPdfText(bytes);
    } else {
        DecodedText decoded = decodeText(bytes);
        result.encoding = std::move(decoded.encoding);
        result.repairedLines = std::move(decoded.repairedLines);
        text = std::move(decoded.text);
    }
    if (text)
        result.text = std::move(*text);
    return text.has_value();
}

} // namespace

QString ImportFileText::errorText() const
{
    switch (failure) {
    case Failure::None:
        return {};
    case Failure::UnsupportedType:
        return QStringLiteral("Unsupported file type: ") + fileName;
    case Failure::TooLarge:
        return QStringLiteral("%1 is too large to import").arg(fileName);
    case Failure::Empty:
        return QStringLiteral("%1 is empty").arg(fileName);
    case Failure::Unreadable:
        break;
    }
    return QStringLiteral("%1 could not be read").arg(fileName);
}

QString importFileType(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}

ImportFileText readImportFile(const QString &path)
{
    ImportFileText result;
    result.fileName = QFileInfo(path).fileName();
    const QString type = importFileType(result.fileName);
    static const QStringList supported{QStringLiteral("md"), QStringLiteral("txt"), QStringLiteral("docx"),
                                       QStringLiteral("pdf")};
    if (!supported.contains(type)) {
        result.failure = ImportFileText::Failure::UnsupportedType;
        return result;
    }
    // Cuts off the type and its full stop: "part.one.docx" has 13 characters, and 13 - 4 - 1 = 8
    // leaves "part.one". A file named just ".md" gets an empty title.
    result.title = result.fileName.left(result.fileName.size() - type.size() - 1);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.failure = ImportFileText::Failure::Unreadable;
        return result;
    }
    if (file.size() > kMaxImportFileBytes) {
        result.failure = ImportFileText::Failure::TooLarge;
        return result;
    }
    if (file.size() == 0) {
        result.failure = ImportFileText::Failure::Empty;
        return result;
    }
    // Asks for one byte more than the limit, so that a file that grew after the size check is
    // noticed and ends as Unreadable instead of being cut short.
    const QByteArray bytes = file.read(kMaxImportFileBytes + 1);
    const bool read = file.error() == QFile::NoError && bytes.size() <= kMaxImportFileBytes;
    if (!read || !readText(type, bytes, result))
        result.failure = ImportFileText::Failure::Unreadable;
    return result;
}

QFuture<ImportFileText> readImportFileAsync(const QString &path)
{
    return QtConcurrent::run(readImportFile, path);
}

} // namespace tessaly
