#include "authrules.h"
#include "backupquery.h"
#include "requestfields.h"
#include "serverconfig.h"
#include "servercrypto.h"
#include "tokensigner.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace tessaly::cloud {
namespace {

// Forty characters are long enough to be accepted, while the twelve of "short-secret" are refused
// below.
const std::string secret(40, 's');

// Returned by value so that each test can change its own copy. A case that spoils one entry is
// then refused because of that entry and not for something else left out.
SettingMap minimalSettings()
{
    return {{"TESSALY_CLOUD_DATABASE_URL", "postgresql://localhost/cloud"},
            {"TESSALY_CLOUD_PUBLISHABLE_KEY", "pk"},
            {"TESSALY_CLOUD_TOKEN_SECRET", secret},
            {"TESSALY_CLOUD_OUTBOX", "/tmp/outbox"}};
}

TEST(ServerConfigTest, RefusesToStartWithoutWhatItNeeds)
{
    struct Case
    {
        const char *name;
        const char *value;
        // The part of the setting's name that the error must contain, so that an operator can see
        // what to correct.
        const char *mentioned;
    };
    // An empty value counts as missing. The listen address isn't among the minimal settings and is
    // added by its cases: "8080" has no host, and 99999 is above the highest port, 65535.
    for (const Case &c :
         {Case{"TESSALY_CLOUD_TOKEN_SECRET", "", "TOKEN_SECRET"},
          Case{"TESSALY_CLOUD_TOKEN_SECRET", "short-secret", "TOKEN_SECRET"},
          Case{"TESSALY_CLOUD_DATABASE_URL", "", "DATABASE_URL"}, Case{"TESSALY_CLOUD_OUTBOX", "", "OUTBOX"},
          Case{"TESSALY_CLOUD_LISTEN", "8080", "LISTEN"},
          Case{"TESSALY_CLOUD_LISTEN", "host:99999", "LISTEN"}}) {
        SettingMap settings = minimalSettings();
        settings[c.name] = c.value;
        std::string error;
        EXPECT_FALSE(makeServerConfig({}, settings, &error)) << c.name << "=" << c.value;
        EXPECT_NE(error.find(c.mentioned), std::string::npos) << error;
        // A refused secret is never echoed.
        EXPECT_EQ(error.find("short-secret"), std::string::npos);
    }
}

TEST(ServerConfigTest, FileSetsTheSameNamesAndTheEnvironmentWins)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("cloud.conf")).toStdString();
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before it is read. Comment, blank line and spaces around "=" are there to be tolerated.
    std::ofstream(path) << "# service\nTESSALY_CLOUD_LISTEN = 0.0.0.0:9000\n\n"
                        << "TESSALY_CLOUD_PUBLISHABLE_KEY=from-file\nTESSALY_CLOUD_OUTBOX=/var/outbox\n";
    std::string error;
    const auto file = readSettingFile(path, &error);
    ASSERT_TRUE(file) << error;
    SettingMap environment = minimalSettings();
    // With the outbox gone from the environment, its value can only come from the file. The
    // publishable key stays in both, so "pk" below shows which one wins.
    environment.erase("TESSALY_CLOUD_OUTBOX");
    const auto config = makeServerConfig(*file, environment, &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->listenHost, "0.0.0.0");
    EXPECT_EQ(config->listenPort, 9000);
    EXPECT_EQ(config->publishableKey, "pk");
    EXPECT_EQ(config->outbox, "/var/outbox");
    // Neither source sets a public address, so it is derived from the listen address.
    EXPECT_EQ(config->publicUrl, "http://0.0.0.0:9000");

    // Opening the file again truncates it, leaving one line without "=". The error must give that
    // line's number.
    std::ofstream(path) << "TESSALY_CLOUD_LISTEN\n";
    EXPECT_FALSE(readSettingFile(path, &error));
    EXPECT_NE(error.find(":1:"), std::string::npos);
}

TEST(TokenSignerTest, AcceptsOnlyItsOwnUnexpiredUnchangedTokens)
{
    const TokenSigner signer(secret);
    const TokenClaims claims{"user-1", "a@example.com", "session-1", 2000};
    const std::string token = signer.sign(claims);

    // The time is an argument, so the boundary can be tested exactly: with an expiry of 2000 the
    // token holds at 1999 and is refused at 2000.
    const auto verified = signer.verify(token, 1999);
    ASSERT_TRUE(verified);
    EXPECT_EQ(verified->userId, "user-1");
    EXPECT_EQ(verified->sessionId, "session-1");
    EXPECT_FALSE(signer.verify(token, 2000)) << "expired";
    EXPECT_FALSE(TokenSigner(std::string(40, 'x')).verify(token, 1000)) << "other secret";

    // Another user's id in an otherwise unchanged token.
    const auto dot = token.find('.');
    // A token has three parts divided by dots; these two positions allow one part to be swapped
    // while the others stay.
    const auto lastDot = token.rfind('.');
    const std::string forgedPayload = base64UrlEncode(
        R"({"email":"a@example.com","exp":2000,"role":"authenticated","session_id":"session-1","sub":"user-2"})");
    // Keeps the original signature, which was made over the old payload and so can't match the new
    // one.
    EXPECT_FALSE(signer.verify(token.substr(0, dot + 1) + forgedPayload + token.substr(lastDot), 1000));
    EXPECT_FALSE(signer.verify(token.substr(0, lastDot) + ".", 1000));
    EXPECT_FALSE(signer.verify("", 1000));
}

