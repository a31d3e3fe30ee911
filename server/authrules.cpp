/*
 * Checks and prepares the text that sign-in works with: e-mail addresses, redirect URLs and the
 * PKCE pair of challenge and verifier. Nothing is kept between calls. A challenge is checked for
 * its form when it arrives, and verifierMatches later recomputes it from the verifier.
 */
#include "authrules.h"

#include "googlesignin.h"
#include "servercrypto.h"

#include <openssl/sha.h>

#include <algorithm>
#include <array>

namespace tessaly::cloud {

std::optional<std::string> normalizedEmail(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::nullopt;
    std::string email = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    std::transform(email.begin(), email.end(), email.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto at = email.find('@');
    const bool plain = std::none_of(email.begin(), email.end(), [](unsigned char c) {
        return c <= ' ' || c == '<' || c == '>' || c == ',' || c == '"';
    });
    if (!plain || email.size() > 254 || at == 0 || at == std::string::npos || at != email.rfind('@') ||
        email.find('.', at) == std::string::npos || email.back() == '.')
        return std::nullopt;
    return email;
}

bool isLoopbackRedirect(const std::string &url)
{
    for (const std::string_view host : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        if (!url.starts_with(host))
            continue;
        const char next = url.size() > host.size() ? url[host.size()] : '\0';
        const bool clean = std::none_of(url.begin(), url.end(),
                                        [](unsigned char c) { return c <= ' ' || c == '#' || c == '\\'; });
        return clean && (next == ':' || next == '/' || next == '\0');
    }
    return false;
}

std::string withQuery(const std::string &url, const std::string &name, const std::string &value)
{
    // "/cb" becomes "/cb?code=x" and "/cb?a=1" becomes "/cb?a=1&code=x". Only value is encoded, so
    // name must already be fit for a URL. A '#' in url would swallow the parameter, and
    // isLoopbackRedirect refuses such URLs.
    return url + (url.find('?') == std::string::npos ? '?' : '&') + name + "=" + percentEncoded(value);
}

bool isValidChallenge(const std::string &challenge)
{
    // A 32-byte SHA-256 digest takes 43 characters in base64url without padding.
    return challenge.size() >= 43 && challenge.size() <= 128 && base64UrlDecode(challenge).has_value();
}

bool verifierMatches(const std::string &verifier, const std::string &challenge)
{
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char *>(verifier.data()), verifier.size(), digest.data());
    const std::string expected =
        base64UrlEncode(std::string_view(reinterpret_cast<const char *>(digest.data()), digest.size()));
    // The verifier's length is checked here because the challenge, a digest, has the same length
    // for any verifier.
    return verifier.size() >= 43 && equalConstantTime(expected, challenge);
}

} // namespace tessaly::cloud
