/*
 * Drives a ReferenceComposer by hand through import, file reading, extraction and saving. The fake
 * reader records what it was asked and answers when a test calls answerFetch or answerSummary, so
 * the stage between a request and its answer can be checked. Results are read from the form, the
 * toast texts and the notes table.
 */
#include "fakereferencereader.h"
#include "testsupport.h"

#include "reference/referencecomposer.h"
#include "store/database.h"
#include "store/tablenames.h"

#include <QFile>

namespace tessaly::test {
namespace {

class ReferenceComposerTest : public ViewTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the steps below use its database, toasts and record builder.
        ViewTest::SetUp();
        m_book = m_build.book();
        m_composer = std::make_unique<ReferenceComposer>(m_db, m_toasts, m_reader);
        m_composer->setBook(m_book);
    }
    void TearDown() override
    {
        // The composer was built on the base's database and toasts, so it is destroyed before the
        // base takes those down.
        m_composer.reset();
        ViewTest::TearDown();
    }
    ReferenceSource page() const
    {
        ReferenceSource source;
        source.type = QStringLiteral("webpage");
        source.title = QStringLiteral("Azure Cloud Sect");
        source.content = QStringLiteral("The sect forbids duels.");
        source.sourceName = QStringLiteral("wiki.example");
        source.url = QStringLiteral("https://wiki.example/azure");
        return source;
    }
    std::vector<Record> notes() const { return m_db.all(Tables::notes); }

    QString m_book;
    // Declared before m_composer, so the reader outlives the composer that was given it even when
    // members are destroyed in reverse order.
    FakeReferenceReader m_reader;
    std::unique_ptr<ReferenceComposer> m_composer;
};

TEST_F(ReferenceComposerTest, ImportReadsThenSummarisesThenSavesThePage)
{
    // The spaces around the address must be gone by the time the reader is asked.
    m_composer->fields().address = QStringLiteral("  https://wiki.example/azure ");
    m_composer->importAddress();
    EXPECT_EQ(m_reader.fetched, QStringList{"https://wiki.example/azure"});
    EXPECT_EQ(m_composer->form().stage, ReferenceForm::Stage::Fetching);
    EXPECT_TRUE(m_composer->isReading());

    // Answering the fetch starts the summary request at once, with the page's content and the
    // interface language, and moves the stage from Fetching to Analyzing.
    m_reader.answerFetch({page(), {}});
    EXPECT_EQ(m_composer->form().stage, ReferenceForm::Stage::Analyzing);
    EXPECT_EQ(m_composer->form().title, QStringLiteral("Azure Cloud Sect"));
    ASSERT_EQ(m_reader.summaries.size(), 1u);
    EXPECT_EQ(m_reader.summaries[0].content, page().content);
    EXPECT_EQ(m_reader.summaries[0].targetLanguage, QStringLiteral("en"));

    // A tag chosen before the summary arrives is replaced by the suggestions: history goes in, and
    // faction alone remains.
    m_composer->fields().selectedTags = {QStringLiteral("history")};
    m_reader.answerSummary({QStringLiteral("A sect that forbids duels."), {QStringLiteral("faction")}, {}});
    EXPECT_EQ(m_composer->form().stage, ReferenceForm::Stage::Done);
    EXPECT_EQ(m_composer->form().selectedTags, QStringList{"faction"});
    EXPECT_EQ(m_toastTexts.last(), QStringLiteral("Done! Review and save."));

    m_composer->save();
    ASSERT_EQ(notes().size(), 1u);
    const Record saved = notes().front();
    EXPECT_EQ(textField(saved, "content"), QStringLiteral("A sect that forbids duels."));
    EXPECT_EQ(textField(saved, "sourceUrl"), QStringLiteral("https://wiki.example/azure"));
    // The fixed reference tag comes first, then the selected tags, then the source name as a tag
    // of its own.
    EXPECT_EQ(textListField(saved, "tags"), (QStringList{"ai-reference", "faction", "wiki.example"}));
    EXPECT_EQ(textField(saved, "bookId"), m_book);
    EXPECT_EQ(m_toastTexts.last(), QStringLiteral("Saved"));
    // Saving empties the form but keeps the saved note on offer for the ideas list, so
    // addToIdeas() still has something to copy afterwards.
    EXPECT_FALSE(m_composer->form().source.has_value());
    EXPECT_TRUE(m_composer->offeredToIdeas().has_value());

    m_composer->addToIdeas();
    // The copy is a second note beside the reference, and taking the offer ends it.
    ASSERT_EQ(notes().size(), 2u);
    EXPECT_EQ(m_toastTexts.last(), QStringLiteral("Added to Ideas & Notes"));
    EXPECT_FALSE(m_composer->offeredToIdeas().has_value());
}

