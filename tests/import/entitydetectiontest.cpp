/*
 * Checks the detection of characters, places, abilities, items and factions in a text, by local
 * rules and from an AI's reply. The local tests take role titles, recurring ideograph strings and
 * English names in turn, compare the string counts with a plain recount, and watch the progress
 * and stop callbacks over a long text. The others cover the cleaning of a list, the reading of
 * replies with loose or broken JSON, and the record form. Random text comes from a fixed seed, so
 * each run sees the same input.
 */
#include "import/entitydetection.h"

#include <QHash>

#include <gtest/gtest.h>

#include <algorithm>

namespace tessaly {
namespace {

// Keeps the list's order, so comparing the result checks the ranking as well as the names.
QStringList names(const QList<DetectedEntity> &entities)
{
    QStringList out;
    for (const DetectedEntity &entity : entities)
        out.append(entity.name);
    return out;
}

TEST(EntityDetectionTest, RoleTitlesCountFromTheSecondOccurrence)
{
    const DetectionResult once = detectEntitiesLocally(QStringLiteral("師父來了。"));
    EXPECT_FALSE(names(once.of(EntityCategory::Character)).contains(QStringLiteral("師父")));

    const DetectionResult twice = detectEntitiesLocally(QStringLiteral("師父來了，師父走了。"));
    const QList<DetectedEntity> &characters = twice.of(EntityCategory::Character);
    ASSERT_FALSE(characters.isEmpty());
    EXPECT_EQ(
        characters.first(),
        (DetectedEntity{EntityCategory::Character, QStringLiteral("師父"), 2, QStringLiteral("稱謂角色"),
                        QStringLiteral("由本地規則偵測到的常見稱謂角色。"), std::nullopt}));
}

// Each title is counted on its own and without overlaps: 媽媽媽 holds one 媽媽, 大師兄 one 師兄.
TEST(EntityDetectionTest, RoleTitlesCountWithoutOverlapsEachOnItsOwn)
{
    const QList<DetectedEntity> characters =
        detectEntitiesLocally(QStringLiteral("媽媽媽，媽媽媽媽。大師兄和大師兄"))
            .of(EntityCategory::Character);
    QHash<QString, qint64> counts;
    for (const DetectedEntity &entity : characters)
        counts.insert(entity.name, entity.count);
    // One from the run of three and two from the run of four.
    EXPECT_EQ(counts.value(QStringLiteral("媽媽")), 3);
    EXPECT_EQ(counts.value(QStringLiteral("大師兄")), 2);
    EXPECT_EQ(counts.value(QStringLiteral("師兄")), 2);
}

TEST(EntityDetectionTest, RecurringStringsAreClassifiedByTheirCharacters)
{
    struct Case
    {
        QString name;
        EntityCategory category;
    };
    // 青雲門 and 青雲山 differ only in their last character, which decides between faction and place.
    // 天罡劍法 is an ability although it holds the 劍 that marks 玄鐵劍 as an item.
    const QList<Case> cases{{QStringLiteral("青雲門"), EntityCategory::Faction},
                            {QStringLiteral("青雲山"), EntityCategory::Location},
                            {QStringLiteral("天罡劍法"), EntityCategory::Ability},
                            {QStringLiteral("玄鐵劍"), EntityCategory::Item},
                            {QStringLiteral("林驚羽"), EntityCategory::Location}, // 林 is a place character
                            {QStringLiteral("張小凡"), EntityCategory::Character}};
    for (const Case &c : cases) {
        // Separated by punctuation so that no longer string recurs across the joins.
        const QString text = c.name + QStringLiteral("。") + c.name + QStringLiteral("！ ") + c.name;
        const DetectionResult result = detectEntitiesLocally(text);
        EXPECT_TRUE(names(result.of(c.category)).contains(c.name)) << qPrintable(c.name);
    }
    // Twice is not enough for an ideograph string, and stop words never count.
    EXPECT_TRUE(
        detectEntitiesLocally(QStringLiteral("青雲門。青雲門")).of(EntityCategory::Faction).isEmpty());
    // Three occurrences were enough for the names above, so here it is not the count that keeps 我們
    // out.
    const DetectionResult stops = detectEntitiesLocally(QStringLiteral("我們，我們，我們"));
    EXPECT_FALSE(names(stops.of(EntityCategory::Character)).contains(QStringLiteral("我們")));
}

// Ideographs of a few names in random order, broken by commas.
QString prose(int length)
{
    const QString alphabet = QStringLiteral("張小凡碧瑤陸雪琪");
    QString text;
    quint32 seed = 11;
    for (int i = 0; i < length; ++i) {
        // Unsigned arithmetic wraps at 32 bits, and the upper half is used because the low bits of
        // such a generator repeat quickly. From 11 the first seed is 3548745448, whose upper half
        // 54149 leaves 5 by 9, so no comma, and 5 by 8, which picks 陸. The 8 must stay the length
        // of the alphabet.
        seed = seed * 1103515245u + 12345u;
        text += (seed >> 16) % 9 == 0 ? QStringLiteral("，") : QString(alphabet.at((seed >> 16) % 8));
    }
    return text;
}

// Every offered string has the count a plain count of all strings gives, and the most frequent
// one leads: the counts are the same whether the text's pairs fit the counting table or, with
// more distinct ideographs than it holds, are counted in a hash.
void expectFullCounts(const QString &text)
{
    // The reference count takes each start position, so overlapping occurrences count too: 張張張
    // adds two to 張張.
    QHash<QString, qint64> plain;
    for (qsizetype at = 0; at < text.size(); ++at) {
        for (qsizetype length = 2; length <= 5 && at + length <= text.size(); ++length) {
            const QString piece = text.mid(at, length);
            // Longer pieces from the same start would hold the comma as well. In 張小， only 張小 is
            // counted.
            if (piece.contains(QStringLiteral("，")))
                break;
            ++plain[piece];
        }
    }
    const DetectionResult result = detectEntitiesLocally(text);
    qint64 offered = 0;
    qint64 most = 0;
    for (const QList<DetectedEntity> &list : result.lists) {
        for (const DetectedEntity &entity : list) {
            // A string the plain count never met has the value 0 there, so an invented name fails
            // too.
            EXPECT_EQ(entity.count, plain.value(entity.name)) << qPrintable(entity.name);
            most = std::max(most, entity.count);
            ++offered;
        }
    }
    // Keeps the comparison above from passing on empty or nearly empty lists.
    EXPECT_GE(offered, 24);
    qint64 plainMost = 0;
    for (auto entry = plain.cbegin(); entry != plain.cend(); ++entry)
        plainMost = std::max(plainMost, entry.value());
    // A longer string never recurs more often than the pairs inside it, so the highest plain count
    // is always reached by a pair.
    EXPECT_EQ(most, plainMost);
}

TEST(EntityDetectionTest, RecurringStringsKeepTheirFullCounts)
{
    // Past 255 for the most frequent pairs, so the table's overflow is counted too.
    const QString text = prose(30000);
    // Eight ideographs make 64 pairs, and about 8/9 of the positions are no comma, so a pair comes
    // up some 30000 × 64/81 / 64 ≈ 370 times.
    expectFullCounts(text);
    QString wide;
    // The comma after each of the 9000 ideographs keeps them from forming pairs. They add distinct
    // characters and leave the counts of the prose as they were.
    for (char16_t c = 0x4E00; c < 0x4E00 + 9000; ++c)
        wide += QChar(c) + QStringLiteral("，");
    expectFullCounts(wide + text);
}

// Long enough to be reported on several times in every stage.
QString longProse()
{
    // Two of each, the number that titles and English names need to be offered.
    return prose(200000) + QStringLiteral("師父 Alice Stone 師父 Alice Stone");
}

TEST(EntityDetectionTest, ReportsRisingProgressUpToTheWholeWithTheSameResult)
{
    const QString text = longProse();
    std::vector<int> reported;
    const std::optional<DetectionResult> result =
        detectEntitiesLocally(text, {[&](int perMille) { reported.push_back(perMille); }, {}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->toRecord(), detectEntitiesLocally(text).toRecord());
    EXPECT_GT(reported.size(), 12u);
    // Equal neighbours are allowed. With the first value at least 0 and the last 1000, this also
    // holds every report within the range.
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_GE(reported.front(), 0);
    EXPECT_EQ(reported.back(), 1000);
}

// Told to stop, wherever it is, the detection gives nothing and asks no more.
TEST(EntityDetectionTest, StopsAtOnceWhenTold)
{
    const QString text = longProse();
    int questions = 0;
    // The answer is never yes, so this run goes to its end and only counts how often it is asked.
    ASSERT_TRUE(detectEntitiesLocally(text, {{}, [&] { return ++questions < 0; }}));
    ASSERT_GT(questions, 8);
    // First, second, middle, last but one and last question; more than 8 questions keep the five
    // apart. The last ones are reached only because the same text leads to the same number of
    // questions.
    for (const int stopAt : {1, 2, questions / 2, questions - 1, questions}) {
        int asked = 0;
        bool reportedAfter = false;
        // The count of questions never falls, so once the stop is given any further report sets
        // the flag for good.
        const std::optional<DetectionResult> result = detectEntitiesLocally(
            text, {[&](int) { reportedAfter = asked >= stopAt; }, [&] { return ++asked >= stopAt; }});
        EXPECT_FALSE(result) << stopAt;
        EXPECT_EQ(asked, stopAt);
        EXPECT_FALSE(reportedAfter) << stopAt;
    }
}

TEST(EntityDetectionTest, EnglishNamesTwiceAndAtMost24PerCategory)
{
    const DetectionResult english =
        detectEntitiesLocally(QStringLiteral("Alice met Bob Stone. Bob Stone left; Alice stayed. Carl"));
    // Both names occur twice, so the tie is settled by name; Carl occurs once and is left out.
    EXPECT_EQ(names(english.of(EntityCategory::Character)),
              (QStringList{QStringLiteral("Alice"), QStringLiteral("Bob Stone")}));
    EXPECT_EQ(english.of(EntityCategory::Character).first().context, QStringLiteral("proper noun"));

    QString many;
    for (int i = 0; i < 30; ++i) {
        // The second letter changes after 26 names, which keeps all 30 distinct: Nameaa, then
        // Nameab for i = 26.
        const QString name = QStringLiteral("Name") + QChar('a' + i % 26) + QChar('a' + i / 26);
        many += name + QStringLiteral(", ") + name + QStringLiteral(". ");
    }
    EXPECT_EQ(detectEntitiesLocally(many).of(EntityCategory::Character).size(), 24);
}

TEST(EntityDetectionTest, CleaningMergesDropsAndOrders)
{
    const auto entity = [](const QString &name, qint64 count, const QString &context = {}) {
        return DetectedEntity{EntityCategory::Character,
                              name,
                              count,
                              context.isEmpty() ? std::nullopt : std::optional(context),
                              std::nullopt,
                              std::nullopt};
    };
    // Brackets are stripped before names are compared, so the first two entries are one name. Stop
    // words, a name of nothing but brackets, one of thirteen ideographs and one of four words are
    // dropped despite their count of 9.
    const QList<DetectedEntity> cleaned = cleanEntities({
        entity(QStringLiteral("「張三」"), 2, QStringLiteral("first")),
        entity(QStringLiteral("張三"), 2, QStringLiteral("second")),
        entity(QStringLiteral("李四"), 5),
        entity(QStringLiteral("阿\n大"), 3),
        entity(QStringLiteral("我們"), 9),
        entity(QStringLiteral("（）"), 9),
        entity(QString(13, QChar(0x5b57)), 9),
        entity(QStringLiteral("a b c d"), 9),
        entity(QStringLiteral("a b c"), 1),
        entity(QStringLiteral("王五"), 1),
        entity(QStringLiteral("王五"), 4),
    });
    // Merging keeps the larger count and does not add: 張三 stays at 2, behind 阿 大 with 3, and 王五
    // has 4 from 1 and 4.
    EXPECT_EQ(names(cleaned),
              (QStringList{QStringLiteral("李四"), QStringLiteral("王五"), QStringLiteral("阿 大"),
                           QStringLiteral("張三"), QStringLiteral("a b c")}));
    EXPECT_EQ(cleaned.at(3).context, QStringLiteral("first"));
    EXPECT_EQ(cleaned.at(1).count, 4);
}

TEST(EntityDetectionTest, RepliesAreReadUnderPluralOrSingularKeys)
{
    const std::optional<DetectionResult> plural = parseDetectionReply(QStringLiteral(
        "Here you go:\n```json\n{\"characters\":[{\"name\":\" 張三 "
        "\",\"count\":3},{\"name\":\"李四\",\"mentions\":"
        "\"x\"}], \"items\":[{\"name\":\"玄鐵劍\",\"mentions\":2,\"owner\":\"張三\",\"description\":\"劍\"}],"
        "\"locations\":{\"name\":\"not a list\"}}\n```"));
    ASSERT_TRUE(plural);
    EXPECT_EQ(names(plural->of(EntityCategory::Character)),
              (QStringList{QStringLiteral("張三"), QStringLiteral("李四")}));
    // The text "x" holds no number, so the count is 0 and the entry stays.
    EXPECT_EQ(plural->of(EntityCategory::Character).at(1).count, 0);
    EXPECT_EQ(plural->of(EntityCategory::Item).first(),
              (DetectedEntity{EntityCategory::Item, QStringLiteral("玄鐵劍"), 2, std::nullopt,
                              QStringLiteral("劍"), QStringLiteral("張三")}));
    // An object where a list belongs gives no entries and does not spoil the rest of the reply.
    EXPECT_TRUE(plural->of(EntityCategory::Location).isEmpty());

    const std::optional<DetectionResult> singular = parseDetectionReply(QStringLiteral(
        "{\"character\":[{\"name\":\"師父\",\"count\":2},{\"name\":\"師兄\",\"count\":-1e300},"
        "{\"name\":1984,\"count\":\" 5 \"},{\"name\":\"師妹\",\"count\":\"many\",\"mentions\":\"3\"}],"
        "\"ability\":[1,null]}"));
    ASSERT_TRUE(singular);
    // Ordered by count; a count written as text is read as the number it holds, a name written
    // as a number as its text.
    EXPECT_EQ(names(singular->of(EntityCategory::Character)),
              (QStringList{QStringLiteral("1984"), QStringLiteral("師妹"), QStringLiteral("師父"),
                           QStringLiteral("師兄")}));
    QList<qint64> counts;
    for (const DetectedEntity &entity : singular->of(EntityCategory::Character))
        counts.append(entity.count);
    // 師妹 gets 3 from mentions because its count is no number, and the huge negative count of 師兄
    // ends as 0.
    EXPECT_EQ(counts, (QList<qint64>{5, 3, 2, 0}));
    EXPECT_TRUE(singular->of(EntityCategory::Ability).isEmpty());

    // No braces, braces in the wrong order, JSON that breaks off, a value that is no object, and
    // an empty reply each give no result, which differs from a result with empty lists.
    for (const QString &reply :
         {QStringLiteral("no json here"), QStringLiteral("} backwards {"),
          QStringLiteral("{\"characters\": [ broken"), QStringLiteral("42"), QString()})
        EXPECT_FALSE(parseDetectionReply(reply)) << qPrintable(reply);
}

TEST(EntityDetectionTest, ResultRecordListsEveryCategory)
{
    const Record record = detectEntitiesLocally(QStringLiteral("師父，師父")).toRecord();
    // The 14 characters are the opening brace, the quoted key and its colon. Keys sorted by name
    // would put abilities first.
    EXPECT_EQ(record.dump().substr(0, 14), "{\"characters\":");
    for (const char *key : {"characters", "locations", "abilities", "items", "factions"})
        EXPECT_TRUE(record.at(key).is_array()) << key;
    EXPECT_EQ(record.at("characters").at(0).at("count"), 2);
    // An unset owner is left out of the record and not written as null.
    EXPECT_FALSE(record.at("characters").at(0).contains("owner"));
}

} // namespace
} // namespace tessaly
