/*
 * Checks the helpers behind the accelerogram import dialogs: the file preview text, the example
 * shown for each file type, and the clamping of remembered choices to valid start values. It also
 * checks that every dialog text loads non-empty in English and Russian. Only the preview test uses
 * the fixture, because it needs the fixture's temporary folder.
 */
#include "io/accel_import_dialog_texts.h"

#include "accel_import_test_support.h"
#include "core/string_resources.h"
#include "io/accel_import_strings.h"

#include <gtest/gtest.h>

namespace {

using acceltest::AccelImportTest;

// Adds nothing of its own; it only gives the preview test the fixture's tempDir and writeFile.
class AccelDialogTextsTest : public AccelImportTest {};

TEST_F(AccelDialogTextsTest, ThePreviewShowsAtMostElevenLinesWithNothingAfterTheLast)
{
    // Twenty lines ending in CRLF, so one input tests both the cut after eleven lines and the
    // conversion of CRLF to LF.
    QByteArray longText;
    for (int i = 1; i <= 20; ++i)
        longText += QByteArray::number(i) + "\r\n";
    struct Case {
        const char* szName;
        QByteArray text;
        QString strExpected;
    };
    // Each expected preview joins lines with a single LF and has none after the last line, whether
    // or not the input ends in a line feed. The last case's bytes are not UTF-8 and must be read
    // as Windows-1251.
    const Case cases[] = {
        {"three lines", "1\r\n2\r\n3\r\n", QStringLiteral("1\n2\n3")},
        {"no final line feed", "1\n2", QStringLiteral("1\n2")},
        {"twenty lines", longText, QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11")},
        {"Windows-1251 text", "\xC7\xE0\xEF\xE8\xF1\xFC\n1\n", QString::fromUtf8("Запись\n1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(accelFilePreview(writeFile(QStringLiteral("p.th"), c.text)), c.strExpected);
    }
    // A file that cannot be read gives no value at all, which is different from an empty preview.
    EXPECT_EQ(accelFilePreview(tempDir.filePath(QStringLiteral("missing.th"))), std::nullopt);
}

TEST(AccelDialogTexts, EveryTypeHasItsExample)
{
    EXPECT_TRUE(accelFileTypeExample(1).startsWith(QStringLiteral("4620 0.0033333\n -3.498728   \n")));
    EXPECT_EQ(accelFileTypeExample(2).count(u'\n'), 5);
    EXPECT_TRUE(accelFileTypeExample(3).endsWith(QStringLiteral(" -2.250177e-003")));
    // Type 4 has no example, so its example box is expected to be blank.
    EXPECT_TRUE(accelFileTypeExample(4).isEmpty());
}

TEST(AccelDialogTexts, StartsOnTheRememberedChoicesWithinTheirRanges)
{
    struct Case {
        int nRemembered;
        bool bRawDisabled;
        int nType;
    };
    // Remembered indices 0, 1 and 2 start on types 1, 2 and 3. With raw disabled, index 2 falls
    // back to type 1 while index 1 still gives type 2. Indices outside 0..2, such as 5 or -1,
    // start on type 1.
    const Case types[] = {{0, false, 1}, {1, false, 2}, {2, false, 3}, {2, true, 1},
                          {1, true, 2},  {5, false, 1}, {-1, false, 1}};
    for (const Case& c : types) {
        SCOPED_TRACE(c.nRemembered);
        EXPECT_EQ(initialAccelFileType(c.nRemembered, c.bRawDisabled), c.nType);
    }
    // A remembered unit index in range is kept as it is; 5 and -1 fall back to unit 0.
    EXPECT_EQ(shownAccelInputUnit(2), 2);
    EXPECT_EQ(shownAccelInputUnit(5), 0);
    EXPECT_EQ(shownAccelInputUnit(-1), 0);
}

} // namespace

namespace {

TEST(AccelImportStrings, EveryTextExistsInBothLanguages)
{
    // A text left out of this list is not checked for a translation.
    const unsigned ids[] = {kStrStepInvalid, kStrDurationInvalid, kStrImportAccelFromFile, kStrReadCountMismatch,
                            kStrPointsReadAskStep, kStrVmFilter, kStrNotAllAccelsLoaded, kStrAccelsAdded,
                            kStrStepVariationExceeds, kStrFewerThanTwoSamples, kStrLineNotANumber,
                            kStrLineSkippedNotANumber, kStrTimeNotIncreasing, kStrTimeTooCloseForFloat, kStrExtraValuesIgnored, kStrVmCannotOpen,
                            kStrVmMalformed, kStrStepNotPositive, kStrEnterPositiveStepOrDuration,
                            kStrEnterPositiveTimeStep, kStrNoSamples, kStrLineNotFinite, kStrAccelTypeCaption,
                            kStrAccelTypeGroup,
                            kStrAccelTypeSingle,
                            kStrAccelTypeTimeAccel, kStrAccelTypeRaw, kStrAccelExampleGroup, kStrAccelUnitsGroup,
                            kStrUnitMetresPerSecond2, kStrUnitG, kStrUnitCentimetresPerSecond2,
                            kStrUnitMillimetresPerSecond2, kStrAccelButtonHelp, kStrAccelButtonOpen,
                            kStrAccelButtonCancel, kStrAccelButtonOk, kStrAccelStepCaption, kStrAccelStepLabel,
                            kStrAccelDurationLabel, kStrInsertStepCaption, kStrInsertStepLabel, kStrExportTypeCaption,
                            kStrExportTypeGroup, kStrExportTypeTh, kStrExportTypeTimeAccel, kStrExportPatternGroup};
    for (const unsigned nId : ids) {
        SCOPED_TRACE(nId);
        const QString strEnglish = loadString(nId, kLanguageEnglish);
        const QString strRussian = loadString(nId, kLanguageRussian);
        EXPECT_FALSE(strEnglish.isEmpty());
        EXPECT_FALSE(strRussian.isEmpty());
        // The two languages take the same printf arguments.
        EXPECT_EQ(strEnglish.count(u'%'), strRussian.count(u'%'));
    }
    // The type dialog's caption uses an en dash written as UTF-8, while the export dialog's uses a
    // plain hyphen; both spellings are pinned exactly.
    EXPECT_EQ(loadString(kStrAccelTypeTimeAccel, kLanguageEnglish), QString::fromUtf8("Time – Acceleration"));
    EXPECT_EQ(loadString(kStrExportTypeTimeAccel, kLanguageEnglish), QStringLiteral("Time - Acceleration"));
}

} // namespace
