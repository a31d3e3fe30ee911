// What the cloud service reads from a request (first byte chooses: backup query, e-mail address,
// return address, headers and JSON body, access token).
// Invariants: values of a query never reach its statement; an address that is accepted is
// UTF-8 and normalised for good; an accepted return address is a port on this computer and accepted again
// as itself; a token verifies only when this signer made it, and its claims come back unchanged.
#include "authrules.h"
#include "backupquery.h"
#include "fuzzsupport.h"
#include "requestfields.h"
#include "tokensigner.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace tessaly::cloud;

namespace {

const TokenSigner signer(std::string(40, 's'));

// name=value&… as the HTTP server hands them over.
std::multimap<std::string, std::string> parametersOf(std::string_view text)
{
    std::multimap<std::string, std::string> parameters;
    while (!text.empty()) {
        const std::string_view pair = text.substr(0, text.find('&'));
        text.remove_prefix(std::min(text.size(), pair.size() + 1));
        const auto equals = pair.find('=');
        parameters.emplace(std::string(pair.substr(0, equals)), equals == std::string_view::npos
                                                                    ? std::string()
                                                                    : std::string(pair.substr(equals + 1)));
    }
    return parameters;
}

void checkQuery(std::string_view text)
{
    const auto parsed = parseBackupQuery(parametersOf(text));
    if (parsed.index() != 0)
        return;
    const BackupQuery &query = std::get<0>(parsed);
    // The statements are the same whatever the filters' values: those go as parameters.
    BackupQuery blank = query;
    for (auto &filter : blank.filters)
        filter.second = "v";
    const std::string sql = query.sql();
    FUZZ_CHECK(sql == blank.sql() && query.rowSql() == blank.rowSql());
    FUZZ_CHECK(std::count(sql.begin(), sql.end(), '\'') % 2 == 0);
}

void checkEmail(const std::string &text)
{
    const auto email = normalizedEmail(text);
    if (!email)
        return;
    FUZZ_CHECK(normalizedEmail(*email) == email);
    FUZZ_CHECK(std::count(email->begin(), email->end(), '@') == 1);
    FUZZ_CHECK(std::none_of(email->begin(), email->end(), [](unsigned char c) { return c <= ' '; }));
    FUZZ_CHECK(!nlohmann::json(*email).dump().empty());
}

void checkRedirect(const std::string &text)
{
    const auto accepted = loopbackRedirect(text);
    if (!accepted)
        return;
    FUZZ_CHECK(loopbackRedirect(*accepted) == accepted);
    FUZZ_CHECK(accepted->starts_with("http://127.0.0.1:") || accepted->starts_with("http://localhost:") ||
               accepted->starts_with("http://[::1]:"));
}

void checkHeadersAndBody(std::string_view text)
{
    const std::string_view header = text.substr(0, text.find('\n'));
    if (const auto length = contentLength(header))
        FUZZ_CHECK(std::to_string(*length).size() <= header.size());
    const std::string token = bearerToken(header);
    FUZZ_CHECK(token.empty() || header.ends_with(token));
    const nlohmann::json body = jsonBody(text.substr(std::min(text.size(), header.size() + 1)));
    for (const char *name : {"email", "token", "type", "refresh_token"})
        textField(body, name);
}

void checkToken(const std::string &text)
{
    FUZZ_CHECK(!signer.verify(text, 0));
    // Claims come from the database, which holds only UTF-8.
    try {
        [[maybe_unused]] const std::string dumped = nlohmann::json(text).dump();
    } catch (const nlohmann::json::type_error &) {
        return;
    }
    const TokenClaims claims{text, text + "@example.com", text, 2000};
    const auto verified = signer.verify(signer.sign(claims), 1000);
    FUZZ_CHECK(verified && verified->userId == text && verified->email == claims.email &&
               verified->sessionId == text && verified->expiresAt == 2000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    switch (data[0] % 5) {
    case 0:
        checkQuery(text);
        break;
    case 1:
        checkEmail(text);
        break;
    case 2:
        checkRedirect(text);
        break;
    case 3:
        checkHeadersAndBody(text);
        break;
    default:
        checkToken(text);
        break;
    }
    return 0;
}
