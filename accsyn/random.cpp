/*
 * Keeps one process-wide MT19937 stream in file-scope state: stateWords holds the 624 words and
 * nNextWord the index of the next word to temper, with kStateSize + 1 meaning never seeded.
 * seedRandom fills the state and leaves the index at kStateSize, so the first draw twists before
 * it reads. randomWord seeds lazily with the default seed, twists when the block is used up, then
 * tempers one word. randomUniform and drawNewSeed draw through it; clockSeed reads a clock and
 * never touches the stream.
 */
#include "accsyn/random.h"

#include <array>
#include <chrono>
#include <thread>

namespace accsyn {

namespace {

constexpr int kStateSize = 624;
constexpr int kShift = 397;
constexpr std::uint32_t kMatrixA = 0x9908B0DFu;
constexpr std::uint32_t kUpperMask = 0x80000000u;
constexpr std::uint32_t kLowerMask = 0x7FFFFFFFu;
// A clock reading below this is taken again, so a seed from the clock is never tiny.
constexpr std::uint64_t kLeastClockSeed = 12345;

std::array<std::uint32_t, kStateSize> stateWords{};
// kStateSize + 1 marks a stream that was never seeded.
int nNextWord = kStateSize + 1;

// Regenerates all 624 words in place in three runs, so that index k + kShift wraps without a
// modulo: the first 227 words read ahead at words not yet changed, the next 396 read words already
// regenerated in this twist, and the last one mixes with the new word 0.
void twist()
{
    auto mix = [](std::uint32_t uHigh, std::uint32_t uLow) {
        const std::uint32_t y = (uHigh & kUpperMask) | (uLow & kLowerMask);
        return (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
    };
    int k = 0;
    for (; k < kStateSize - kShift; ++k)
        stateWords[k] = stateWords[k + kShift] ^ mix(stateWords[k], stateWords[k + 1]);
    for (; k < kStateSize - 1; ++k)
        stateWords[k] = stateWords[k + kShift - kStateSize] ^ mix(stateWords[k], stateWords[k + 1]);
    stateWords[kStateSize - 1] = stateWords[kShift - 1] ^ mix(stateWords[kStateSize - 1], stateWords[0]);
    nNextWord = 0;
}

std::uint64_t monotonicMilliseconds()
{
    const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

} // namespace

void seedRandom(std::uint32_t uSeed)
{
    stateWords[0] = uSeed;
    for (int i = 1; i < kStateSize; ++i) {
        const std::uint32_t uPrev = stateWords[i - 1];
        // Each word comes from the previous one plus its index, so even seed 0 gives word 1 the
        // value 1 and a non-zero state.
        stateWords[i] = 1812433253u * (uPrev ^ (uPrev >> 30)) + static_cast<std::uint32_t>(i);
    }
    // kStateSize rather than 0, so the first draw after seeding twists the fresh state before any
    // output.
    nNextWord = kStateSize;
}

std::uint32_t randomWord()
{
    if (nNextWord > kStateSize)
        seedRandom(kDefaultRandomSeed);
    if (nNextWord >= kStateSize)
        twist();
    std::uint32_t y = stateWords[nNextWord++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

double randomUniform()
{
    return static_cast<double>(randomWord()) * (1.0 / 4294967296.0);
}

std::int32_t drawNewSeed()
{
    std::uint32_t uSeed = 0;
    while (uSeed == 0)
        uSeed = randomWord() >> 1;
    return static_cast<std::int32_t>(uSeed);
}

std::int32_t clockSeed(const std::function<std::uint64_t()>& tickCount)
{
    for (;;) {
        // An injected clock is polled again at once, without sleeping, until a reading passes. For
        // example, 2^31 + 100 reduces to 100 and is read again.
        const std::uint64_t uTicks = tickCount ? tickCount() : monotonicMilliseconds();
        // Kept within the positive 32-bit range, as a wrapping millisecond counter would be.
        const std::uint64_t uSeed = uTicks % (std::uint64_t{1} << 31);
        if (uSeed >= kLeastClockSeed)
            return static_cast<std::int32_t>(uSeed);
        if (!tickCount)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void resetRandom()
{
    nNextWord = kStateSize + 1;
}

} // namespace accsyn
