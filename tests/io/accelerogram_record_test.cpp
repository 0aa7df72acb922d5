#include "io/accelerogram_record.h"

#include "support/language_scope.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstddef>

namespace {

// Every time formed as the readers form them, i × step in double precision stored as a float,
// each compared with the one before: whether they all increase.
bool everyEvenTimeIncreases(std::size_t nCount, double dStep)
{
    float fBefore = 0.0f;
    for (std::size_t i = 1; i < nCount; ++i) {
        const auto fTime = static_cast<float>(static_cast<double>(i) * dStep);
        if (!(fTime > fBefore))
            return false;
        fBefore = fTime;
    }
    return true;
}

// A step gives no record when single precision gives two of its times one value, however few
// samples (a step of 1e-45 s) or however ordinary the step (0.001 s over sixteen million
// samples). The rows that fit are read; the check agrees with every time formed and compared.
TEST(EvenTimesCheck, TimesThatSinglePrecisionCannotTellApartDoNotFit)
{
    struct EvenTimesCase {
        const char* szName;
        std::size_t nCount;
        double dStep;
        EvenTimesFit expected;
    };
    constexpr std::size_t kTwoTo24 = std::size_t(1) << 24;
    const EvenTimesCase cases[] = {
        {"five samples of 1e-45 s: 0, 1.4e-45, 1.4e-45, ...", 5, 1e-45, EvenTimesFit::NotIncreasing},
        {"a step single precision makes 0 at first", 3, 5e-46, EvenTimesFit::NotIncreasing},
        {"boundary: two samples of 1e-45 s", 2, 1e-45, EvenTimesFit::Fit},
        {"boundary: the smallest float as the step", 1000, static_cast<double>(FLT_TRUE_MIN), EvenTimesFit::Fit},
        {"boundary: one sample stands at 0 whatever the step", 1, 1e-60, EvenTimesFit::Fit},
        // 16384.002 s lies where floats are 0.00195 s apart.
        {"boundary: 0.001 s up to the sample before its first repeated time", 16384002, 0.001, EvenTimesFit::Fit},
        {"0.001 s up to its first repeated time", 16384003, 0.001, EvenTimesFit::NotIncreasing},
        {"boundary: 2^24 + 1 samples of 1 s", kTwoTo24 + 1, 1.0, EvenTimesFit::Fit},
        {"2^24 + 2 samples of 1 s", kTwoTo24 + 2, 1.0, EvenTimesFit::NotIncreasing},
        {"2^24 + 2 samples of 1/3 s", kTwoTo24 + 2, 1.0 / 3.0, EvenTimesFit::NotIncreasing},
        {"times beyond the float range are that first", 5, 1e38, EvenTimesFit::BeyondFloat},
    };
    for (const EvenTimesCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(checkEvenTimes(c.nCount, c.dStep), c.expected);
        if (c.expected != EvenTimesFit::BeyondFloat) {
            EXPECT_EQ(everyEvenTimeIncreases(c.nCount, c.dStep), c.expected == EvenTimesFit::Fit);
        }
    }
    // No step keeps more samples apart than the largest count the check lets through.
    EXPECT_EQ(kMaxIncreasingEvenTimes, kTwoTo24 + 1);
}

// A step dialog keeps its OK from a step whose times do not fit, saying what to enter instead;
// for more samples than any step keeps apart it lets the step through to the reader, which
// refuses the file: the raw file's dialog, which cannot be cancelled, must not hold the user.
TEST(EvenTimesCheck, AStepDialogAsksForAnotherStepOnlyWhereOneWouldDo)
{
    struct DialogRefusalCase {
        const char* szName;
        std::size_t nCount;
        double dStep;
        const char* szRefusal;
    };
    const DialogRefusalCase cases[] = {
        {"times that repeat", 5, 1e-45,
         "With the time step 1e-45 the times of 5 samples do not increase: single precision gives two of them the "
         "same value. Please enter another step."},
        {"times beyond the float range", 5, 1e38,
         "With the time step 1e+38 the times of 5 samples go beyond 3.4E+38 s. Please enter a smaller step."},
        {"boundary: times that fit", 5, 0.01, ""},
        {"more samples than any step keeps apart", kMaxIncreasingEvenTimes + 1, 0.01, ""},
    };
    const testsupport::InterfaceLanguageScope english(kLanguageEnglish);
    for (const DialogRefusalCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(stepDialogRefusal(c.nCount, c.dStep).toStdString(), c.szRefusal);
    }
}

} // namespace