TEST(TokenSignerTest, CodeHashesAreBoundToTheAddressAndHideTheCode)
{
    const TokenSigner signer(secret);
    // The same address and code must give the same hash, since a typed code is checked by hashing
    // it again; a random salt would break that.
    const std::string hash = signer.codeHash("a@example.com", "123456");
    EXPECT_EQ(hash, signer.codeHash("a@example.com", "123456"));
    EXPECT_NE(hash, signer.codeHash("b@example.com", "123456"));
    EXPECT_NE(hash, signer.codeHash("a@example.com", "123457"));
    EXPECT_EQ(hash.find("123456"), std::string::npos);
}

TEST(ServerCryptoTest, Base64UrlRoundTripsEveryByteAndRefusesOtherAlphabets)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    // Base64 works on groups of three bytes, so 0 to 3 cover each possible remainder, including
    // empty input, and 256 covers every byte value.
    for (size_t length : {0, 1, 2, 3, 255, 256}) {
        const auto decoded = base64UrlDecode(base64UrlEncode(bytes.substr(0, length)));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, bytes.substr(0, length));
    }
    // "+" and "/" belong to standard base64; the URL alphabet has "-" and "_" instead.
    EXPECT_FALSE(base64UrlDecode("ab+/"));
    const std::string digits = randomDigits(6);
    EXPECT_EQ(digits.size(), 6u);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
}

TEST(BackupQueryTest, AcceptsTheClientsQueriesAndKeepsValuesOutOfTheStatement)
{
    const auto parsed =
        parseBackupQuery({{"select", "id,label,created_at,exportedAt:payload_json->>exportedAt"},
                          {"user_id", "eq.5f1c'; DROP TABLE x; --"},
                          {"order", "created_at.desc"}});
    ASSERT_EQ(parsed.index(), 0u) << std::get<1>(parsed);
    const BackupQuery &query = std::get<0>(parsed);
    ASSERT_EQ(query.filters.size(), 1u);
    EXPECT_EQ(query.filters[0].second, "5f1c'; DROP TABLE x; --");
    const std::string sql = query.sql();
    EXPECT_EQ(sql.find("DROP"), std::string::npos);
    EXPECT_NE(sql.find("\"user_id\" = $1::uuid"), std::string::npos);
    EXPECT_NE(sql.find("\"exported_at\" AS \"exportedAt\""), std::string::npos) << "read without the document";
    EXPECT_NE(sql.find("ORDER BY created_at DESC"), std::string::npos);

    const auto all = parseBackupQuery({{"id", "eq.1"}});
    ASSERT_EQ(all.index(), 0u);
    EXPECT_EQ(std::get<0>(all).columns.size(), 6u);
}

TEST(BackupQueryTest, RefusesWhatItDoesNotKnow)
{
    // Each case passes a single parameter, so the refusal belongs to that one: unknown columns,
    // quotes in a key or alias, "->>" on a plain column, operators other than eq, other orders and
    // unknown parameters.
    for (const auto &[name, value] :
         std::vector<std::pair<std::string, std::string>>{{"select", "id,password"},
                                                          {"select", "payload_json->>x'||pg_sleep(1)||'"},
                                                          {"select", "a\"b:id"},
                                                          {"select", "label->>x"},
                                                          {"user_id", "neq.1"},
                                                          {"user_id", "1"},
                                                          {"order", "label.desc"},
                                                          {"order", "created_at.desc;DROP"},
                                                          {"limit", "1"}})
        EXPECT_EQ(parseBackupQuery({{name, value}}).index(), 1u) << name << "=" << value;
}

TEST(AuthRulesTest, Addresses)
{
    EXPECT_EQ(normalizedEmail("  Writer@Example.COM \n"), "writer@example.com");
    for (const char *bad :
         {"", "   ", "writer", "@example.com", "a@b@example.com", "a@example", "a b@example.com",
          "a@example.com.", "a@example.com\r\nBcc: x@y.z", "<a@example.com>", "a\xff@example.com"})
        EXPECT_FALSE(normalizedEmail(bad)) << bad;
}

