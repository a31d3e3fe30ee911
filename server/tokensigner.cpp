/*
 * Makes and checks tokens of the form header.payload.signature, each part in base64url, with the
 * signature an HMAC over the first two. sign and verify share the secret and one constant header.
 * verify parses the payload only after the signature matches. No token is stored, so a changed
 * secret invalidates earlier tokens and code hashes alike.
 */
#include "tokensigner.h"

#include "servercrypto.h"

#include <nlohmann/json.hpp>

namespace tessaly::cloud {

namespace {

const std::string header = base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})");

} // namespace

std::string TokenSigner::sign(const TokenClaims &claims) const
{
    const nlohmann::json payload{{"sub", claims.userId},
                                 {"email", claims.email},
                                 {"session_id", claims.sessionId},
                                 {"role", "authenticated"},
                                 {"exp", claims.expiresAt}};
    const std::string body = header + "." + base64UrlEncode(payload.dump());
    return body + "." + base64UrlEncode(hmacSha256(m_secret, body));
}

std::optional<TokenClaims> TokenSigner::verify(const std::string &token, std::int64_t now) const
{
    const auto firstDot = token.find('.');
    const auto lastDot = token.rfind('.');
    // Equal positions mean a single dot, so a part is missing.
    if (firstDot == std::string::npos || firstDot == lastDot)
        return std::nullopt;
    const std::string body = token.substr(0, lastDot);
    const std::string expected = base64UrlEncode(hmacSha256(m_secret, body));
    // Requiring this exact header means the token cannot choose another algorithm.
    if (!equalConstantTime(expected, std::string_view(token).substr(lastDot + 1)) ||
        token.substr(0, firstDot) != header)
        return std::nullopt;
    const auto payloadText = base64UrlDecode(std::string_view(body).substr(firstDot + 1));
    if (!payloadText)
        return std::nullopt;
    const auto payload = nlohmann::json::parse(*payloadText, nullptr, false);
    if (!payload.is_object())
        return std::nullopt;
    TokenClaims claims;
    // at() throws for a missing claim and get() for one of the wrong type; both end as nullopt.
    try {
        claims.userId = payload.at("sub").get<std::string>();
        claims.email = payload.at("email").get<std::string>();
        claims.sessionId = payload.at("session_id").get<std::string>();
        claims.expiresAt = payload.at("exp").get<std::int64_t>();
    } catch (const nlohmann::json::exception &) {
        return std::nullopt;
    }
    // The second of expiry already counts as expired: with expiresAt 1000, a now of 1000 is
    // refused.
    if (claims.expiresAt <= now)
        return std::nullopt;
    return claims;
}

std::string TokenSigner::codeHash(const std::string &email, const std::string &code) const
{
    // The leading label keeps these hashes apart from token signatures made with the same secret,
    // and the line break keeps "a1" with "23" distinct from "a" with "123".
    return base64UrlEncode(hmacSha256(m_secret, "sign-in-code\n" + email + "\n" + code));
}

} // namespace tessaly::cloud
