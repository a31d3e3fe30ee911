/*
 * Stateless helpers that turn text sent by a client into values the service can use. Malformed
 * input is answered with a fallback value rather than an exception, so callers test the result.
 */
#include "requestfields.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace tessaly::cloud {

std::optional<std::size_t> contentLength(std::string_view text)
{
    std::size_t length = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), length);
    // The number must fill the whole text: "12" gives 12, while "12x" stops early, "-1" has no
    // leading digit and too large a value sets failure.
    if (text.empty() || failure != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return length;
}

std::string bearerToken(std::string_view authorization)
{
    constexpr std::string_view scheme = "Bearer ";
    return authorization.starts_with(scheme) ? std::string(authorization.substr(scheme.size()))
                                             : std::string();
}

nlohmann::json jsonBody(std::string_view body)
{
    return nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
}

std::string clientAddress(const std::string &peer, std::string_view forwardedFor,
                          const std::string &trustedProxy)
{
    if (trustedProxy.empty() || peer != trustedProxy)
        return peer;
    // Without a comma rfind gives npos, and npos + 1 wraps to 0, so the whole text is taken. "a,
    // b" leaves " b", trimmed below to "b".
    std::string_view last = forwardedFor.substr(forwardedFor.rfind(',') + 1);
    while (!last.empty() && last.front() == ' ')
        last.remove_prefix(1);
    while (!last.empty() && last.back() == ' ')
        last.remove_suffix(1);
    return last.empty() ? peer : std::string(last);
}

std::string textField(const nlohmann::json &object, const char *name)
{
    // Also covers the discarded value jsonBody returns for a body that does not parse.
    if (!object.is_object())
        return {};
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace tessaly::cloud
