#pragma once

#include "testsupport.h"

#include <QImage>

namespace tessaly::test {

// A workspace with the services a view is given, and writers of shelf records.
class LibraryTest : public ViewTest
{
protected:
    QString addSeries(const QString &name);
    QString addBook(const QString &title, const QString &seriesId,
                    const QString &status = QStringLiteral("draft"), const QString &genre = {},
                    const QString &updatedAt = {});
    void addChapters(const QString &bookId, int count, qint64 wordsEach);
    // A PNG file of the given size filled with one colour.
    QString writeImage(const QString &name, QSize size, QColor color) const;
    QString writeFile(const QString &name, const QByteArray &bytes) const;
};

} // namespace tessaly::test
