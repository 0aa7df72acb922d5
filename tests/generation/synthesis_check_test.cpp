/*
 * Tests checkSynthesisProblem, which takes a prototype's sample times and a set of target curves
 * and returns an empty message when synthesis may run, or else a message naming the problem. One
 * table-driven test pairs each input with a piece of the expected English text, built with the
 * helpers regularTimes and curve. The fixture switches the interface language to English for each
 * test and restores it afterwards. A second test requires every string in a fixed id range to
 * exist in English and in Russian, with different texts.
 */
#include "generation/synthesis_check.h"

#include "core/string_resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Times 0, fStep, 2·fStep and so on, so regularTimes(1000, 0.01f) ends at 9.99 s and counts as a
// 10 s prototype.
std::vector<float> regularTimes(int nCount, float fStep)
{
    std::vector<float> vecTimes(nCount);
    for (int i = 0; i < nCount; ++i)
        vecTimes[i] = static_cast<float>(i) * fStep;
    return vecTimes;
}

// Every ordinate is 1 because the check looks only at frequencies, damping and the name; the
// default name is what the messages quote when no name is given.
SynthesisCurve curve(std::vector<float> vecX, float fDamping, const char* szName = "SA 5%")
{
    SynthesisCurve c;
    c.vecY.assign(vecX.size(), 1.0f);
    c.vecX = std::move(vecX);
    c.fDamping = fDamping;
    c.strName = QString::fromUtf8(szName);
    return c;
}

class SynthesisCheckTest : public ::testing::Test {
protected:
    // The expected substrings are English, so the language is forced to English here; the
    // destructor puts back the saved language so later tests see the one they started with.
    SynthesisCheckTest() : nSavedLanguage(interfaceLanguage()) { setInterfaceLanguage(kLanguageEnglish); }
    ~SynthesisCheckTest() override { setInterfaceLanguage(nSavedLanguage); }

private:
    int nSavedLanguage;
};