struct RedirectCase
{
    const char *address;
    const char *accepted; // as the browser is sent to it; nullptr when refused
};

class LoopbackRedirectTest : public testing::TestWithParam<RedirectCase>
{
};

TEST_P(LoopbackRedirectTest, SignInReturnsOnlyToAPortOnThisComputer)
{
    const auto accepted = loopbackRedirect(GetParam().address);
    if (GetParam().accepted)
        EXPECT_EQ(accepted, std::optional<std::string>(GetParam().accepted));
    else
        EXPECT_FALSE(accepted) << *accepted;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, LoopbackRedirectTest,
    testing::Values(
        RedirectCase{"http://127.0.0.1:5123/", "http://127.0.0.1:5123/"},
        RedirectCase{"http://localhost:80/cb?x=1", "http://localhost:80/cb?x=1"},
        RedirectCase{"http://[::1]:9/", "http://[::1]:9/"},
        RedirectCase{"http://127.0.0.1:5123", "http://127.0.0.1:5123/"},
        // User-info: the browser goes to the host after the @.
        RedirectCase{"http://127.0.0.1:1@attacker.example/cb", nullptr},
        RedirectCase{"http://localhost:1@attacker.example/", nullptr},
        RedirectCase{"http://[::1]:1@attacker.example/", nullptr},
        RedirectCase{"http://localhost@evil.example/", nullptr},
        RedirectCase{"http://a:b@127.0.0.1:1/", nullptr},
        RedirectCase{"http://127.0.0.1:1\\@evil.example/", nullptr},
        RedirectCase{"http://127.0.0.1", nullptr}, RedirectCase{"http://127.0.0.1:0/", nullptr},
        RedirectCase{"http://127.0.0.1:x/", nullptr}, RedirectCase{"https://127.0.0.1:1/", nullptr},
        RedirectCase{"https://evil.example/", nullptr},
        RedirectCase{"http://127.0.0.1.evil.example:1/", nullptr},
        RedirectCase{"http://localhost.evil.example:1", nullptr},
        RedirectCase{"http://localhost.:1/", nullptr}, RedirectCase{"javascript:alert(1)", nullptr},
        RedirectCase{"http://127.0.0.1:1/#frag", nullptr},
        RedirectCase{"http://127.0.0.1:1/\r\nSet-Cookie: a", nullptr}, RedirectCase{"", nullptr}));

TEST(AuthRulesTest, QueryParametersAreAppendedEncoded)
{
    EXPECT_EQ(withQuery("http://127.0.0.1:1/", "code", "a b&c"), "http://127.0.0.1:1/?code=a%20b%26c");
    EXPECT_EQ(withQuery("http://127.0.0.1:1/?x=1", "code", "z"), "http://127.0.0.1:1/?x=1&code=z");
}

TEST(RequestFieldsTest, TheClientIsTheProxysLastForwardedAddressOnlyFromTheTrustedProxy)
{
    struct Case
    {
        const char *peer;
        const char *forwarded;
        const char *trusted;
        const char *client;
    };
    for (const Case &c : {Case{"203.0.113.9", "198.51.100.1", "", "203.0.113.9"},
                          Case{"203.0.113.9", "198.51.100.1", "10.0.0.2", "203.0.113.9"},
                          Case{"10.0.0.2", "1.2.3.4, 198.51.100.1 ", "10.0.0.2", "198.51.100.1"},
                          Case{"10.0.0.2", "", "10.0.0.2", "10.0.0.2"}})
        EXPECT_EQ(clientAddress(c.peer, c.forwarded, c.trusted), c.client) << c.peer << " " << c.forwarded;
    EXPECT_EQ(contentLength("419430400"), std::optional<std::size_t>(419430400));
    for (const char *bad : {"", "-1", "12 ", "0x10", "99999999999999999999999"})
        EXPECT_FALSE(contentLength(bad)) << bad;
    EXPECT_EQ(bearerToken("Bearer a.b.c"), "a.b.c");
    EXPECT_EQ(bearerToken("Basic a.b.c"), "");
}

TEST(AuthRulesTest, PkceVerifierMustHashToTheChallenge)
{
    // RFC 7636, appendix B.
    const std::string verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
    const std::string challenge = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";
    // A challenge is the SHA-256 of the verifier in base64url: 32 bytes become 43 characters
    // without padding.
    EXPECT_TRUE(isValidChallenge(challenge));
    EXPECT_TRUE(verifierMatches(verifier, challenge));
    EXPECT_FALSE(verifierMatches(verifier + "x", challenge));
    EXPECT_FALSE(verifierMatches("", challenge));
    EXPECT_FALSE(isValidChallenge("short"));
}

} // namespace
} // namespace tessaly::cloud
