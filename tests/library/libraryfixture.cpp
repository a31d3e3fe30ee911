/*
 * Fills a test's database with series, books and chapters and writes image and plain files into
 * its temporary folder. Records start from the program's defaults, and the returned ids tie books
 * to series and chapters to books. A failed write marks the test but does not stop it.
 */
#include "libraryfixture.h"

#include "store/clock.h"
#include "store/recorddefaults.h"

#include <QFile>

namespace tessaly::test {

QString LibraryTest::addSeries(const QString &name)
{
    Record series = RecordDefaults::series();
    series["name"] = toUtf8(name);
    EXPECT_TRUE(m_db.put(QStringLiteral("series"), series).ok());
    return textField(series, "id");
}

QString LibraryTest::addBook(const QString &title, const QString &seriesId, const QString &status,
                             const QString &genre, const QString &updatedAt)
{
    Record book = RecordDefaults::book(seriesId);
    book["title"] = toUtf8(title);
    book["status"] = toUtf8(status);
    book["genre"] = toUtf8(genre);
    // Without a given time the default record's own value stays.
    if (!updatedAt.isEmpty())
        book["updatedAt"] = toUtf8(updatedAt);
    EXPECT_TRUE(m_db.put(QStringLiteral("books"), book).ok());
    return textField(book, "id");
}

void LibraryTest::addChapters(const QString &bookId, int count, qint64 wordsEach)
{
    std::vector<Record> chapters;
    for (int i = 0; i < count; ++i) {
        // The index also sets the chapter's place, counted from 0.
        Record chapter = RecordDefaults::chapter(bookId, i);
        chapter["wordCount"] = wordsEach;
        chapter["content"] = "<p>text</p>";
        chapters.push_back(std::move(chapter));
    }
    EXPECT_TRUE(m_db.putMany(QStringLiteral("chapters"), chapters).ok());
}

QString LibraryTest::writeImage(const QString &name, QSize size, QColor color) const
{
    // PNG is lossless, so a cover read back has exactly this colour.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = pathInTemp(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

QString LibraryTest::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = pathInTemp(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace tessaly::test
