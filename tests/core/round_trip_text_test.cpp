/*
 * Checks the number texts written for floats and doubles. appendFixedOrRoundTrip appends a value
 * with six decimals when that text reads back as the same float. Otherwise it appends a text that
 * reads back exactly: the shortest, or 17 digits where the shortest would parse to a neighbouring
 * float. roundTripText writes a double that a float holds as that float's text. Every check reads
 * the text back through parseLeadingDouble and narrows it to float, as a file reader would.
 */
#include "core/round_trip_text.h"

#include "core/leading_number.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// The float a file reader takes from the text: the C library's decimal conversion, narrowed.
float readBack(const std::string& strText)
{
    return static_cast<float>(parseLeadingDouble(QString::fromStdString(strText)));
}

TEST(RoundTripText, SixDecimalsStayWhereTheyHoldTheFloat)
{
    struct FixedOrRoundTripCase {
        const char* szName;
        float fValue;
        const char* szExpected;
    };
    const FixedOrRoundTripCase cases[] = {
        {"ordinary value", 0.1f, "0.100000"},
        {"ordinary negative value", -0.3f, "-0.300000"},
        {"zero", 0.0f, "0.000000"},
        {"large value", 1234.5f, "1234.500000"},
        {"largest float", std::numeric_limits<float>::max(), "340282346638528859811704183484516925440.000000"},
        {"a displacement six decimals would cut", 6.2e-6f, "6.2e-06"},
        {"one six decimals would make 0", 3.1e-7f, "3.1e-07"},
        {"a weak acceleration", -8.69e-8f, "-8.69e-08"},
        {"seven significant digits", 0.1234567f, "0.1234567"},
        {"boundary: seven digits above 1", 1.234567f, "1.234567"},
        {"boundary: a digit more than six decimals hold", 1.2345674f, "1.2345674"},
        {"the shortest text would read back as the neighbouring float", 7.038531e-26f, "7.038530691851209e-26"},
    };
    for (const FixedOrRoundTripCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The "x" prefix shows that the text is appended after what the string already holds, not
        // written over it.
        std::string strText = "x";

        appendFixedOrRoundTrip(strText, c.fValue, 6);

        EXPECT_EQ(strText, std::string("x") + c.szExpected);
        // substr(1) drops the prefix, so only the appended number is read back.
        EXPECT_EQ(readBack(strText.substr(1)), c.fValue);
    }
}

// Every float comes back from its text: a sweep over the bit patterns of both signs, every
// binade and the subnormals.
TEST(RoundTripText, EveryFloatReadsBackFromItsText)
{
    constexpr std::uint32_t kStride = 16381; // a prime, so the mantissas sampled vary
    int nChecked = 0;
    // The bound 0x7f800000 is the bit pattern of positive infinity, so the sweep covers every
    // finite magnitude from zero up, and never infinities or NaNs. Each pattern is checked with
    // both sign bits.
    for (std::uint64_t nBits = 0; nBits < 0x7f800000u; nBits += kStride) {
        for (const std::uint32_t nSign : {0u, 0x80000000u}) {
            const std::uint32_t nPattern = static_cast<std::uint32_t>(nBits) | nSign;
            float fValue = 0.0f;
            std::memcpy(&fValue, &nPattern, sizeof fValue);
            std::string strFixed;
            appendFixedOrRoundTrip(strFixed, fValue, 6);
            if (readBack(roundTripText(fValue)) != fValue || readBack(strFixed) != fValue) {
                ADD_FAILURE() << "bits " << std::hex << nPattern << ": " << roundTripText(fValue) << ", " << strFixed;
                // The test stops at the first failure, so one bad region cannot flood the output
                // with messages.
                return;
            }
            ++nChecked;
        }
    }
    // With a stride of 16381 there are 130584 patterns below the bound. With two signs that makes
    // 261168 checks, so the 200000 floor fails only if the loop is cut short.
    EXPECT_GT(nChecked, 200000);
}

TEST(RoundTripText, ADoubleAFloatHoldsIsWrittenAsThatFloat)
{
    struct DoubleTextCase {
        const char* szName;
        double dValue;
        const char* szExpected;
    };
    // Widened floats come out as the float's shortest text, such as 1.5e-06. A double that no
    // float holds keeps the double's own shortest text. The largest float gets 17 digits, because
    // its shortest float text, 3.4028235e38, lies above FLT_MAX.
    const DoubleTextCase cases[] = {
        {"a field's 1.5e-6 widened", static_cast<double>(1.5e-6f), "1.5e-06"},
        {"a field's 1e-10 widened", static_cast<double>(1e-10f), "1e-10"},
        {"a field's 0.35 widened", static_cast<double>(0.35f), "0.35"},
        {"the largest float, whose shortest text lies beyond it", static_cast<double>(std::numeric_limits<float>::max()),
         "3.4028234663852886e+38"},
        {"a double no float holds", 0.35, "0.35"},
        {"a double of 17 digits", 0.1 + 0.2, "0.30000000000000004"},
        {"beyond the float range", 1e300, "1e+300"},
        {"below the float range", 1e-300, "1e-300"},
    };
    for (const DoubleTextCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(roundTripText(c.dValue), c.szExpected);
    }
}

} // namespace
