#pragma once

#include <optional>
#include <string>

namespace tessaly::cloud {

// Trimmed and lower-cased; nullopt when it is not a plausible address.
std::optional<std::string> normalizedEmail(const std::string &text);

// Google sign-in returns only to a program on this computer (http to 127.0.0.1, ::1 or localhost
// on a port), so a crafted link cannot send a sign-in to another site. The address as parsed;
// nullopt for any other.
std::optional<std::string> loopbackRedirect(const std::string &url);

// redirect with one more query parameter.
std::string withQuery(const std::string &url, const std::string &name, const std::string &value);

// PKCE with S256: the challenge is the base64url SHA-256 of the verifier.
bool verifierMatches(const std::string &verifier, const std::string &challenge);
bool isValidChallenge(const std::string &challenge);

} // namespace tessaly::cloud
