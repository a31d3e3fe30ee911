/*
 * Wraps OpenSSL's random generator, SHA-256 and HMAC in functions on strings, and adds base64url
 * coding without padding. Tokens and digits both draw on randomBytes, which throws when the
 * generator fails rather than return the zeros it started with. hmacSha256 returns raw bytes,
 * which need encoding before they go into text, whereas sha256Hex returns text already.
 */
#include "servercrypto.h"

#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

namespace tessaly::cloud {

namespace {

// A character's position is its 6-bit value, for encoding and decoding alike, so the order must
// not change.
constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string randomBytes(int count)
{
    std::string bytes(static_cast<size_t>(count), '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1)
        throw std::runtime_error("no random bytes");
    return bytes;
}

} // namespace

std::string base64UrlEncode(std::string_view bytes)
{
    std::string out;
    // Four thirds of the size, rounded up: 32 bytes give 130 / 3 = 43 characters.
    out.reserve((bytes.size() * 4 + 2) / 3);
    unsigned int buffer = 0;
    int bits = 0;
    for (const char byte : bytes) {
        // The cast stops a negative char from spreading its sign over the buffer. Older bits
        // shifted out at the top have already been written.
        buffer = (buffer << 8) | static_cast<unsigned char>(byte);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += alphabet[(buffer >> bits) & 0x3f];
        }
    }
    // The 2 or 4 bits left over are filled up with zeros on the right. The single byte 0xff gives
    // "_" for its first six bits and "w" (48) for the last two.
    if (bits > 0)
        out += alphabet[(buffer << (6 - bits)) & 0x3f];
    return out;
}

std::optional<std::string> base64UrlDecode(std::string_view text)
{
    std::string out;
    unsigned int buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const auto index = alphabet.find(c);
        // The padding character = is not in the alphabet, so padded text is refused.
        if (index == std::string_view::npos)
            return std::nullopt;
        buffer = (buffer << 6) | static_cast<unsigned int>(index);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    return out;
}

std::string hmacSha256(std::string_view key, std::string_view message)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // The buffer fits OpenSSL's largest digest; length reports the 32 bytes SHA-256 fills.
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char *>(message.data()), message.size(), digest.data(), &length);
    return std::string(reinterpret_cast<const char *>(digest.data()), length);
}

std::string sha256Hex(std::string_view message)
{
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char *>(message.data()), message.size(), digest.data());
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char byte : digest) {
        out += hex[byte >> 4];
        out += hex[byte & 0xf];
    }
    return out;
}

bool equalConstantTime(std::string_view a, std::string_view b)
{
    // CRYPTO_memcmp reads the same number of bytes from both, so the sizes must be compared first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The argument counts random bytes, not characters: 6 bytes become 8 characters.
std::string randomToken(int bytes)
{
    return base64UrlEncode(randomBytes(bytes));
}

std::string randomDigits(int count)
{
    std::string digits;
    while (static_cast<int>(digits.size()) < count) {
        // Bytes of 250 and above are dropped so every digit is equally likely.
        for (const char byte : randomBytes(count)) {
            const auto value = static_cast<unsigned char>(byte);
            // The values 0 to 249 hold each last digit 25 times; 137 gives 7. If dropped bytes
            // leave too few digits, the outer loop draws another batch.
            if (value < 250 && static_cast<int>(digits.size()) < count)
                digits += static_cast<char>('0' + value % 10);
        }
    }
    return digits;
}

} // namespace tessaly::cloud
