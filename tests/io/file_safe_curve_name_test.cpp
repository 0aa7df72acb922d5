#include "io/file_safe_curve_name.h"

#include "core/record.h"

#include <gtest/gtest.h>

namespace {

TEST(FileSafeCurveName, ReplacesTheNineCharactersThatFileNamesCannotHold)
{
    struct Case {
        const char* szName;
        const char* szExpected;
    };
    const Case cases[] = {
        {"A/B", "A_B"},
        {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
        {"R&D 5%", "R&D 5%"},
        {"Спектр/1", "Спектр_1"},
        {"", "_"},
        {".", "_"},
        {"..", "__"},
        {"...", "..."},
        {"/", "_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(fileSafeName(QString::fromUtf8(c.szName)), QString::fromUtf8(c.szExpected));
    }
}

TEST(FileSafeCurveName, TakesTheCurveOfTheRecordAndIsEmptyOutsideIt)
{
    CRecord record;
    record.allocate(1, 3);
    record.curveNames[0] = QStringLiteral("x/y");
    record.curveNames[1] = QStringLiteral("..");
    EXPECT_EQ(fileSafeCurveName(record, 0), QStringLiteral("x_y"));
    EXPECT_EQ(fileSafeCurveName(record, 1), QStringLiteral("__"));
    // Indices 2 and -1 give an empty string, unlike the underscore that fileSafeName gives for an
    // empty name.
    EXPECT_TRUE(fileSafeCurveName(record, 2).isEmpty());
    EXPECT_TRUE(fileSafeCurveName(record, -1).isEmpty());
}

} // namespace
