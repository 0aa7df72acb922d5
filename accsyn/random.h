#pragma once

#include <cstdint>
#include <functional>

// The generator library's single random stream: the 32-bit Mersenne Twister MT19937 with its
// published single-seed initialisation (multiplier 1812433253), 624-word state, twist and
// tempering. Process-global and not thread-safe; the library's callers serialise every call.
namespace accsyn {

// The published default seed, used when a word is drawn before any seeding.
inline constexpr std::uint32_t kDefaultRandomSeed = 5489;

// Re-initialises the stream from a single 32-bit seed.
void seedRandom(std::uint32_t uSeed);

// The next 32-bit output; seeds with kDefaultRandomSeed first when never seeded.
[[nodiscard]] std::uint32_t randomWord();

// The next word times 2^-32: uniform on [0, 1).
[[nodiscard]] double randomUniform();

// A seed for the next generation: the next word shifted right by one bit, drawn again until it
// is not 0, so always in 1 .. 2^31 - 1. Advances the stream, never reseeds it.
[[nodiscard]] std::int32_t drawNewSeed();

// A seed taken from a monotonic millisecond count: read again and again until the reading is
// at least 12345, then returned (always positive). The clock can be replaced for tests.
[[nodiscard]] std::int32_t clockSeed(const std::function<std::uint64_t()>& tickCount = {});

// Forgets the state so that the next draw starts from the default seed again (library load).
void resetRandom();

} // namespace accsyn