// A prototype of 1000 samples at 0.01 s lasts 10 s: its bins are 0.1 Hz apart and the band
// must lie from 0.1 Hz to below (500 + 1) / 10 = 50.1 Hz.
TEST_F(SynthesisCheckTest, RefusesWhatTheEngineCannotRunNamingTheAllowedBand)
{
    // Each case is a prototype and its targets, with the substring its message must contain.
    struct Case {
        const char* szName;
        std::vector<float> vecTimes;
        SynthesisCurveSet targets;
        const char* szExpected; // a part of the message; empty: accepted
    };
    const std::vector<float> vecTenSeconds = regularTimes(1000, 0.01f);
    // Later steps varying as much as an import accepts (3 %), or more, are the prototype's own.
    std::vector<float> vecThreePercent = vecTenSeconds;
    // Only the step from sample 499 to 500 grows, to 0.0103 s (3 % over 0.01 s); every later step
    // keeps 0.01 s because all later times move by the same amount.
    for (std::size_t i = 500; i < vecThreePercent.size(); ++i)
        vecThreePercent[i] += 0.0003f;
    std::vector<float> vecJumpy = vecTenSeconds;
    // Moving one sample makes the steps around it 0.015 s and 0.005 s, half again and half of the
    // first step, and the case still expects acceptance.
    vecJumpy[500] += 0.005f;
    std::vector<float> vecBackwards = vecTenSeconds;
    // Reversed, the first step is 9.98 − 9.99 = −0.01 s, which the check reports as not above 0 s.
    std::reverse(vecBackwards.begin(), vecBackwards.end());
    // 2000 samples from 600 s at 0.005 s: 10 s, bins up to 100.1 Hz. Its first two times lie
    // 0.0050049 s apart in single precision, which would make it 10.01 s long.
    std::vector<float> vecLate(2000);
    // Each time is computed in double and rounded once to float, so the error does not pile up
    // over the samples. With a 10 s duration the band may reach (1000 + 1) / 10 = 100.1 Hz and the
    // case's 100.05 Hz passes. At 10.01 s the limit would be about 100.0 Hz and the case would
    // fail.
    for (std::size_t i = 0; i < vecLate.size(); ++i)
        vecLate[i] = static_cast<float>(600.0 + static_cast<double>(i) * 0.005);
    const Case cases[] = {
        {"accepted", vecTenSeconds, {curve({0.2f, 1.0f, 50.0f}, 5.0f)}, ""},
        {"lowest frequency exactly 1 / duration", vecTenSeconds, {curve({0.1f, 10.0f}, 5.0f)}, ""},
        {"zero damping", vecTenSeconds, {curve({1.0f, 10.0f}, 0.0f)}, ""},
        {"no target curve", vecTenSeconds, {}, "needs a target spectrum"},
        {"first target without points", vecTenSeconds, {curve({}, 5.0f), curve({1.0f}, 5.0f)}, "needs a target spectrum"},
        {"band below 1 / duration", vecTenSeconds, {curve({0.05f, 10.0f}, 5.0f)},
         "start at 0.05 Hz, below the lowest frequency the prototype resolves: for a prototype of 10 s the first "
         "target spectrum must lie from 0.1 Hz to below 50.1 Hz"},
        {"highest frequency exactly below (n/2 + 1) / duration", vecTenSeconds, {curve({1.0f, 50.09f}, 5.0f)}, ""},
        {"band reaching bin n/2 + 1", vecTenSeconds, {curve({1.0f, 50.11f}, 5.0f)},
         "end at 50.11 Hz, above the highest frequency the prototype resolves: for a prototype of 10 s the first "
         "target spectrum must lie from 0.1 Hz to below 50.1 Hz"},
        {"shorter than 1 s", regularTimes(99, 0.01f), {curve({1.0f, 10.0f}, 5.0f)}, "lasts 0.99 s"},
        {"one point", regularTimes(1, 0.01f), {curve({1.0f, 10.0f}, 5.0f)}, "has 1 points"},
        {"no points", {}, {curve({1.0f, 10.0f}, 5.0f)}, "has 0 points"},
        {"one later step 3 % longer", vecThreePercent, {curve({1.0f, 10.0f}, 5.0f)}, ""},
        {"later steps far from the first", vecJumpy, {curve({1.0f, 10.0f}, 5.0f)}, ""},
        {"times standing still", std::vector<float>(200, 0.0f), {curve({1.0f, 10.0f}, 5.0f)}, "not above 0 s"},
        {"times running backwards", vecBackwards, {curve({1.0f, 10.0f}, 5.0f)}, "not above 0 s"},
        {"prototype from 600 s at its own step", vecLate, {curve({0.2f, 100.05f}, 5.0f)}, ""},
        {"zero frequency in a later curve", vecTenSeconds, {curve({1.0f, 10.0f}, 5.0f), curve({0.0f, 2.0f}, 2.0f, "Floor")},
         "\"Floor\" has the frequency 0 Hz: target frequencies must be above 0 Hz"},
        {"negative damping", vecTenSeconds, {curve({1.0f, 10.0f}, -1.0f)}, "damping -1%: the damping must lie from 0% to below 100%"},
        {"damping of 100 %", vecTenSeconds, {curve({1.0f, 10.0f}, 100.0f)}, "damping 100%"},
        {"falling band", vecTenSeconds, {curve({10.0f, 1.0f}, 5.0f)}, "fall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);

        // The size is passed as an int; an empty vector gives a count of 0 and the check must
        // report it without reading any times.
        const QString strMessage = checkSynthesisProblem(c.vecTimes.data(), static_cast<int>(c.vecTimes.size()), c.targets);

        // An empty expected string means acceptance, and any message is printed to show why the
        // case failed.
        if (*c.szExpected == '\0')
            EXPECT_TRUE(strMessage.isEmpty()) << strMessage.toStdString();
        else
            EXPECT_TRUE(strMessage.contains(QString::fromUtf8(c.szExpected))) << strMessage.toStdString();
    }
}

TEST_F(SynthesisCheckTest, RefusalsExistInBothLanguages)
{
    // Nine ids, each checked in both languages; a Russian text equal to the English one counts as
    // untranslated and fails.
    for (unsigned nId = 26350; nId <= 26358; ++nId) {
        SCOPED_TRACE(nId);
        EXPECT_FALSE(loadString(nId, kLanguageEnglish).isEmpty());
        EXPECT_FALSE(loadString(nId, kLanguageRussian).isEmpty());
        EXPECT_NE(loadString(nId, kLanguageEnglish), loadString(nId, kLanguageRussian));
    }
}

} // namespace
