/*
 * Fetches pages from a local PageServer through a real PageFetcher and checks the source or error
 * code that comes back. The fetch helper turns the callback into a plain return value by waiting
 * for it, so each test reads as one call and its result. The tests cover the text taken from a
 * page, its charset, redirects, size and time limits, and a table of addresses that must fail.
 */
#include "pageserver.h"
#include "testsupport.h"

#include "reference/pagefetcher.h"

#include <optional>

namespace tessaly::test {
namespace {

class PageFetcherTest : public ::testing::Test
{
protected:
    ReferenceRead fetch(const QString &address)
    {
        std::optional<ReferenceRead> result;
        m_fetcher.fetch(address, [&result](const ReferenceRead &read) { result = read; });
        // The answer has to come later, not during the call, so that callers can finish their own
        // set-up first.
        EXPECT_FALSE(result.has_value()) << "answered inside the call";
        EXPECT_TRUE(waitFor([&result] { return result.has_value(); }));
        // When the wait runs out, this error takes the place of an answer and the test fails on a
        // comparison instead of a missing value.
        return result.value_or(ReferenceRead::failed(QStringLiteral("no answer")));
    }

    PageServer m_server;
    PageFetcher m_fetcher;
};

TEST_F(PageFetcherTest, ReadsAPageAsDataOnly)
{
    const QString address = m_server.url("/article");
    const ReferenceRead read = fetch(address);
    ASSERT_TRUE(read.source.has_value()) << read.error.toStdString();
    EXPECT_EQ(read.source->title, QStringLiteral("Azure Cloud Sect"));
    EXPECT_EQ(read.source->description, QStringLiteral("A sect of the north."));
    EXPECT_TRUE(read.source->content.startsWith(QStringLiteral("The Azure Cloud Sect forbids duels")));
    EXPECT_FALSE(read.source->content.contains(QStringLiteral("steal")));
    EXPECT_FALSE(read.source->content.contains(QStringLiteral("Menu")));
    EXPECT_EQ(read.source->url, address);
    // The site name is the host alone, without scheme or path.
    EXPECT_EQ(read.source->siteName, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(read.source->type, QStringLiteral("webpage"));
    // The script's address and the image were not fetched.
    EXPECT_EQ(m_server.requests(), 1);
}

TEST_F(PageFetcherTest, HonoursTheDeclaredCharset)
{
    const ReferenceRead read = fetch(m_server.url("/gbk"));
    ASSERT_TRUE(read.source.has_value()) << read.error.toStdString();
    EXPECT_EQ(read.source->title, QStringLiteral("青云宗"));
    EXPECT_EQ(read.source->content, QStringLiteral("青云宗弟子不得于山门之内私斗，违者废去修为，逐出师门。"));
}

TEST_F(PageFetcherTest, FollowsFiveRedirectsButNotASixth)
{
    // Together the two addresses fix the limit: the fifth redirect is still followed, the sixth
    // ends in an error.
    const ReferenceRead five = fetch(m_server.url("/hop/5"));
    EXPECT_TRUE(five.source.has_value()) << five.error.toStdString();
    EXPECT_EQ(fetch(m_server.url("/hop/6")).error, QStringLiteral("fetch_failed"));
}

TEST_F(PageFetcherTest, KeepsFiveMegabytesOfAHugePage)
{
    const ReferenceRead read = fetch(m_server.url("/huge"));
    ASSERT_TRUE(read.source.has_value()) << read.error.toStdString();
    // Two limits apply in turn: the body stops at maxBodyBytes, then the text is cut to
    // maxReferenceContent. The length kept is that of the text before the second cut, hence more
    // than 4 MiB.
    EXPECT_EQ(read.source->content.size(), ReferenceSource::maxReferenceContent);
    EXPECT_LE(read.source->contentLength, PageFetcher::maxBodyBytes);
    EXPECT_GT(read.source->contentLength, 4 * 1024 * 1024);
}

TEST_F(PageFetcherTest, ASlowServerTimesOut)
{
    // Shortened so that the test ends quickly.
    m_fetcher.setTimeout(std::chrono::milliseconds(100));
    EXPECT_EQ(fetch(m_server.url("/slow")).error, QStringLiteral("timeout"));
}

struct FailureCase
{
    const char *name;
    const char *path; // on the server, or a whole address when it has a scheme
    const char *code;
};

class PageFetcherFailureTest : public PageFetcherTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(PageFetcherFailureTest, FailsWithItsCode)
{
    const QString path = QString::fromLatin1(GetParam().path);
    // A leading slash decides, so youtu.be/abc goes to the fetcher as typed, without a scheme.
    const QString address = path.startsWith(QLatin1Char('/')) ? m_server.url(GetParam().path) : path;
    EXPECT_EQ(fetch(address).error, QString::fromLatin1(GetParam().code));
}

// The binary body fails even when labelled as HTML, so the label alone does not decide. A file
// address is refused both when given directly and when reached by a redirect. The video host is
// matched whatever its letter case.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageFetcherFailureTest,
    ::testing::Values(FailureCase{"NotFound", "/missing", "fetch_failed"},
                      FailureCase{"Forbidden", "/forbidden", "blocked"},
                      FailureCase{"BinaryBody", "/binary", "no_content"},
                      FailureCase{"BinaryBodyLabelledHtml", "/binary-as-html", "no_content"},
                      FailureCase{"RedirectToFile", "/to-file", "fetch_failed"},
                      FailureCase{"FileAddress", "file:///etc/passwd", "fetch_failed"},
                      FailureCase{"OtherScheme", "ftp://127.0.0.1/page", "fetch_failed"},
                      FailureCase{"Video", "https://www.YouTube.com/watch?v=abc", "no_transcript"},
                      FailureCase{"ShortVideoLink", "youtu.be/abc", "no_transcript"}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

} // namespace
} // namespace tessaly::test
