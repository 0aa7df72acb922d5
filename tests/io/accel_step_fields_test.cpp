/*
 * Tests the two coupled fields of a time-step dialog: typing a step gives the duration as step ×
 * point count, and typing a duration gives the step as duration ÷ point count. Each result is a
 * CoupledFieldUpdate holding a validity flag and the other field's new text. One table runs each
 * typed text through whichever function matches the field typed. A second table checks that
 * acceptedAccelStep returns a step only for a positive, finite number.
 */
#include "io/accel_step_fields.h"

#include <gtest/gtest.h>

namespace {

TEST(AccelStepFields, TheOtherFieldFollowsTheTypedOne)
{
    struct Case {
        const char* szName;
        bool bTypedStep;
        const char* szTyped;
        int nPointCount;
        bool bValid;
        const char* szOther;
    };
    // Worked cases: 0.01 × 4620 = 46.2, and 15.4 ÷ 4620 ≈ 0.00333333. A decimal comma reads as a
    // point. Unfinished texts are valid and leave the other field empty, while texts that no
    // further typing can make a number are invalid.
    const Case cases[] = {
        {"step 0.01 of 4620 points", true, "0.01", 4620, true, "46.2"},
        {"duration 15.4 of 4620 points", false, "15.4", 4620, true, "0.00333333"},
        {"blanks around the step", true, "  0.5 ", 10, true, "5"},
        {"exponent", true, "1e-3", 1000, true, "1"},
        {"large duration", false, "1e7", 4, true, "2.5e+06"},
        {"empty step", true, "", 4620, true, ""},
        {"lone point", true, ".", 4620, true, ""},
        {"lone point as duration", false, ".", 4620, true, ""},
        {"step with a unit", true, "0.01 s", 4620, false, ""},
        {"duration with a unit", false, "10s", 4620, false, ""},
        {"decimal comma", true, "0,01", 4620, true, "46.2"},
        {"decimal comma in the duration", false, "46,2", 4620, true, "0.01"},
        {"two decimal commas", true, "0,0,1", 4620, false, ""},
        {"number ending in a comma, as one ending in a point", true, "0,", 4620, true, "0"},
        // Texts on their way to a number are no number yet, nor a wrong one: they empty the
        // other field without a message.
        {"only blanks", true, "  ", 4620, true, ""},
        {"exponent letter", true, "1e", 4620, true, ""},
        {"exponent sign", true, "1e-", 4620, true, ""},
        {"exponent sign of the duration", false, "2E+", 4620, true, ""},
        {"lone minus", true, "-", 4620, true, ""},
        {"lone plus", false, "+", 4620, true, ""},
        {"lone comma", false, ",", 4620, true, ""},
        {"sign and point", true, "-.", 4620, true, ""},
        {"blanks before an exponent", true, " 5e", 4620, true, ""},
        {"exponent without a number before it", true, "e", 4620, false, ""},
        {"exponent letter and a blank", true, "1e ", 4620, false, ""},
        {"second exponent letter", true, "1ee", 4620, false, ""},
        {"exponent beyond every float", true, "1e39", 4620, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const QString strTyped = QString::fromLatin1(c.szTyped);
        // The point count multiplies a typed step and divides a typed duration.
        const CoupledFieldUpdate update = c.bTypedStep ? durationForStepText(strTyped, c.nPointCount)
                                                       : stepForDurationText(strTyped, c.nPointCount);
        // Every invalid case expects an empty other field, so an invalid entry must also clear
        // that field.
        EXPECT_EQ(update.bValid, c.bValid);
        EXPECT_EQ(update.strOther, QString::fromLatin1(c.szOther));
    }
}

TEST(AccelStepFields, OkTakesOnlyAPositiveStep)
{
    struct Case {
        const char* szStep;
        std::optional<double> expected;
    };
    // Unlike while typing, the unfinished "1e" is refused here, as are zero, negatives and "inf".
    // A decimal comma is still accepted.
    const Case cases[] = {
        {"0.00333333", 0.00333333}, {" 0.01 ", 0.01}, {"", std::nullopt},    {"0", std::nullopt},
        {"-0.01", std::nullopt},    {".", std::nullopt}, {"0.01 s", std::nullopt}, {"inf", std::nullopt},
        {"0,005", 0.005},           {" 1e-3 ", 0.001},  {"1e", std::nullopt},  {"0,0,5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szStep);
        // The optional<double> comparison is exact, so each expected value must equal the double
        // parsed from the text.
        EXPECT_EQ(acceptedAccelStep(QString::fromLatin1(c.szStep)), c.expected);
    }
}

} // namespace
