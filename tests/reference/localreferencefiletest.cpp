/*
 * Writes small files into a temporary folder and checks what readLocalReferenceFile makes of them.
 * The helpers read and error cover the two outcomes, a source or an error code. The tests follow a
 * page through the choice of its main text, the removal of side matter and the search for a title,
 * and then cover length limits, line breaks and Chinese encodings. A table of cases ends with the
 * files that are refused.
 */
#include "reference/localreferencefile.h"

#include "app/i18n.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

// A sentence of 40 characters; four of them are 160, one more is longer.
const QString kSentence = QStringLiteral("The sect forbids duels inside the gate. ");

class LocalReferenceFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The language is shared by the whole process, so it is saved here and restored in
        // TearDown. English is needed because the expected site name, Local file, is a translated
        // text.
        m_language = I18n::instance().language();
        I18n::instance().setLanguage(QStringLiteral("en"));
    }
    void TearDown() override { I18n::instance().setLanguage(m_language); }

    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = m_dir.filePath(name);
        // The file is local to the helper and closes on return, so the reader finds all bytes
        // written.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    ReferenceSource read(const QString &name, const QByteArray &bytes) const
    {
        const ReferenceRead result = readLocalReferenceFile(write(name, bytes));
        EXPECT_TRUE(result.source.has_value()) << result.error.toStdString();
        // A failed read is reported above and then gives an empty source, so the caller's
        // comparisons still run instead of using a missing value.
        return result.source.value_or(ReferenceSource{});
    }
    QString error(const QString &name, const QByteArray &bytes) const
    {
        return readLocalReferenceFile(write(name, bytes)).error;
    }

    QTemporaryDir m_dir;
    QString m_language;
};

TEST_F(LocalReferenceFileTest, ShortArticleFallsThroughToMainThenToParagraphs)
{
    const QString shortText = kSentence.repeated(4).trimmed(); // 159 characters: too short
    // Five sentences are 200 characters, 199 after trimming, which is over the limit, so main is
    // taken where article was not.
    const QString longText = kSentence.repeated(5).trimmed();
    const QString html = QStringLiteral("<html><body><article>%1</article><main>%2</main></body></html>");
    EXPECT_EQ(read(QStringLiteral("a.html"), html.arg(shortText, longText).toUtf8()).content, longText);

    // Exactly 160 is not longer than 160 either; then only paragraphs over 20 characters count.
    const QString exactly = QString(160, QLatin1Char('x'));
    // The first paragraph has 19 characters and is dropped, the other two are over 20. Runs of
    // spaces and tabs inside a paragraph shrink to one space.
    const QString paragraphs =
        QStringLiteral("<article>%1</article><main><p>Too short to count.</p>"
                       "<p>The first paragraph long enough.</p></main>"
                       "<div class=\"content\"><p>And   the\t\tsecond one, also kept.</p></div>");
    EXPECT_EQ(read(QStringLiteral("b.htm"), paragraphs.arg(exactly).toUtf8()).content,
              QStringLiteral("The first paragraph long enough.\n\nAnd the second one, also kept."));

    // Several matches of one selector are joined by an empty line.
    const QString classes =
        QStringLiteral("<div class=\"x post-content\">%1</div><div class=\"post-content\">%1</div>");
    // Each block has 119 characters, below the limit, but joined they have 119 + 2 + 119 = 240.
    // The upper-case extension and the second class name must not stop the match.
    EXPECT_EQ(read(QStringLiteral("c.HTML"), classes.arg(kSentence.repeated(3).trimmed()).toUtf8()).content,
              kSentence.repeated(3).trimmed() + QStringLiteral("\n\n") + kSentence.repeated(3).trimmed());
}

TEST_F(LocalReferenceFileTest, LeavesOutScriptsNavigationAndTheLikeAndReadsTitleAndDescription)
{
    const QString body = kSentence.repeated(5);
    const QString html =
        QStringLiteral("<html><head><title> Document title </title>"
                       "<meta property=\"og:description\" content=\" From the graph \">"
                       "<style>p{}</style></head><body><header><h1>Site banner</h1></header>"
                       "<nav>Home About</nav><article><script>alert('x')</script><h1> Sect rules </h1>"
                       "<aside>Advert</aside><noscript>Enable JS</noscript><iframe>frame</iframe>%1"
                       "<footer>Copyright</footer></article></body></html>")
            .arg(body);
    const ReferenceSource source = read(QStringLiteral("sect.html"), html.toUtf8());
    // The banner in the header is also an h1 and comes first, so the title is right only if the
    // header is left out before the search.
    EXPECT_EQ(source.title, QStringLiteral("Sect rules"));
    EXPECT_EQ(source.description, QStringLiteral("From the graph"));
    // The heading gives the title and still stays in the content; the parts dropped between it and
    // the text leave just one space.
    EXPECT_EQ(source.content, QStringLiteral("Sect rules ") + body.trimmed());
    EXPECT_EQ(source.type, QStringLiteral("webpage"));
    EXPECT_EQ(source.siteName, QStringLiteral("Local file"));
    EXPECT_EQ(source.sourceName, QStringLiteral("sect.html"));
    EXPECT_TRUE(source.url.isEmpty());

    // The description meta comes first; without h1 the document title, without both the base name.
    const QString plain =
        QStringLiteral("<head><title>Doc</title><meta name=\"description\" content=\"Named\">"
                       "<meta property=\"og:description\" content=\"Graph\"></head><p>%1</p>")
            .arg(body);
    const ReferenceSource titled = read(QStringLiteral("x.html"), plain.toUtf8());
    EXPECT_EQ(titled.title, QStringLiteral("Doc"));
    EXPECT_EQ(titled.description, QStringLiteral("Named"));
    // Only the last extension is removed, so the earlier dot stays in the title.
    EXPECT_EQ(read(QStringLiteral("dynasty.v2.htm"), QStringLiteral("<p>%1</p>").arg(body).toUtf8()).title,
              QStringLiteral("dynasty.v2"));
}

