#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

class Database;
struct BookBundle;

// Rich text as one line: every tag becomes a space, runs of white space one space, trimmed.
QString markdownPlainText(const QString &richText);

// A title usable as a file name: < > : " / \ | ? * and control characters become "-", the result
// is trimmed, and an empty result becomes "tessaly".
QString safeFileName(const QString &title);

// "tessaly-library-ai-bundle_<day key>.md"
QString libraryMarkdownFileName(const QString &dayKey);
// "<safe title>_ai-bundle_<day key>.md"
QString bookMarkdownFileName(const QString &bookTitle, const QString &dayKey);

// The short overview of every book, for other tools and language models. Records left out because
// their stored document is damaged are named in skipped ("table/key").
QString libraryMarkdown(const Database &db, QStringList *skipped = nullptr);
// The detailed bundle of one book.
QString bookMarkdown(const BookBundle &bundle);

} // namespace tessaly
