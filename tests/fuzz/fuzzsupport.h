#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace tessaly::fuzz {

// A broken invariant is a finding like a crash: libFuzzer keeps the input that caused it.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::tessaly::fuzz::fail(#condition, __FILE__, __LINE__);                                           \
    } while (false)

[[noreturn]] void fail(const char *condition, const char *file, int line);

// The application object the readers need (a QGuiApplication on the offscreen platform when gui).
void ensureApplication(bool gui = false);

// The input as text (invalid UTF-8 becomes replacement characters, as a file read would).
QString textOf(const std::uint8_t *data, std::size_t size);

} // namespace tessaly::fuzz
