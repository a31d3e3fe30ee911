/*
 * Writes the series, books, chapters and files that the library tests start from. Records go
 * straight to the database through the builder or putMany, without passing the code under test,
 * and a failed write marks the running test as failed.
 */
#include "libraryfixture.h"

#include "store/clock.h"
#include "store/recorddefaults.h"

#include <QFile>

namespace tessaly::test {

QString LibraryTest::addSeries(const QString &name)
{
    return m_build.series({{"name", toUtf8(name)}});
}

QString LibraryTest::addBook(const QString &title, const QString &seriesId, const QString &status,
                             const QString &genre, const QString &updatedAt)
{
    Record fields = {{"seriesId", toUtf8(seriesId)},
                     {"title", toUtf8(title)},
                     {"status", toUtf8(status)},
                     {"genre", toUtf8(genre)}};
    // An empty time leaves the field out altogether, so the builder decides it and no blank text
    // is stored.
    if (!updatedAt.isEmpty())
        fields["updatedAt"] = toUtf8(updatedAt);
    return m_build.book(fields);
}

void LibraryTest::addChapters(const QString &bookId, int count, qint64 wordsEach)
{
    std::vector<Record> chapters;
    for (int i = 0; i < count; ++i) {
        Record chapter = RecordDefaults::chapter(bookId, i);
        chapter["wordCount"] = wordsEach;
        chapter["content"] = "<p>text</p>";
        chapters.push_back(std::move(chapter));
    }
    EXPECT_TRUE(m_db.putMany(QStringLiteral("chapters"), chapters).ok());
}

QString LibraryTest::writeImage(const QString &name, QSize size, QColor color) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = pathInTemp(name);
    // The format is stated, so the file is a PNG whatever suffix its name has.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// The bytes are written as given, whatever the suffix promises, which lets a test put plain text
// in a file named like a picture. The file is closed when the function returns, so the caller can
// read it in full.
QString LibraryTest::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = pathInTemp(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace tessaly::test
