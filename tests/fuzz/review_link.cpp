// The review-link decoder (first byte chooses: payload alone, encode round trip, whole link).
// Invariants: decoding allocates at most a fixed multiple of its input in total (the coder's own
// bound on the output, 1024 units a character, with room for growing its buffers); the decoder
// inverts the encoder for every text; only a review link decodes to a payload.
#include "fuzzsupport.h"
#include "review/payloadcodec.h"
#include "review/reviewlink.h"

#include <sanitizer/allocator_interface.h>

#include <atomic>

using namespace tessaly;

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> allocated{0};

void onMalloc(const volatile void *, std::size_t size)
{
    if (counting.load(std::memory_order_relaxed))
        allocated.fetch_add(size, std::memory_order_relaxed);
}

void onFree(const volatile void *) {}

// Bytes decoding may allocate per input character: the output's 1024 units of two bytes, its
// buffer grown by doubling, the returned copy and the dictionary.
constexpr std::size_t kBytesPerCharacter = 16 * std::size_t(kMaxExpansion);
constexpr std::size_t kFixedBytes = 4096;

void checkDecoderAllocation(const QString &text)
{
    allocated = 0;
    counting = true;
    const std::optional<QString> decoded = decodePayload(text);
    counting = false;
    FUZZ_CHECK(allocated <= kFixedBytes + kBytesPerCharacter * std::size_t(text.size()));
    if (decoded)
        FUZZ_CHECK(decoded->size() <= text.size() * kMaxExpansion);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::ensureApplication();
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QString text = fuzz::textOf(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        checkDecoderAllocation(text);
        break;
    case 1:
        FUZZ_CHECK(decodePayload(encodePayload(text)) == text);
        break;
    default:
        if (const std::optional<ReviewPayload> payload = ReviewLink::decode(text))
            FUZZ_CHECK(ReviewLink::isReviewLink(text));
        break;
    }
    return 0;
}
