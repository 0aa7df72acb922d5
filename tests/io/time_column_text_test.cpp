#include "io/time_column_text.h"

#include "core/finite_values.h"
#include "core/record_units.h"
#include "io/number_text.h"
#include "support/number_compare.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

using testsupport::isNear;

// The times of nCount lines written from dStart at dStep with nDecimals decimals, as a reader
// takes them: in single precision (what a record holds) and in double precision (what the
// step is judged on).
struct TimeColumnTimes {
    std::vector<float> stored;
    std::vector<double> written;
};

TimeColumnTimes timeColumnTimesOf(double dStart, double dStep, int nCount, int nDecimals)
{
    TimeColumnTimes times;
    for (int i = 0; i < nCount; ++i) {
        std::string strTime;
        numtext::appendFixed(strTime, dStart + i * dStep, nDecimals);
        float fTime = 0.0f;
        double dTime = 0.0;
        std::from_chars(strTime.data(), strTime.data() + strTime.size(), fTime);
        std::from_chars(strTime.data(), strTime.data() + strTime.size(), dTime);
        times.stored.push_back(fTime);
        times.written.push_back(dTime);
    }
    return times;
}

bool storedTimesIncrease(const std::vector<float>& stored)
{
    for (std::size_t i = 1; i < stored.size(); ++i)
        if (!(stored[i] > stored[i - 1]))
            return false;
    return true;
}

// Each text of the column, the failure naming the first that does not read back as its
// float; the texts' values in double precision go to vecValues.
::testing::AssertionResult readsBackAsStored(const CTimeColumnText& column, const std::vector<float>& stored,
                                             std::vector<double>& vecValues)
{
    vecValues.clear();
    for (std::size_t i = 0; i < stored.size(); ++i) {
        std::string strText;
        column.append(strText, i);
        float fRead = 0.0f;
        double dRead = 0.0;
        const auto floatRead = std::from_chars(strText.data(), strText.data() + strText.size(), fRead);
        std::from_chars(strText.data(), strText.data() + strText.size(), dRead);
        if (floatRead.ptr != strText.data() + strText.size() || fRead != stored[i])
            return ::testing::AssertionFailure() << "time " << i << " written \"" << strText << "\"";
        if (dRead != column.writtenValue(i))
            return ::testing::AssertionFailure() << "time " << i << " valued unlike its text \"" << strText << "\"";
        vecValues.push_back(dRead);
    }
    return ::testing::AssertionSuccess();
}

// The value of the shortest text that reads back as the float.
double shortestTextValue(float fTime)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, fTime);
    double dValue = 0.0;
    std::from_chars(buffer, result.ptr, dValue);
    return dValue;
}

// Times written evenly, read into floats that space them unevenly (near 20 000 s by up to a
// fifth of a step of 0.01 s), are written back as even times at every start, step and length
// single precision keeps apart: each text reads back as its float, and their step is the
// file's, without variation.
TEST(TimeColumnText, EvenTimesAreWrittenEvenAtEveryStartAndLength)
{
    const double starts[] = {-700.5, 0.0, 0.37, 100.0, 511.99, 600.0, 1023.9995, 5000.0, 10000.0, 20000.0, 65536.0};
    const double steps[] = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.02, 0.1};
    const int counts[] = {2, 3, 1000, 6000};
    int nChecked = 0;
    for (double dStart : starts) {
        for (double dStep : steps) {
            for (int nCount : counts) {
                const TimeColumnTimes times = timeColumnTimesOf(dStart, dStep, nCount, 7);
                if (!storedTimesIncrease(times.stored))
                    continue;
                SCOPED_TRACE(testing::Message() << "from " << dStart << " s at " << dStep << " s, " << nCount);
                const CTimeColumnText column(times.stored.data(), times.stored.size());
                std::vector<double> vecValues;
                ASSERT_TRUE(readsBackAsStored(column, times.stored, vecValues));
                const TimeStepStats stats = timeStepStats(vecValues.data(), nCount);
                // The file's step as far as the floats tell it: within their rounding at the
                // first and last time over the steps (two floats near 65 536 s, 0.0078 s apart,
                // hold 0.005 s as well as 0.007 s).
                const double dTold = (floatSpacing(times.stored.front()) + floatSpacing(times.stored.back())) /
                                     static_cast<double>(nCount - 1);
                EXPECT_TRUE(isNear(stats.meanStep, dStep, 1e-9, dTold));
                EXPECT_EQ(stats.maxDeviationPercent, 0.0);
                // The first time keeps its own shortest text.
                EXPECT_EQ(vecValues.front(), shortestTextValue(times.stored.front()));
                ++nChecked;
            }
        }
    }
    EXPECT_GT(nChecked, 250) << "most starts and steps single precision keeps apart";
}

