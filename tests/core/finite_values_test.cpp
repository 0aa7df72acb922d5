/*
 * Checks that curvesNotFinite names each curve of a record that holds an infinite or NaN value, in
 * curve order. The value may sit in the curve's points in use, its ZPA, its damping or its
 * plot-region bounds. It also checks that notFiniteRefusal gives text exactly when that list is
 * non-empty. Each case starts from a fresh two-curve record and spoils one or two fields, so no
 * case sees another's changes. A second test fixes the exact refusal text in each interface
 * language.
 */
#include "core/finite_values.h"

#include "core/record.h"
#include "core/string_resources.h"

#include "support/language_scope.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>
#include <memory>

namespace {

// The spoilers write these into single fields, and -kInfinity covers the negative side. FLT_MAX is
// the largest finite float, so the cases using it and these constants sit on either side of the
// line between finite and not.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// Two curves, C1 and C2, of three points each, every value finite; a fourth slot beyond the
// points in use.
std::unique_ptr<CRecord> twoCurveRecord()
{
    std::unique_ptr<CRecord> pRecord(
        testsupport::makeRecord(CRecord::kSpectra, {{{1, 2, 3, 4}, {5, 6, 7, 8}}, {{1, 2, 3, 4}, {2, 3, 4, 5}}}));
    // Only the first three points of each curve are in use. Index 3 is a slot, so an infinity
    // written there must not count.
    pRecord->pNumPoints = {3, 3};
    return pRecord;
}

TEST(FiniteValuesTest, CurvesHoldingAValueThatIsNotFiniteAreNamedInOrder)
{
    struct FiniteValuesCase {
        const char* szName;
        std::function<void(CRecord&)> fnSpoil;
        QStringList expected;
    };
    // Values that mark something as unset, a ZPA of -FLT_MAX or a damping of -1, are still finite
    // and must not name a curve. Only infinity and NaN do, wherever they sit.
    const FiniteValuesCase cases[] = {
        {"every value finite", [](CRecord&) {}, {}},
        {"the largest float is finite", [](CRecord& r) { r.ppY[0][1] = FLT_MAX; r.ppX[1][2] = -FLT_MAX; }, {}},
        {"an unset ZPA is finite", [](CRecord& r) { r.pZpa[0] = -FLT_MAX; }, {}},
        {"beyond the points in use is no value", [](CRecord& r) { r.ppY[0][3] = kInfinity; }, {}},
        {"an infinite ordinate", [](CRecord& r) { r.ppY[1][0] = kInfinity; }, {QStringLiteral("C2")}},
        {"a NaN ordinate", [](CRecord& r) { r.ppY[0][2] = kNan; }, {QStringLiteral("C1")}},
        {"an infinite abscissa", [](CRecord& r) { r.ppX[0][1] = -kInfinity; }, {QStringLiteral("C1")}},
        {"an infinite ZPA", [](CRecord& r) { r.pZpa[1] = kInfinity; }, {QStringLiteral("C2")}},
        {"an unset damping is finite", [](CRecord& r) { r.pDamping[1] = -1.0f; }, {}},
        {"the largest damping is finite", [](CRecord& r) { r.pDamping[0] = FLT_MAX; }, {}},
        {"an infinite damping", [](CRecord& r) { r.pDamping[0] = kInfinity; }, {QStringLiteral("C1")}},
        {"a minus infinite damping", [](CRecord& r) { r.pDamping[1] = -kInfinity; }, {QStringLiteral("C2")}},
        {"a NaN damping", [](CRecord& r) { r.pDamping[1] = kNan; }, {QStringLiteral("C2")}},
        {"an infinite abscissa maximum of the plot region", [](CRecord& r) { r.pFreqMaximum[0] = kInfinity; },
         {QStringLiteral("C1")}},
        {"a NaN abscissa minimum of the plot region", [](CRecord& r) { r.pFreqMinimum[1] = kNan; },
         {QStringLiteral("C2")}},
        {"an infinite ordinate minimum of the plot region", [](CRecord& r) { r.pAccelMinimum[0] = -kInfinity; },
         {QStringLiteral("C1")}},
        {"a NaN ordinate maximum of the plot region", [](CRecord& r) { r.pAccelMaximum[1] = kNan; },
         {QStringLiteral("C2")}},
        {"both curves", [](CRecord& r) { r.ppY[1][2] = kNan; r.ppY[0][0] = -kInfinity; },
         {QStringLiteral("C1"), QStringLiteral("C2")}},
    };
    for (const FiniteValuesCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // A new record for every case, since each fnSpoil changes the record in place.
        std::unique_ptr<CRecord> pRecord = twoCurveRecord();
        c.fnSpoil(*pRecord);

        EXPECT_EQ(curvesNotFinite(*pRecord), c.expected);
        // Only whether the refusal is empty is compared here; its wording is fixed by the language
        // test below.
        EXPECT_EQ(notFiniteRefusal(*pRecord).isEmpty(), c.expected.isEmpty());
    }
}

TEST(FiniteValuesTest, TheRefusalNamesTheCurvesInTheInterfaceLanguage)
{
    std::unique_ptr<CRecord> pRecord = twoCurveRecord();
    // One curve infinite and the other NaN, so the refusal must list both names, C1 before C2,
    // joined by a comma and a blank.
    pRecord->ppY[0][0] = kInfinity;
    pRecord->ppY[1][0] = kNan;
    struct RefusalCase {
        int nLanguage;
        QString strExpected;
    };
    const RefusalCase cases[] = {
        {kLanguageEnglish, QStringLiteral("ERROR: C1, C2: the result holds values that are infinite, undefined (nan) or greater than "
                           "3.4E+38 in magnitude; no record is made of it.\r\n")},
        {kLanguageRussian, QStringLiteral("ERROR: C1, C2: результат содержит бесконечные или неопределённые (nan) значения либо "
                           "значения больше 3.4E+38 по модулю; запись из него не создана.\r\n")},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.nLanguage);
        // The language is set by a scope object that lives for this iteration only.
        const testsupport::InterfaceLanguageScope language(c.nLanguage);
        EXPECT_EQ(notFiniteRefusal(*pRecord), c.strExpected);
    }
}

} // namespace
