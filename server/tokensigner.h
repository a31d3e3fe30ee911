#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessaly::cloud {

// What an access token says about its bearer.
struct TokenClaims
{
    std::string userId;
    std::string email;
    std::string sessionId;
    std::int64_t expiresAt = 0; // seconds since the epoch
};

// Access tokens as HS256 JSON Web Tokens signed with the service's secret.
class TokenSigner
{
public:
    explicit TokenSigner(std::string secret)
        : m_secret(std::move(secret))
    {}

    std::string sign(const TokenClaims &claims) const;
    // The claims of a token this signer made that has not expired at now; nullopt otherwise.
    std::optional<TokenClaims> verify(const std::string &token, std::int64_t now) const;

    // A one-time code as stored: keyed by the secret and bound to its address.
    std::string codeHash(const std::string &email, const std::string &code) const;

private:
    std::string m_secret;
};

} // namespace tessaly::cloud
