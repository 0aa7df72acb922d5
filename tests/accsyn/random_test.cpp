/*
 * Checks that accsyn's global random stream reproduces std::mt19937 word for word, and checks the
 * values derived from it. Uniform draws are a word divided by 2^32, and new seeds are a word
 * shifted right by one. The stream is global state: the fixture resets it before and after each
 * test so that a seed set in one test cannot shift the words seen in another. clockSeed is tested
 * with a supplied tick source, whose readings it folds into a positive 32-bit seed until one is at
 * least 12345.
 */
#include "accsyn/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

inline namespace random_test {

class RandomTest : public ::testing::Test {
protected:
    // Without this reset the stream would continue from whatever an earlier test drew.
    void SetUp() override { accsyn::resetRandom(); }
    void TearDown() override { accsyn::resetRandom(); }
};

} // namespace

TEST_F(RandomTest, StreamMatchesTheReferenceGeneratorForEverySeed)
{
    // 2000 words cross the 624-word state refill three times.
    for (const std::uint32_t uSeed : {5489u, 0u, 1u, 123456789u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(uSeed);
        std::mt19937 reference(uSeed);
        accsyn::seedRandom(uSeed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(accsyn::randomWord(), reference()) << "word " << i;
    }
}

TEST_F(RandomTest, UnseededStreamStartsFromTheDefaultSeed)
{
    std::mt19937 reference(5489u);
    EXPECT_EQ(accsyn::randomWord(), 3499211612u); // first output of the published sequence
    reference();
    EXPECT_EQ(accsyn::randomWord(), reference());
}

TEST_F(RandomTest, ReseedingRestartsTheStream)
{
    accsyn::seedRandom(42u);
    const std::uint32_t uFirst = accsyn::randomWord();
    for (int i = 0; i < 700; ++i)
        (void)accsyn::randomWord();
    accsyn::seedRandom(42u);
    EXPECT_EQ(accsyn::randomWord(), uFirst);
}

TEST_F(RandomTest, UniformIsTheWordTimesTwoToTheMinus32)
{
    std::mt19937 reference(2024u);
    accsyn::seedRandom(2024u);
    for (int i = 0; i < 1000; ++i) {
        // Dividing by 2^32 keeps even the largest word, 2^32 - 1, below 1.
        const double dExpected = static_cast<double>(reference()) / 4294967296.0;
        const double dValue = accsyn::randomUniform();
        ASSERT_EQ(dValue, dExpected);
        ASSERT_GE(dValue, 0.0);
        ASSERT_LT(dValue, 1.0);
    }
}

TEST_F(RandomTest, PhasesOfASeedSkipTheFirstWord)
{
    // The synthesis seeds, discards one word and takes the second for its first phase.
    std::mt19937 reference(777u);
    // The reference discards one word, just as the synthesis does after seeding.
    reference();
    const double dFirstPhaseDraw = static_cast<double>(reference()) / 4294967296.0;
    accsyn::seedRandom(777u);
    (void)accsyn::randomWord();
    EXPECT_EQ(accsyn::randomUniform(), dFirstPhaseDraw);
}

TEST_F(RandomTest, NewSeedsAreTheNextWordsHalvedAndContinueTheStream)
{
    std::mt19937 reference(5489u); // before any generation: the default seed
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(accsyn::drawNewSeed(), static_cast<std::int32_t>(reference() >> 1));

    accsyn::seedRandom(99u);
    std::mt19937 after(99u);
    for (int i = 0; i < 10; ++i) {
        (void)accsyn::randomWord();
        after();
    }
    // Drawing a seed consumes the next word of the current stream rather than reseeding it.
    EXPECT_EQ(accsyn::drawNewSeed(), static_cast<std::int32_t>(after() >> 1));
}

TEST_F(RandomTest, NewSeedsArePositive)
{
    for (int i = 0; i < 20000; ++i)
        ASSERT_GT(accsyn::drawNewSeed(), 0);
}

TEST(ClockSeedTest, ReadsTheClockUntilTheCountIsLargeEnough)
{
    struct Case {
        const char* name;
        std::vector<std::uint64_t> vecTicks;
        std::int32_t nExpected;
        std::size_t nReads;
    };
    // The expectations fit keeping the low 31 bits of each reading: 2^31 + 20000 gives 20000, and
    // 2^32 - 1 gives 0x7FFFFFFF. 2^31 + 5 folds to 5, below 12345, so a second reading is taken.
    const Case cases[] = {
        {"first reading large", {50000}, 50000, 1},
        {"boundary", {0, 100, 12344, 12345}, 12345, 4},
        {"wraps into the positive range", {(1ull << 31) + 20000}, 20000, 1},
        {"largest", {(1ull << 32) - 1}, 0x7FFFFFFF, 1},
        {"wrapped below the bound", {(1ull << 31) + 5, 13000}, 13000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t nRead = 0;
        // at() makes the test fail by exception if clockSeed reads more values than the case
        // supplies.
        const std::int32_t nSeed = accsyn::clockSeed([&] { return c.vecTicks.at(nRead++); });
        EXPECT_EQ(nSeed, c.nExpected);
        EXPECT_EQ(nRead, c.nReads);
    }
}

TEST(ClockSeedTest, SystemClockGivesAPositiveSeed)
{
    EXPECT_GE(accsyn::clockSeed(), 12345);
}