TEST_F(LocalReferenceFileTest, LongTextIsCutAndItsFullLengthKept)
{
    const ReferenceSource source = read(QStringLiteral("long.txt"), QByteArray(30000, 'a'));
    EXPECT_EQ(source.content.size(), 12000);
    // The length is that of the text before the cut, which lets a caller tell that 18000
    // characters are gone.
    EXPECT_EQ(source.contentLength, 30000);
    EXPECT_EQ(source.title, QStringLiteral("long"));

    // A character outside the basic plane is not cut in two.
    const QString wide =
        QString(11999, QLatin1Char('a')) + QString::fromUcs4(U"\U00020000") + QStringLiteral("b");
    // The wide character takes two UTF-16 units, at places 12000 and 12001. A cut at 12000 would
    // keep half of it, so the text ends one unit earlier.
    EXPECT_EQ(read(QStringLiteral("wide.md"), wide.toUtf8()).content.size(), 11999);
}

TEST_F(LocalReferenceFileTest, PlainTextKeepsMarkdownAndTurnsWindowsLineBreaks)
{
    const ReferenceSource source =
        read(QStringLiteral("notes.md"), "\r\n# Sects\r\n\r\n- **Azure**  cloud\r\n\r\n");
    // Outer empty lines go, but the two spaces before cloud stay: plain text is not collapsed as a
    // page's text is.
    EXPECT_EQ(source.content, QStringLiteral("# Sects\n\n- **Azure**  cloud"));
    EXPECT_EQ(source.contentLength, source.content.size());
    EXPECT_EQ(source.sourceName, QStringLiteral("notes.md"));
}

TEST_F(LocalReferenceFileTest, ChinesePagesSavedInGbkOrBig5AreRead)
{
    const QString text = QStringLiteral("青雲宗弟子不得於山門之內私鬥，違者廢去修為，逐出師門，永不錄用。");
    const QString simplified =
        QStringLiteral("青云宗弟子不得于山门之内私斗，违者废去修为，逐出师门，永不录用。");
    const QString page = QStringLiteral("<html><head><meta charset=\"gbk\"><title>门规</title></head>"
                                        "<body><p>%1</p></body></html>");
    const ReferenceSource gbk =
        read(QStringLiteral("gbk.html"), QStringEncoder("GBK").encode(page.arg(simplified)));
    // The sentence has 32 characters, too few for a main text but over 20, so it comes in as a
    // paragraph.
    EXPECT_EQ(gbk.content, simplified);
    EXPECT_EQ(gbk.title, QStringLiteral("门规"));
    // A text file has no charset declaration, so here the encoding has to be found from the bytes
    // alone.
    EXPECT_EQ(read(QStringLiteral("big5.txt"), QStringEncoder("Big5").encode(text)).content, text);
}

struct FailureCase
{
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    const char *file;
    QByteArray bytes;
    const char *code;
};

// Joins the file helpers and the language set-up with a parameter, so each case runs in a fresh
// folder.
class LocalReferenceFailureTest : public LocalReferenceFileTest,
                                  public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(LocalReferenceFailureTest, FailsWithItsCode)
{
    EXPECT_EQ(error(QString::fromLatin1(GetParam().file), GetParam().bytes),
              QString::fromLatin1(GetParam().code));
}

// The first three can be read but leave nothing: only white space, only a menu, or a paragraph of
// 10 characters. The byte 0xff never occurs in UTF-8, so bytes.txt is not taken as text, and the
// last case has an extension that is not accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalReferenceFailureTest,
    ::testing::Values(FailureCase{"WhiteSpaceText", "blank.txt", " \r\n\t \n", "no_content"},
                      FailureCase{"PageWithoutText", "empty.html",
                                  "<html><body><nav>Only a menu</nav></body></html>", "no_content"},
                      FailureCase{"ShortParagraphsOnly", "short.html", "<p>Too short.</p>", "no_content"},
                      FailureCase{"NotText", "bytes.txt", "abc \xff\xff\x80 def", "invalid_file"},
                      FailureCase{"OtherExtension", "book.pdf", "%PDF-1.4", "invalid_file"}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

TEST_F(LocalReferenceFileTest, AMissingFileIsRefused)
{
    // A file that is not there shares its code with one of the wrong kind.
    EXPECT_EQ(readLocalReferenceFile(m_dir.filePath(QStringLiteral("gone.txt"))).error,
              QStringLiteral("invalid_file"));
}

} // namespace
} // namespace tessaly::test
