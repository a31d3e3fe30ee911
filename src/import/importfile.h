#pragma once

#include <QFuture>
#include <QList>
#include <QString>

namespace tessaly {

// What one file gave the import.
struct ImportFileText
{
    enum class Failure { None, UnsupportedType, Unreadable, TooLarge, Empty };

    Failure failure = Failure::None;
    QString fileName;
    QString title;
    QString text;
    // Text files: the encoding the bytes were read in, and the lines where bytes that were not
    // UTF-8 were replaced.
    QString encoding;
    QList<qsizetype> repairedLines;

    bool ok() const { return failure == Failure::None; }
    // "Unsupported file type: {name}" and the like, for the command line; views show their own toast.
    QString errorText() const;
};

// Files above this size are refused before they are read.
inline constexpr qint64 kMaxImportFileBytes = 64 * 1024 * 1024;

// The part of the name after its last full stop, lower-cased (empty without a full stop).
QString importFileType(const QString &fileName);

// Reads an md, txt, docx or pdf file into a title (the name without its extension) and text.
// Blocks while reading: views call readImportFileAsync.
ImportFileText readImportFile(const QString &path);
// The same read on a worker thread.
QFuture<ImportFileText> readImportFileAsync(const QString &path);

} // namespace tessaly
