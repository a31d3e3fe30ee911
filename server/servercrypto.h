#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessaly::cloud {

std::string base64UrlEncode(std::string_view bytes);
std::optional<std::string> base64UrlDecode(std::string_view text);

std::string hmacSha256(std::string_view key, std::string_view message);
std::string sha256Hex(std::string_view message);

// Compares in time independent of where the texts differ.
bool equalConstantTime(std::string_view a, std::string_view b);

// From the system's cryptographic generator.
std::string randomToken(int bytes = 32);
std::string randomDigits(int count);

} // namespace tessaly::cloud
