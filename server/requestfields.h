#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly::cloud {

// The pieces of a request the service reads, each from text as the client sent it.

// A Content-Length value: digits only; nullopt for anything else.
std::optional<std::size_t> contentLength(std::string_view text);
// The token of an "Authorization: Bearer …" value; empty when it is not one.
std::string bearerToken(std::string_view authorization);
// A JSON body; a discarded value (not an object) when it does not parse.
nlohmann::json jsonBody(std::string_view body);
// The client's address: the connection's peer, or, when that peer is the trusted proxy, the last
// address the proxy added to X-Forwarded-For (earlier ones are the client's own say).
std::string clientAddress(const std::string &peer, std::string_view forwardedFor,
                          const std::string &trustedProxy);
// A string member of a JSON object; empty when it is missing or not a string.
std::string textField(const nlohmann::json &object, const char *name);

} // namespace tessaly::cloud
