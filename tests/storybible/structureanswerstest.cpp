/*
 * Checks how a free-text answer is turned into contradiction records. parse() has to find the JSON
 * within prose or code fences and falls back to an empty object, normaliseSeverity() reduces
 * whatever the severity field holds to one of three words, and contradictions() yields full
 * records for one book. Unusable input gives an empty or default result at each step, not an
 * error.
 */
#include "storybible/structureanswers.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(StructureAnswers, AnAnswerInProseAndFencesIsReadBetweenItsBraces)
{
    const QString fenced =
        QStringLiteral("以下是結果：\n```json\n{\"problems\": [{\"description\": \"a\"}]}\n```\n"
                       "如有疑問請告知 {見附註}");
    // The last "}" is the note's: the text between is not JSON, so nothing is read.
    EXPECT_EQ(StructureAnswers::parse(fenced), Record::object());
    const QString wrapped = QStringLiteral("以下是結果：\n```json\n{\"problems\": []}\n```");
    EXPECT_EQ(StructureAnswers::parse(wrapped), Record({{"problems", Record::array()}}));
    // Valid JSON is returned in its own shape, here an array, so a caller can't assume that it
    // gets an object.
    EXPECT_EQ(StructureAnswers::parse(QStringLiteral("[1, 2]")), Record({1, 2}));
    EXPECT_EQ(StructureAnswers::parse(QStringLiteral("沒有發現問題")), Record::object());
    // Both braces are present but the closing one comes first, so there is no span between them to
    // read.
    EXPECT_EQ(StructureAnswers::parse(QStringLiteral("} {")), Record::object());
}

struct SeverityCase
{
    const char *intent;
    // A Record and not a string, because the field can hold any JSON value; the table also passes
    // the number 3 and null.
    Record given;
    const char *stored;
};

class SeverityNormalisation : public ::testing::TestWithParam<SeverityCase>
{
};

// Words are matched inside longer text, and the severe reading wins: "嚴重但輕" also contains the sign
// for minor, yet gives severe. Anything unmatched, "Severe" with a capital included, becomes
// review.
TEST_P(SeverityNormalisation, KeepsTheThreeValuesAndReadsChineseWords)
{
    EXPECT_EQ(StructureAnswers::normaliseSeverity(GetParam().given), QString::fromLatin1(GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeverityNormalisation,
    ::testing::Values(
        SeverityCase{"Severe", "severe", "severe"}, SeverityCase{"Minor", "minor", "minor"},
        SeverityCase{"Review", "review", "review"}, SeverityCase{"TraditionalSevere", "非常嚴重", "severe"},
        SeverityCase{"SimplifiedSevere", "严重", "severe"}, SeverityCase{"TraditionalMinor", "輕微", "minor"},
        SeverityCase{"SimplifiedMinor", "轻微", "minor"},
        SeverityCase{"SevereBeforeMinor", "嚴重但輕", "severe"},
        SeverityCase{"EnglishHigh", "high", "review"}, SeverityCase{"CaseMatters", "Severe", "review"},
        SeverityCase{"Number", 3, "review"}, SeverityCase{"Missing", nullptr, "review"}),
    [](const ::testing::TestParamInfo<SeverityCase> &info) { return std::string(info.param.intent); });

TEST(StructureAnswers, EachProblemBecomesANewUnresolvedContradictionInOrder)
{
    const QString answer = QStringLiteral("```json\n{\"problems\": [{\"description\": \"第三章受傷\", "
                                          "\"severity\": \"輕微\", \"suggestion\": \"補一段\"},"
                                          " {\"severity\": \"high\"}, \"不是物件\"]}\n```");
    const std::vector<Record> found = StructureAnswers::contradictions(QStringLiteral("b1"), answer);
    // Stops the test here on a wrong count, since the lines below index the vector.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]["description"], "第三章受傷");
    EXPECT_EQ(found[0]["suggestion"], "補一段");
    EXPECT_EQ(found[0]["severity"], "minor");
    EXPECT_EQ(found[1]["description"], "");
    EXPECT_EQ(found[1]["severity"], "review");
    // The third entry is a plain string, not an object. It still yields a record, with the default
    // severity, so the count matches the array's length.
    EXPECT_EQ(found[2]["severity"], "review");
    for (const Record &contradiction : found) {
        EXPECT_EQ(contradiction["bookId"], "b1");
        EXPECT_EQ(contradiction["status"], "unresolved");
        EXPECT_EQ(contradiction["chapterIds"], Record::array());
        EXPECT_EQ(contradiction["characterIds"], Record::array());
        // Checks only the length of the stamp, so the expectation holds whatever the time of the
        // run.
        EXPECT_EQ(contradiction["updatedAt"].get<std::string>().size(), 24u);
    }
    EXPECT_NE(found[0]["id"], found[1]["id"]);
}

TEST(StructureAnswers, AnswersWithoutAProblemsArrayGiveNone)
{
    // The last answer has its braces inside an array. Read as the array or as the inner object, it
    // offers no "problems" list.
    for (const char *answer : {R"({"problems": "none"})", R"({"issues": []})", "無法判斷", R"([{"a": 1}])"})
        EXPECT_TRUE(StructureAnswers::contradictions(QStringLiteral("b1"), QString::fromUtf8(answer)).empty())
            << answer;
}

} // namespace
} // namespace tessaly
