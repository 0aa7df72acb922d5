/*
 * Checks the rules behind the frequency range fields of a spectrum calculation. These rules cover
 * the fields read from settings, the frequency count text, the error for each kind of range, the
 * list of damping texts, and the caption of the step field. Fields are built with fieldsOf, and
 * the count text is compared with formatStringId applied to kStrFrequencyCount.
 */
#include "ops/frequency_range_rules.h"

#include "core/spectrum_calc_settings.h"
#include "io/message_format.h"
#include "ops/response_spectra_strings.h"
#include "ops_test_support.h"

#include <gtest/gtest.h>

namespace {

using opstest::fieldsOf;

TEST(FrequencyRangeRules, UnsetSettingsShowTheDefaults)
{
    // A default-constructed settings object yields a uniform set from 0.1 to 50 Hz by ratio 1.01.
    const CFrequencyRangeFields fields = fieldsFromSettings(CSpectrumCalcSettings());
    EXPECT_EQ(fields.nKind, kKindUniformSet);
    EXPECT_EQ(fields.fMin, 0.1f);
    EXPECT_EQ(fields.fMax, 50.0f);
    EXPECT_EQ(fields.fStep, 1.01f);
    // Leaving fMax on first use shows 626 frequencies.
    EXPECT_EQ(frequencyCountText(fields), formatStringId(kStrFrequencyCount, 626));

    // Stored settings pass through as they are, prototype index included; kind 0 is not replaced
    // by the default kind.
    const CFrequencyRangeFields stored = fieldsFromSettings(opstest::settingsOf(0, 2.0f, 9.0f, 0.5f, {}, 3));
    EXPECT_EQ(stored.nKind, 0);
    EXPECT_EQ(stored.fMin, 2.0f);
    EXPECT_EQ(stored.fStep, 0.5f);
    EXPECT_EQ(stored.nPrototype, 3);
}

TEST(FrequencyRangeRules, CountTextCountsTheSetTheCalculationBuilds)
{
    struct Case {
        const char* szName;
        CFrequencyRangeFields fields;
        int nCount; // 0: no text
    };
    // Text shows only where a count is given. The linear range from 1 to 1.5 by 1 has no second
    // step, a ratio of 1 never grows, and a zero fMin gives no text for a uniform set. The
    // automatic set shows no count at all.
    const Case cases[] = {
        {"linear 1..10 by 1", fieldsOf(0, 1.0f, 10.0f, 1.0f), 10},
        {"linear 1..9.5 by 1", fieldsOf(0, 1.0f, 9.5f, 1.0f), 10},
        {"linear range not above one step", fieldsOf(0, 1.0f, 1.5f, 1.0f), 0},
        {"uniform ratio not above 1", fieldsOf(1, 1.0f, 10.0f, 1.0f), 0},
        {"zero fMin", fieldsOf(1, 0.0f, 10.0f, 2.0f), 0},
        {"automatic set", fieldsOf(2, 1.0f, 10.0f, 2.0f), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(frequencyCountText(c.fields), c.nCount > 0 ? formatStringId(kStrFrequencyCount, c.nCount) : QString());
    }
}

TEST(FrequencyRangeRules, OkChecksTheRuleOfTheKind)
{
    struct Case {
        const char* szName;
        CFrequencyRangeFields fields;
        unsigned nError;
    };
    // Each kind checks only its own fields. The table kind accepts negative, reversed bounds, and
    // the automatic kind ignores its step. 10 multiplied by 2 is 20, which overshoots fMax 15. The
    // prototype kind fails only on index -1, and only that case gets its own message id.
    const Case cases[] = {
        {"linear valid", fieldsOf(0, 0.0f, 10.0f, 1.0f), 0},
        {"linear step beyond the range", fieldsOf(0, 1.0f, 1.5f, 1.0f), kStrInvalidParameters},
        {"linear negative fMin", fieldsOf(0, -1.0f, 10.0f, 1.0f), kStrInvalidParameters},
        {"linear step lost in single precision", fieldsOf(0, 1.0f, 10.0f, 1e-9f), kStrInvalidParameters},
        {"uniform valid", fieldsOf(1, 0.1f, 50.0f, 1.01f), 0},
        {"uniform scale factor 1.0", fieldsOf(1, 0.1f, 50.0f, 1.0f), kStrInvalidParameters},
        {"uniform first step beyond fMax", fieldsOf(1, 10.0f, 15.0f, 2.0f), kStrInvalidParameters},
        {"automatic valid", fieldsOf(2, 0.0f, 50.0f, 0.0f), 0},
        {"automatic reversed", fieldsOf(2, 50.0f, 5.0f, 0.0f), kStrInvalidParameters},
        {"table", fieldsOf(3, -5.0f, -9.0f, 0.0f), 0},
        {"prototype chosen", fieldsOf(4, 0, 0, 0, 0), 0},
        {"prototype missing", fieldsOf(4, 0, 0, 0, -1), kStrNoPrototypeSelected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(frequencyRangeError(c.fields), c.nError);
    }
}

TEST(FrequencyRangeRules, DampingListKeepsValuesAscendingWithoutDuplicates)
{
    QStringList items{QStringLiteral("2.00"), QStringLiteral("10.00")};
    // The return value is the index where the text went in; 5 goes between 2 and 10.
    EXPECT_EQ(insertDamping(items, 5.0), 1);
    EXPECT_EQ(items, (QStringList{QStringLiteral("2.00"), QStringLiteral("5.00"), QStringLiteral("10.00")}));
    // 5.001 prints as 5.00, which is already listed, so nothing is inserted and -1 comes back.
    EXPECT_EQ(insertDamping(items, 5.001), -1);
    EXPECT_EQ(insertDamping(items, 20.0), 3);
    EXPECT_EQ(insertDamping(items, 0.0), 0);
    EXPECT_EQ(items.front(), QStringLiteral("0.00"));

    // The remembered dampings show as "0%2.2f" below 10; only the same text counts as listed,
    // so 5 typed again goes in as "5.00" behind "05.00".
    QStringList stored{storedDampingText(2.5f), storedDampingText(5.0f), storedDampingText(12.5f)};
    EXPECT_EQ(stored, (QStringList{QStringLiteral("02.50"), QStringLiteral("05.00"), QStringLiteral("12.50")}));
    // 5.00 is new as text, so it is inserted at index 2, after the 05.00 of equal value.
    EXPECT_EQ(insertDamping(stored, 5.0), 2);
    EXPECT_EQ(insertDamping(stored, 5.0), -1);
    EXPECT_EQ(stored, (QStringList{QStringLiteral("02.50"), QStringLiteral("05.00"), QStringLiteral("5.00"),
                                   QStringLiteral("12.50")}));
    // dampingValues reads every text back as a number, so the two entries for 5 both stay.
    EXPECT_EQ(dampingValues(stored), (std::vector<float>{2.5f, 5.0f, 5.0f, 12.5f}));
}

TEST(FrequencyRangeRules, StepCaptionNamesTheStepOfALinearRangeOnly)
{
    // Only a linear range names its field a frequency step; the uniform and automatic sets both
    // use a scale factor.
    EXPECT_EQ(stepCaptionId(kKindLinearRange), kStrCaptionFrequencyStep);
    EXPECT_EQ(stepCaptionId(kKindUniformSet), kStrCaptionScaleFactor);
    EXPECT_EQ(stepCaptionId(kKindAutomaticSet), kStrCaptionScaleFactor);
}

} // namespace