// Times that are not quite even (1/300 s written with seven or nine decimals) or not even at
// all keep their stored value's own text where the even line would gain nothing, and vary in
// step no more than the file did, but for a hundred-thousandth of a step at each end.
TEST(TimeColumnText, OtherTimesVaryNoMoreThanTheirFile)
{
    struct UnevenTimesCase {
        const char* szName;
        double dStart;
        double dStep;
        int nCount;
        int nDecimals;
        int nGapAt; // the times from this one on a step later; 0: none
    };
    const UnevenTimesCase cases[] = {
        {"1/300 s from 0 s, seven decimals", 0.0, 1.0 / 300.0, 6000, 7, 0},
        {"1/300 s from 0 s, nine decimals", 0.0, 1.0 / 300.0, 6000, 9, 0},
        {"1/300 s from 600 s, seven decimals", 600.0, 1.0 / 300.0, 6000, 7, 0},
        {"1/300 s from 5000 s, seven decimals", 5000.0, 1.0 / 300.0, 6000, 7, 0},
        {"0.01 s from 0 s with a gap of one step", 0.0, 0.01, 2000, 7, 1000},
        {"0.01 s from 20 000 s with a gap of one step", 20000.0, 0.01, 2000, 7, 1000},
    };
    for (const UnevenTimesCase& c : cases) {
        SCOPED_TRACE(c.szName);
        TimeColumnTimes times = timeColumnTimesOf(c.dStart, c.dStep, c.nCount, c.nDecimals);
        if (c.nGapAt > 0) {
            const TimeColumnTimes later = timeColumnTimesOf(c.dStart + c.dStep, c.dStep, c.nCount, c.nDecimals);
            for (int i = c.nGapAt; i < c.nCount; ++i) {
                times.stored[static_cast<std::size_t>(i)] = later.stored[static_cast<std::size_t>(i)];
                times.written[static_cast<std::size_t>(i)] = later.written[static_cast<std::size_t>(i)];
            }
        }
        ASSERT_TRUE(storedTimesIncrease(times.stored));
        const CTimeColumnText column(times.stored.data(), times.stored.size());
        std::vector<double> vecValues;
        ASSERT_TRUE(readsBackAsStored(column, times.stored, vecValues));
        const double dFileVariation = timeStepStats(times.written.data(), c.nCount).maxDeviationPercent;
        EXPECT_LE(timeStepStats(vecValues.data(), c.nCount).maxDeviationPercent, dFileVariation + 0.002);
    }

    const std::vector<float> gap{0.0f, 0.01f, 0.02f, 0.04f};
    const CTimeColumnText column(gap.data(), gap.size());
    std::string strTexts;
    for (std::size_t i = 0; i < gap.size(); ++i) {
        column.append(strTexts, i);
        strTexts += ' ';
    }
    EXPECT_EQ(strTexts, "0 0.01 0.02 0.04 ");
}