TEST_F(ReferenceComposerTest, FailuresStopTheStageWithTheirCode)
{
    m_composer->fields().address = QStringLiteral("https://blocked.example");
    m_composer->importAddress();
    m_reader.answerFetch(ReferenceRead::failed(QStringLiteral("blocked")));
    EXPECT_EQ(m_composer->form().stage, ReferenceForm::Stage::Idle);
    EXPECT_EQ(m_composer->form().stageError, QStringLiteral("blocked"));
    // A failed fetch must not go on to the summary, since there is no content to send.
    EXPECT_TRUE(m_reader.summaries.empty());

    // A new try clears the message; a failed summary ends the same way.
    m_composer->importAddress();
    EXPECT_TRUE(m_composer->form().stageError.isEmpty());
    m_reader.answerFetch({page(), {}});
    m_reader.answerSummary(SummaryResult::failed(QStringLiteral("ai_failed")));
    EXPECT_EQ(m_composer->form().stage, ReferenceForm::Stage::Idle);
    EXPECT_EQ(m_composer->form().stageError, QStringLiteral("ai_failed"));
}

TEST_F(ReferenceComposerTest, AFileIsReadHereAndSummarised)
{
    const QString path = pathInTemp(QStringLiteral("sect rules.md"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# Sect rules\n\nNo duels.");
    file.close();
    // The typed address must vanish when a file is read, or the saved note would name a web page
    // as the source of the file's text.
    m_composer->fields().address = QStringLiteral("https://typed.example");
    m_composer->readFile(path);
    EXPECT_TRUE(m_composer->form().address.isEmpty());
    // The title is the file name without its extension, with the space kept.
    EXPECT_EQ(m_composer->form().title, QStringLiteral("sect rules"));
    ASSERT_EQ(m_reader.summaries.size(), 1u);
    EXPECT_EQ(m_reader.summaries[0].content, QStringLiteral("# Sect rules\n\nNo duels."));

    // The first summary is still unanswered, so this call is dropped before the missing path
    // matters and the request count stays at 1.
    m_composer->readFile(pathInTemp(QStringLiteral("missing.txt")));
    EXPECT_EQ(m_reader.summaries.size(), 1u) << "a read while another runs is ignored";
}

TEST_F(ReferenceComposerTest, AutoExtractAddsTagsAndWarnsOnFailure)
{
    m_composer->autoExtract();
    EXPECT_EQ(m_toastTexts.last(), QStringLiteral("Please paste content first"));
    EXPECT_TRUE(m_reader.summaries.empty());

    m_composer->fields().content = QStringLiteral(" Long pasted text ");
    m_composer->fields().selectedTags = {QStringLiteral("wiki")};
    m_composer->autoExtract();
    EXPECT_TRUE(m_composer->isExtracting());
    ASSERT_EQ(m_reader.summaries.size(), 1u);
    EXPECT_EQ(m_reader.summaries[0].title, QStringLiteral("Reference"));
    EXPECT_EQ(m_reader.summaries[0].content, QStringLiteral("Long pasted text"));
    EXPECT_EQ(m_reader.summaries[0].type, QStringLiteral("webpage"));
    m_reader.answerSummary({QStringLiteral("Short."), {QStringLiteral("magic"), QStringLiteral("wiki")}, {}});
    EXPECT_FALSE(m_composer->isExtracting());
    // Extraction adds to the selection instead of replacing it as an import does: wiki keeps its
    // place, magic is appended, and the suggested wiki is not repeated.
    EXPECT_EQ(m_composer->form().selectedTags, (QStringList{"wiki", "magic"}));
    EXPECT_EQ(m_toastTexts.last(), QStringLiteral("Extracted! Review and save."));

    m_composer->autoExtract();
    m_reader.answerSummary(SummaryResult::failed(QStringLiteral("timeout")));
    EXPECT_EQ(m_toastTexts.last(), QStringLiteral("Request timed out. Try again or paste manually."));
    // A failed extraction leaves the text of the earlier one untouched, so a timeout costs the
    // user nothing.
    EXPECT_EQ(m_composer->form().content, QStringLiteral("Short."));
}

TEST_F(ReferenceComposerTest, SavingEmptyContentDoesNothing)
{
    // A title alone is not enough to save. The call ends silently, with no note, no toast and no
    // offer.
    m_composer->fields().title = QStringLiteral("Only a title");
    m_composer->save();
    EXPECT_TRUE(notes().empty());
    EXPECT_TRUE(m_toastTexts.isEmpty());
    EXPECT_FALSE(m_composer->offeredToIdeas().has_value());
}

} // namespace
} // namespace tessaly::test
