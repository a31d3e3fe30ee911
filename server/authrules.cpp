/*
 * Checks and normalizes the text a sign-in passes in: email addresses, the loopback address a
 * browser is sent back to, and the challenge and verifier pair. The functions share no state and
 * report refusal through an empty optional or false. A redirect goes through loopbackRedirect()
 * before withQuery() adds to it, and a challenge through isValidChallenge() before
 * verifierMatches() compares a verifier with it.
 */
#include "authrules.h"

#include "googlesignin.h"
#include "servercrypto.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <memory>

namespace tessaly::cloud {

namespace {

// The database and the tokens hold text as UTF-8.
bool isUtf8(const std::string &text)
{
    try {
        // dump() throws type_error on a malformed byte sequence; the text it returns is not
        // needed.
        [[maybe_unused]] const std::string dumped = nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error &) {
        return false;
    }
}

} // namespace

std::optional<std::string> normalizedEmail(const std::string &text)
{
    if (!isUtf8(text))
        return std::nullopt;
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::nullopt;
    // Two spaces and then five characters: first is 2, the last kept index 6, the length 5.
    std::string email = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    std::transform(email.begin(), email.end(), email.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto at = email.find('@');
    const bool plain = std::none_of(email.begin(), email.end(), [](unsigned char c) {
        return c <= ' ' || c == '<' || c == '>' || c == ',' || c == '"';
    });
    // The limit counts bytes. There must be exactly one @, not in front, with a dot somewhere
    // after it but not at the end.
    if (!plain || email.size() > 254 || at == 0 || at == std::string::npos || at != email.rfind('@') ||
        email.find('.', at) == std::string::npos || email.back() == '.')
        return std::nullopt;
    return email;
}

namespace {

// Empty when the part is absent. libcurl allocates the string, so it is copied and then released
// with curl_free.
std::optional<std::string> urlPart(CURLU *url, CURLUPart part)
{
    char *value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK)
        return std::nullopt;
    std::string text(value);
    curl_free(value);
    return text;
}

} // namespace

std::optional<std::string> loopbackRedirect(const std::string &text)
{
    // Browsers read a backslash as a slash and drop or rewrite control bytes and spaces.
    const bool clean = std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return c > ' ' && c < 0x7f && c != '\\' && c != '#';
    });
    if (!clean)
        return std::nullopt;
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    // Without flags libcurl does not guess a missing scheme, so such text is refused.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    // Anything before an @ is user-info: the browser would go to the host after it.
    for (const CURLUPart absent :
         {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS, CURLUPART_ZONEID, CURLUPART_FRAGMENT})
        if (urlPart(url.get(), absent))
            return std::nullopt;
    const auto scheme = urlPart(url.get(), CURLUPART_SCHEME);
    const auto host = urlPart(url.get(), CURLUPART_HOST);
    // Only a port written in the address is returned; the scheme's default is not filled in, so
    // leaving it out means refusal.
    const auto port = urlPart(url.get(), CURLUPART_PORT);
    const bool loopback = host == "127.0.0.1" || host == "[::1]" || host == "localhost";
    if (scheme != "http" || !loopback || !port || port == "0")
        return std::nullopt;
    // The address as parsed is the one the browser is sent to.
    return urlPart(url.get(), CURLUPART_URL);
}

std::string withQuery(const std::string &url, const std::string &name, const std::string &value)
{
    // Expects a URL without a fragment, which loopbackRedirect() guarantees; a parameter added
    // after one would not be part of the query.
    return url + (url.find('?') == std::string::npos ? '?' : '&') + name + "=" + percentEncoded(value);
}

bool isValidChallenge(const std::string &challenge)
{
    // 43 is the length of a 32-byte SHA-256 digest in unpadded base64url.
    return challenge.size() >= 43 && challenge.size() <= 128 && base64UrlDecode(challenge).has_value();
}

bool verifierMatches(const std::string &verifier, const std::string &challenge)
{
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char *>(verifier.data()), verifier.size(), digest.data());
    const std::string expected =
        base64UrlEncode(std::string_view(reinterpret_cast<const char *>(digest.data()), digest.size()));
    return verifier.size() >= 43 && equalConstantTime(expected, challenge);
}

} // namespace tessaly::cloud