// The evenest values of the times of a file, read into single precision, vary in step no more
// than the file did, each reading back as its float: files of 50 to 2000 Hz printed with "%.3f"
// to "%.7f" from 0, -5, 123.456 and 10 000 s, evenly sampled or with a step drifting by 2.9 %,
// and the 1/300 s files above. (The column's own texts are no such promise: a 514 Hz file
// printed with "%.4f" from 123.456 s varies by 2.80 %, its column by 3.05 %.)
TEST(TimeColumnText, EvenestValuesVaryNoMoreThanTheirFile)
{
    const double rates[] = {50.0, 60.0, 128.0, 300.0, 512.0, 514.0, 541.0, 1000.0, 2000.0};
    const double starts[] = {0.0, -5.0, 123.456, 1e4};
    const double drifts[] = {0.0, 0.0145};
    constexpr int kCount = 401;
    int nChecked = 0;
    for (const double dRate : rates) {
        for (int nDecimals = 3; nDecimals <= 7; ++nDecimals) {
            for (const double dStart : starts) {
                for (const double dDrift : drifts) {
                    TimeColumnTimes times;
                    for (int i = 0; i < kCount; ++i) {
                        const double dTime =
                            dStart + (i + dDrift * i * (i - (kCount - 1.0)) / (kCount - 1.0)) / dRate;
                        const TimeColumnTimes one = timeColumnTimesOf(dTime, 0.0, 1, nDecimals);
                        times.stored.push_back(one.stored.front());
                        times.written.push_back(one.written.front());
                    }
                    if (!storedTimesIncrease(times.stored))
                        continue;
                    SCOPED_TRACE(testing::Message() << dRate << " Hz, %." << nDecimals << "f from " << dStart
                                                    << " s, drift " << dDrift);
                    const double dFileVariation = timeStepStats(times.written.data(), kCount).maxDeviationPercent;

                    const std::vector<double> values = evenestTimeValues(times.stored.data(), times.stored.size());

                    ASSERT_EQ(values.size(), times.stored.size());
                    for (std::size_t i = 0; i < values.size(); ++i)
                        ASSERT_EQ(static_cast<float>(values[i]), times.stored[i]) << "time " << i;
                    EXPECT_LE(timeStepStats(values.data(), kCount).maxDeviationPercent, dFileVariation + 1e-9);
                    ++nChecked;
                }
            }
        }
    }
    EXPECT_GT(nChecked, 250);
}

// Even times are written as "%g" writes their decimals where six digits hold them, else with
// every digit in the same form; times the column cannot judge (fewer than two, not
// increasing) as "%g" where it reads back, else in their shortest text.
TEST(TimeColumnText, TimesAreWrittenAsGeneralNumbers)
{
    struct TimeTextsCase {
        const char* szName;
        std::vector<float> times;
        const char* szTexts;
    };
    const TimeTextsCase cases[] = {
        {"even from 0 s", {0.0f, 5e-5f, 1e-4f}, "0 5e-05 0.0001 "},
        {"even from 600 s", {600.0f, 600.0005f, 600.001f}, "600 600.0005 600.001 "},
        {"even from 20 000 s", {20000.0f, 20000.01f, 20000.02f}, "20000 20000.01 20000.02 "},
        {"even, seven digits in an exponent", {1.234567e-5f, 1.234568e-5f, 1.234569e-5f},
         "1.234567e-05 1.234568e-05 1.234569e-05 "},
        {"even, seven and eight digits in whole seconds", {12345670.0f, 12345671.0f, 12345672.0f},
         "1.234567e+07 12345671 12345672 "},
        {"one time", {600.0005f}, "600.0005 "},
        {"a time repeated", {1000.0f, 1000.005f, 1000.005f}, "1000 1000.005 1000.005 "},
        {"times running back", {2.0f, 1.0f, 123.45679f}, "2 1 123.45679 "},
    };
    for (const TimeTextsCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const CTimeColumnText column(c.times.data(), c.times.size());
        std::string strTexts;
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            column.append(strTexts, i);
            strTexts += ' ';
        }
        EXPECT_EQ(strTexts, c.szTexts);
    }
}

// A record whose times are even but for single precision and whose step has no short decimal
// (1/300 s, as a TH file at 300 Hz gives them from 600 s or 20 000 s) starts with its own first
// time, not with a decimal the shortest step moved off it ("600.00000037").
TEST(TimeColumnText, AnEvenRecordStartsWithItsOwnFirstTime)
{
    const double starts[] = {0.0, 600.0, 20000.0};
    for (const double dStart : starts) {
        SCOPED_TRACE(dStart);
        std::vector<float> stored;
        for (int i = 0; i < 6000; ++i)
            stored.push_back(static_cast<float>(dStart + i / 300.0));
        const CTimeColumnText column(stored.data(), stored.size());
        std::vector<double> vecValues;
        ASSERT_TRUE(readsBackAsStored(column, stored, vecValues));
        std::string strFirst;
        column.append(strFirst, 0);
        EXPECT_EQ(strFirst, testing::PrintToString(dStart));
        EXPECT_EQ(timeStepStats(vecValues.data(), static_cast<int>(vecValues.size())).maxDeviationPercent, 0.0);
    }
}

} // namespace
