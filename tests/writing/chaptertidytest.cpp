/*
 * Tidies whole chapters held in a QTextDocument and checks the resulting text, the formats and the
 * undo history. Each document is built from HTML through the application's own fragment reader.
 */
#include "writing/chaptertidy.h"

#include "writing/htmlfragmentreader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// The caller owns the returned document; the tests put it in a unique_ptr.
QTextDocument *documentOf(const QString &html)
{
    auto *document = new QTextDocument;
    EXPECT_TRUE(readHtmlFragment(html, *document));
    return document;
}

bool boldAt(const QTextDocument &document, int position)
{
    // QTextCursor takes only a non-const document; nothing is edited through it.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // charFormat describes the character before the cursor, so position 0 is read from 1.
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontWeight() == QFont::Bold;
}

TEST(ChapterTidy, KeepsFormatsAndBlockKindsAndUndoesInOneStep)
{
    std::unique_ptr<QTextDocument> document(documentOf(QStringLiteral(
        "<p>\u3000 他 <b>说</b>... </p><p> </p><h2>标题,</h2><p>上 行<br> 下行 </p><p>Fine, thanks.</p>")));
    const QString before = document->toPlainText();
    ASSERT_TRUE(ChapterTidy::needed(*document, false));
    ASSERT_TRUE(ChapterTidy::apply(*document, false));

    // Five blocks become four: the blank paragraph goes, while the line break inside a paragraph
    // stays as U+2028, which toPlainText turns into a newline.
    EXPECT_EQ(document->blockCount(), 4);
    EXPECT_EQ(document->findBlockByNumber(2).text(), QStringLiteral("上行\u2028下行"));
    EXPECT_EQ(document->toPlainText(), QStringLiteral("他说……\n标题，\n上行\n下行\nFine, thanks."));
    EXPECT_FALSE(boldAt(*document, 0));
    EXPECT_TRUE(boldAt(*document, 1));
    EXPECT_EQ(document->findBlockByNumber(1).blockFormat().headingLevel(), 2);
    EXPECT_FALSE(ChapterTidy::needed(*document, false));

    document->undo();
    EXPECT_EQ(document->toPlainText(), before);
}

TEST(ChapterTidy, LeavesATidyChapterAlone)
{
    std::unique_ptr<QTextDocument> document(documentOf(QStringLiteral("<p>他说：「好。」</p><p>OK.</p>")));
    EXPECT_FALSE(ChapterTidy::apply(*document, true));
    // An empty undo history shows that the document was not touched at all.
    EXPECT_FALSE(document->isUndoAvailable());
}

TEST(ChapterTidy, AnEmptyLastParagraphGoesWithoutTakingTheOneBefore)
{
    std::unique_ptr<QTextDocument> document(documentOf(QStringLiteral("<p>一</p><p>\u3000</p>")));
    ASSERT_TRUE(ChapterTidy::apply(*document, false));
    EXPECT_EQ(document->toPlainText(), QStringLiteral("一"));
}

} // namespace
} // namespace tessaly
