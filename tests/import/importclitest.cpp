/*
 * Runs the read, detect and import commands of the command line and checks their exit code,
 * standard output and standard error. Inputs are fixtures, text passed straight to runCli, or
 * files finished before the command opens them. The import tests share the database with the
 * command: they put book and character records into m_db, pass its path with --db, and after a run
 * with --apply read the chapters and notes back.
 */
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>

namespace tessaly {
namespace {

using test::runCli;

QString fixture(const QString &name)
{
    return test::fixturePath(QStringLiteral("import/") + name);
}

class ImportCliTest : public test::WorkspaceTest
{
};

TEST_F(ImportCliTest, ReadPrintsTheImportedTextOrRefusesTheType)
{
    const test::CliRun pdf = runCli({QStringLiteral("read"), fixture(QStringLiteral("two-pages.pdf"))});
    EXPECT_EQ(pdf.exitCode, 0);
    EXPECT_EQ(pdf.out, QByteArray("Hello World\n\nSecond"));

    const test::CliRun docx = runCli({QStringLiteral("read"), fixture(QStringLiteral("chapter.docx"))});
    EXPECT_EQ(docx.exitCode, 0);
    EXPECT_TRUE(docx.out.startsWith("第一章 初入青雲門\n\n"));

    const QString rtf = pathInTemp(QStringLiteral("story.rtf"));
    QFile file(rtf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1}");
    file.close();
    const test::CliRun refused = runCli({QStringLiteral("read"), rtf});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.out.isEmpty());
    // The message holds the bare file name: with a full path, folders would stand between the
    // colon and story.rtf and the search would miss.
    EXPECT_TRUE(refused.err.contains("Unsupported file type: story.rtf"));
    EXPECT_NE(runCli({QStringLiteral("read"), fixture(QStringLiteral("damaged.pdf"))}).exitCode, 0);
    EXPECT_NE(runCli({QStringLiteral("read"), fixture(QStringLiteral("lost-page.pdf"))}).exitCode, 0);
}

// A text that is not plain UTF-8 is read, and standard error says how.
TEST_F(ImportCliTest, ReadSaysHowATextWasRead)
{
    const QString big5 = pathInTemp(QStringLiteral("big5.txt"));
    const QString damaged = pathInTemp(QStringLiteral("damaged.txt"));
    // encode returns a helper object, so the type is spelled out to turn it into a QByteArray
    // here; both pairs in the loop below then have the same type, which the braced list needs.
    const QByteArray big5Bytes = QStringEncoder("Big5").encode(QStringLiteral("師父說：「走吧。」"));
    for (const auto &[path, bytes] :
         {std::pair{big5, big5Bytes}, std::pair{damaged, QByteArray("第一行\n第二\xE8行\n")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const test::CliRun legacy = runCli({QStringLiteral("read"), big5});
    EXPECT_EQ(legacy.exitCode, 0);
    EXPECT_EQ(legacy.out, QStringLiteral("師父說：「走吧。」").toUtf8());
    EXPECT_TRUE(legacy.err.contains("big5.txt was read as Big5 text.")) << legacy.err.toStdString();
    const test::CliRun repaired = runCli({QStringLiteral("read"), damaged});
    EXPECT_EQ(repaired.exitCode, 0);
    EXPECT_TRUE(repaired.err.contains("replaced with \xEF\xBF\xBD on these lines: 2."))
        << repaired.err.toStdString();
}

TEST_F(ImportCliTest, DetectPrintsTheRuleBasedResult)
{
    const test::CliRun run = runCli({QStringLiteral("detect")}, "師父說，師父笑。青雲門、青雲門、青雲門。");
    ASSERT_EQ(run.exitCode, 0);
    const QJsonObject result = QJsonDocument::fromJson(run.out).object();
    // QJsonObject returns its keys sorted, so this holds for any order in the output; a missing or
    // additional group fails it.
    EXPECT_EQ(result.keys(), (QStringList{QStringLiteral("abilities"), QStringLiteral("characters"),
                                          QStringLiteral("factions"), QStringLiteral("items"),
                                          QStringLiteral("locations")}));
    // Counts first: 青雲 (3) before 師父 (2).
    const QJsonArray characters = result.value(QStringLiteral("characters")).toArray();
    ASSERT_EQ(characters.size(), 2);
    EXPECT_EQ(characters.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("青雲"));
    const QJsonObject master = characters.at(1).toObject();
    EXPECT_EQ(master.value(QStringLiteral("name")).toString(), QStringLiteral("師父"));
    EXPECT_EQ(master.value(QStringLiteral("count")).toInt(), 2);
    EXPECT_EQ(master.value(QStringLiteral("context")).toString(), QStringLiteral("稱謂角色"));
    QStringList factions;
    for (const QJsonValue &faction : result.value(QStringLiteral("factions")).toArray())
        factions.append(faction.toObject().value(QStringLiteral("name")).toString());
    // One written name yields two overlapping entries, the full name and its last two characters,
    // and the comparison fixes their order as well.
    EXPECT_EQ(factions, (QStringList{QStringLiteral("雲門"), QStringLiteral("青雲門")}));
}

TEST_F(ImportCliTest, ImportPrintsSuggestionsLinkedToTheBook)
{
    // The character is linked because its bookId is that of the book and its name occurs in the
    // chapter's text.
    ASSERT_TRUE(m_db.put(QStringLiteral("books"), Record::parse(R"({"id":"b1","title":"書"})")));
    ASSERT_TRUE(
        m_db.put(QStringLiteral("characters"), Record::parse(R"({"id":"c1","bookId":"b1","name":"師父"})")));
    const QString docx = fixture(QStringLiteral("chapter.docx"));
    const test::CliRun run = runCli({QStringLiteral("import"), docx, QStringLiteral("--book"),
                                     QStringLiteral("b1"), QStringLiteral("--db"), m_db.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QJsonArray suggestions = QJsonDocument::fromJson(run.out).array();
    ASSERT_EQ(suggestions.size(), 1);
    EXPECT_EQ(suggestions.first().toObject().value(QStringLiteral("target")).toString(),
              QStringLiteral("chapter"));
    EXPECT_EQ(suggestions.first().toObject().value(QStringLiteral("sourceName")).toString(),
              QStringLiteral("chapter.docx"));
    EXPECT_EQ(suggestions.first().toObject().value(QStringLiteral("linkedCharacterIds")).toArray(),
              QJsonArray{QStringLiteral("c1")});

    // A book is optional when suggestions are just printed, but an id that the database does not
    // hold is an error. One damaged file fails the run even with a good one beside it.
    EXPECT_EQ(runCli({QStringLiteral("import"), docx}).exitCode, 0);
    EXPECT_NE(runCli({QStringLiteral("import"), docx, QStringLiteral("--book"), QStringLiteral("nope"),
                      QStringLiteral("--db"), m_db.path()})
                  .exitCode,
              0);
    EXPECT_NE(runCli({QStringLiteral("import"), docx, fixture(QStringLiteral("damaged.pdf"))}).exitCode, 0);
}

// A whole manuscript goes into the book in one run; a second run finds every chapter again.
TEST_F(ImportCliTest, ImportApplyWritesTheSuggestionsAndAnswersDuplicates)
{
    ASSERT_TRUE(m_db.put(QStringLiteral("books"), Record::parse(R"({"id":"b1","title":"書"})")));
    const QString novel = pathInTemp(QStringLiteral("novel.txt"));
    QFile file(novel);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("第一章 出山\n下山。\n第二章 入城\n入城。\n第三章 論劍\n論劍。\n");
    file.close();
    const QStringList base{
        QStringLiteral("import"), novel,       QStringLiteral("--book"), QStringLiteral("b1"),
        QStringLiteral("--db"),   m_db.path(), QStringLiteral("--apply")};
    // Takes the action of each entry in output order. Output that is no JSON array parses to an
    // empty list, which then differs from the three actions expected.
    const auto actions = [](const test::CliRun &run) {
        QStringList list;
        for (const QJsonValue &line : QJsonDocument::fromJson(run.out).array())
            list.append(line.toObject().value(QStringLiteral("action")).toString());
        return list;
    };
    const test::CliRun created = runCli(base);
    ASSERT_EQ(created.exitCode, 0) << created.err.constData();
    EXPECT_EQ(actions(created), QStringList(3, QStringLiteral("created")));
    const std::vector<Record> chapters = m_db.chaptersOfBook(QStringLiteral("b1"));
    ASSERT_EQ(chapters.size(), 3u);
    EXPECT_EQ(textField(chapters[1], "title"), QStringLiteral("第二章 入城"));
    EXPECT_EQ(textField(chapters[1]["sourceMeta"], "fileName"), QStringLiteral("novel.txt"));

    // The chapters now exist in the book, and without an option a duplicate is skipped. With
    // --on-duplicate update the same three are written again, and the count below shows that none
    // was added.
    EXPECT_EQ(actions(runCli(base)), QStringList(3, QStringLiteral("skipped")));
    EXPECT_EQ(actions(runCli(base + QStringList{QStringLiteral("--on-duplicate"), QStringLiteral("update")})),
              QStringList(3, QStringLiteral("updated")));
    EXPECT_EQ(m_db.chaptersOfBook(QStringLiteral("b1")).size(), 3u);
    // Saved as notes, the same text is created anew: the chapters already in the book do not count
    // as duplicates of notes.
    EXPECT_EQ(actions(runCli(base + QStringList{QStringLiteral("--as"), QStringLiteral("note")})),
              QStringList(3, QStringLiteral("created")));
    EXPECT_EQ(m_db.where(QStringLiteral("notes"), QStringLiteral("bookId"), "b1").size(), 3u);

    // An unknown kind for --as is refused, and so is --apply with neither book nor database given.
    EXPECT_NE(runCli(base + QStringList{QStringLiteral("--as"), QStringLiteral("poem")}).exitCode, 0);
    EXPECT_NE(runCli({QStringLiteral("import"), novel, QStringLiteral("--apply")}).exitCode, 0);
}

} // namespace
} // namespace tessaly
