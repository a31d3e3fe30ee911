/*
 * Checks the project export from its smallest text helpers up to the finished PDF. The first tests
 * feed literal values to the progress and rich text functions and need no database. The fixture
 * then makes one book in a test workspace; most of its tests add records, have body() read them
 * through ProjectSources and look for fragments in the resulting HTML. Records must be in the
 * database before body() is called, since it takes a fresh reading each time. The last test writes
 * a PDF to disk and reads its text back.
 */
#include "export/projectdocument.h"
#include "export/documenttext.h"
#include "export/projectfigures.h"
#include "import/pdftext.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "testsupport.h"

#include <QFile>

namespace tessaly {
namespace {

struct ProgressCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // ASCII letters, digits or underscores.
    const char *name;
    qint64 total;
    const char *target; // the stored targetWordCount as JSON
    const char *shown;
};

class TargetProgressTest : public ::testing::TestWithParam<ProgressCase>
{
};

TEST_P(TargetProgressTest, ShowsPercentOrDash)
{
    Record project = Record::object();
    // Parsing JSON lets one string field carry a number, null or a quoted string, so a target of
    // the wrong type can be tried as well as a missing one.
    project["targetWordCount"] = Record::parse(GetParam().target);
    EXPECT_EQ(targetProgressText(targetProgress(GetParam().total, projectTarget(project))),
              QString::fromUtf8(GetParam().shown));
}

// 1 of 3 is 33.3 percent and shows as 33%; 30000 of 10000 would be 300 and is held at 100%. A
// zero, null or quoted target counts as no target and gives the dash.
INSTANTIATE_TEST_SUITE_P(Targets, TargetProgressTest,
                         ::testing::Values(ProgressCase{"Quarter", 2500, "10000", "25%"},
                                           ProgressCase{"Rounded", 1, "3", "33%"},
                                           ProgressCase{"CappedAtHundred", 30000, "10000", "100%"},
                                           ProgressCase{"ZeroTarget", 2500, "0", "—"},
                                           ProgressCase{"NoTarget", 2500, "null", "—"},
                                           ProgressCase{"NotANumber", 2500, "\"10000\"", "—"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DocumentTextTest, EntitiesOfRichTextAreShownOnceEscaped)
{
    EXPECT_EQ(richTextParagraphsHtml(QStringLiteral("<p>Tom &amp; Jerry &lt;3 &quot;x&quot;</p>")),
              QStringLiteral("<p>Tom &amp; Jerry &lt;3 &quot;x&quot;</p>"));
    // A decoded bracket is text, never a tag.
    EXPECT_EQ(documentPlainText(QStringLiteral("<p>a &lt;b&gt; c</p>")), QStringLiteral("a <b> c"));
}

TEST(DocumentTextTest, LeadingPlainTextMatchesTheWholeText)
{
    QString html;
    // The running number makes the paragraphs differ, so a cut at the wrong place can't match by
    // chance. Their visible text comes to 3890 characters even without separators, so the longest
    // length below still cuts it.
    for (int i = 0; i < 400; ++i)
        html += QStringLiteral("<p><span style=\"font-weight:700\">段落%1 &amp; 文字</span></p>").arg(i);
    // 0 must give an empty text, 5 ends inside the first paragraph, and the other two end many
    // paragraphs later, where the joins between paragraphs count too.
    for (const int length : {0, 5, 240, 3000})
        EXPECT_EQ(leadingPlainText(html, length), documentPlainText(html).left(length)) << length;
}

class ProjectDocumentTest : public test::WorkspaceTest
{
protected:
    void SetUp() override
    {
        test::WorkspaceTest::SetUp();
        setNow(QStringLiteral("2026-03-05T10:00:00.000Z"));
        m_book = m_build.book(Record::parse(R"({"title":"青雲志","genre":"仙俠"})"));
    }

    // Gives an empty text when the book can't be read, so a search for a fragment fails plainly. A
    // check that something is absent would pass on it, so pair such a check with one for a text
    // that must be there.
    QString body() const
    {
        const std::optional<ProjectSources> sources = ProjectSources::read(m_db, m_book);
        return sources ? projectDocumentBody(*sources) : QString();
    }

    QString m_book;
};

TEST_F(ProjectDocumentTest, OverviewHasTheFourBoxes)
{
    // 1500 and 1000 add up to the 2500 looked for below. The angle brackets around it there pin
    // the whole text of an element, so 12500 would not match.
    m_build.chapter(m_book, Record::parse(R"({"wordCount":1500})"));
    m_build.chapter(m_book, Record::parse(R"({"wordCount":1000})"));
    m_build.put(Tables::projects,
                Record::parse(R"({"bookId":")" + m_book.toStdString() +
                              R"(","targetWordCount":10000,"description":"<p>A &amp; B</p>"})"));
    const QString html = body();
    for (const char *text : {"專案總覽", "書名", "青雲志", "題材", "仙俠", "總字數", ">2500<", "目標進度",
                             "25%", "<p>A &amp; B</p>"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(text))) << text;
    const QStringList order{QStringLiteral("專案總覽"),   QStringLiteral("簡介"),
                            QStringLiteral("故事概要"),   QStringLiteral("角色名單"),
                            QStringLiteral("世界觀摘要"), QStringLiteral("章節摘要")};
    qsizetype at = 0;
    for (const QString &heading : order) {
        const qsizetype found = html.indexOf(QStringLiteral("<h2>") + heading, at);
        // The search starts at the heading before, so one out of order is not found and gives -1.
        // The closing tag is left out of the search, which lets a heading go on after these words.
        EXPECT_GT(found, at - 1) << heading.toStdString();
        at = found;
    }
}

TEST_F(ProjectDocumentTest, BackstoryShowsItsFirst180PlainCharacters)
{
    // Two different characters make the cut visible: the first 180 are 150 of one and 30 of the
    // other. The bold run ends after 100, inside the shown part, so the text is found unbroken
    // only if the tags are dropped.
    const QString backstory = QString(150, QChar(u'甲')) + QString(150, QChar(u'乙'));
    Record fields = Record::parse(R"({"name":"林動"})");
    fields["backstory"] = toUtf8(QStringLiteral("<p><b>") + backstory.left(100) + QStringLiteral("</b>") +
                                 backstory.mid(100) + QStringLiteral("</p>"));
    m_build.character(m_book, fields);
    const QString html = body();
    const QString shown = documentPlainText(fields["backstory"].get<std::string>().c_str()).left(180);
    EXPECT_EQ(shown.size(), 180);
    EXPECT_TRUE(html.contains(shown));
    // One more character of the second kind would mean that the cut came too late.
    EXPECT_FALSE(html.contains(shown + QChar(u'乙')));
    EXPECT_TRUE(html.contains(QStringLiteral("林動")));
}

TEST_F(ProjectDocumentTest, ListsTwentyOfTwentyFiveWorldEntries)
{
    for (int i = 0; i < 25; ++i)
        m_build.put(Tables::worldEntries, RecordDefaults::worldEntry(m_book),
                    {{"name", toUtf8(QStringLiteral("地點%1").arg(i))}});
    // Counts list items in the whole body, so this holds only while no other section makes any for
    // a book with nothing but world entries.
    EXPECT_EQ(body().count(QStringLiteral("<li>")), 20);
}

TEST_F(ProjectDocumentTest, ChapterWithoutSummaryOrContentShowsADash)
{
    // Both summaries are empty. This chapter has no content either and gets the dash, while the
    // next one shows the opening of its content instead.
    m_build.chapter(m_book, Record::parse(R"({"title":"","wordCount":0,"summary":"","content":""})"));
    m_build.chapter(
        m_book,
        Record::parse(R"({"title":"下山","wordCount":3,"summary":"","content":"<p>很長的開頭</p>"})"));
    const QString html = body();
    EXPECT_TRUE(html.contains(QStringLiteral("第 1 章")));
    EXPECT_TRUE(html.contains(QStringLiteral("未命名章節")));
    // The fragment runs from the word count to the dash, which ties the dash to this chapter and
    // not to another empty section.
    EXPECT_TRUE(html.contains(QStringLiteral("0 字</span></h3><p style=\"color:#8b7f71\">—</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral("第 2 章")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>很長的開頭</p>")));
}

TEST_F(ProjectDocumentTest, UntitledBookAndUnsafeTitles)
{
    const QString untitled = m_build.book();
    const std::optional<ProjectSources> sources = ProjectSources::read(m_db, untitled);
    ASSERT_TRUE(sources.has_value());
    EXPECT_EQ(projectDocument(*sources).title, QStringLiteral("Project｜完整專案"));
    EXPECT_EQ(projectPdfFileName({}, QStringLiteral("2026-03-05")),
              QStringLiteral("project_完整專案_2026-03-05.pdf"));
    // Each of the three characters unfit for a file name turns into one hyphen, so the last hyphen
    // stands right before the underscore.
    EXPECT_EQ(projectPdfFileName(QStringLiteral("劍/心:錄?"), QStringLiteral("2026-03-05")),
              QStringLiteral("劍-心-錄-_完整專案_2026-03-05.pdf"));
    EXPECT_FALSE(ProjectSources::read(m_db, QStringLiteral("nobody")).has_value());
}

TEST_F(ProjectDocumentTest, WritesThePdfPages)
{
    m_build.chapter(m_book, Record::parse(R"({"title":"下山","wordCount":3,"summary":"離開師門"})"));
    const QString path = pathInTemp(QStringLiteral("project.pdf"));
    const ExportResult written = writeProjectPdf(m_db, m_book, path);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<QString> text = extractPdfText(file.readAll());
    ASSERT_TRUE(text.has_value());
    // The page total after the slash is left out, so the check doesn't depend on how many pages
    // the layout needs.
    EXPECT_TRUE(text->startsWith(QStringLiteral("Tessaly 1 / ")));
    EXPECT_FALSE(writeProjectPdf(m_db, QStringLiteral("nobody"), pathInTemp(QStringLiteral("x.pdf"))).ok);
    // A failed export must leave no file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(pathInTemp(QStringLiteral("x.pdf"))));
}

} // namespace
} // namespace tessaly
