/*
 * Runs the service's half of the Google sign-in. authorizationUrl builds the address the browser
 * is sent to; once the browser returns with a code, verifiedEmail trades it for an access token
 * and uses that to read the account's address. Both steps send the same callbackUrl. The object
 * refers to the caller's ServerConfig, which must outlive it.
 */
#include "googlesignin.h"

#include "serverconfig.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace tessaly::cloud {

namespace {

// httplib::Client is built from the origin alone, while the path goes with each request.
struct SplitUrl
{
    std::string origin; // scheme://host[:port]
    std::string path;
};

SplitUrl split(const std::string &url)
{
    const auto scheme = url.find("://");
    // The search starts after "://" so that its slashes are not taken for the path. With https the
    // colon is at index 5 and the search begins at 8. A URL without a path gets "/".
    const auto slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (slash == std::string::npos)
        return {url, "/"};
    return {url.substr(0, slash), url.substr(slash)};
}

httplib::Client clientFor(const std::string &origin)
{
    httplib::Client client(origin);
    client.enable_server_certificate_verification(true);
    // Ten seconds to connect and twenty for a read keep a silent provider from holding the request
    // thread for good.
    client.set_connection_timeout(10);
    client.set_read_timeout(20);
    return client;
}

} // namespace

std::string percentEncoded(const std::string &text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // The unsigned form matters: a negative char would be invalid for isalnum and would index
        // outside hex. Each byte is encoded by itself, so "@" (0x40) becomes %40 and a two-byte
        // UTF-8 letter becomes two escapes.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        }
    }
    return out;
}

GoogleSignIn::GoogleSignIn(const ServerConfig &config)
    : m_config(config)
{}

// The provider compares this with the address used in the first step, so authorizationUrl and the
// token request must both take it from here.
std::string GoogleSignIn::callbackUrl() const
{
    return m_config.publicUrl + "/auth/v1/callback";
}

std::string GoogleSignIn::authorizationUrl(const std::string &state) const
{
    // The configured address may already have a query, in which case the parameters are joined on
    // with "&".
    const char separator = m_config.googleAuthUrl.find('?') == std::string::npos ? '?' : '&';
    return m_config.googleAuthUrl + separator +
           "response_type=code&client_id=" + percentEncoded(m_config.googleClientId) +
           "&redirect_uri=" + percentEncoded(callbackUrl()) +
           "&scope=openid%20email&state=" + percentEncoded(state);
}

// Makes two blocking requests in turn. error must not be null; it is written only on failure.
std::optional<std::string> GoogleSignIn::verifiedEmail(const std::string &code, std::string *error) const
{
    const SplitUrl token = split(m_config.googleTokenUrl);
    httplib::Params form{{"grant_type", "authorization_code"},
                         {"code", code},
                         {"client_id", m_config.googleClientId},
                         {"client_secret", m_config.googleClientSecret},
                         {"redirect_uri", callbackUrl()}};
    auto tokenClient = clientFor(token.origin);
    const auto tokenReply = tokenClient.Post(token.path, form);
    if (!tokenReply || tokenReply->status != 200) {
        *error = "the sign-in provider refused the code";
        return std::nullopt;
    }
    // Malformed JSON gives a discarded value, which fails the is_object test below instead of
    // throwing.
    const auto tokens = nlohmann::json::parse(tokenReply->body, nullptr, false);
    if (!tokens.is_object() || !tokens.contains("access_token") || !tokens["access_token"].is_string()) {
        *error = "the sign-in provider sent no access token";
        return std::nullopt;
    }
    const SplitUrl info = split(m_config.googleUserInfoUrl);
    auto infoClient = clientFor(info.origin);
    infoClient.set_bearer_token_auth(tokens["access_token"].get<std::string>());
    const auto infoReply = infoClient.Get(info.path);
    // A failed request leaves a null value, so it ends in the same error as an account without a
    // verified address.
    const auto account = infoReply && infoReply->status == 200
                             ? nlohmann::json::parse(infoReply->body, nullptr, false)
                             : nlohmann::json();
    if (!account.is_object() || !account.value("email_verified", false) || !account.contains("email") ||
        !account["email"].is_string()) {
        *error = "the account has no verified e-mail address";
        return std::nullopt;
    }
    return account["email"].get<std::string>();
}

} // namespace tessaly::cloud
