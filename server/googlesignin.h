#pragma once

#include <optional>
#include <string>

namespace tessaly::cloud {

struct ServerConfig;

// The provider's side of the authorisation-code flow: where the browser is sent, and the
// exchange of the returned code for the account's verified e-mail address.
class GoogleSignIn
{
public:
    explicit GoogleSignIn(const ServerConfig &config);

    std::string authorizationUrl(const std::string &state) const;
    // Nullopt (with error) when the exchange fails or the address is not verified.
    std::optional<std::string> verifiedEmail(const std::string &code, std::string *error) const;

    std::string callbackUrl() const;

private:
    const ServerConfig &m_config;
};

std::string percentEncoded(const std::string &text);

} // namespace tessaly::cloud
