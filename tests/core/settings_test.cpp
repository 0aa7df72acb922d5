/*
 * Checks CSettings against its [Settings] profile section. It compares the construction values
 * with the values load gives for missing keys. It covers the range rules of load and of the
 * setters, and how float texts are read and written. It also covers the log-font keys, the window
 * rectangle rules, reset, copying, the language queries and the log line. Load and save work only
 * through the store installed by CProfileStore::setApplication. So each test first installs a
 * store on a file in its own temporary folder, and TearDown removes that store.
 */
#include "core/settings.h"
#include "core/log_file.h"
#include "platform/code_page.h"
#include "platform/profile_store.h"

#include "support/number_compare.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <memory>

using testsupport::isNear;

// Floats read back from the profile: the same value, to rounding.
constexpr double kSettingsTolerance = 1e-12;

// An inline namespace, so the fixture and the tables are named unqualified in the TEST_F bodies
// below.
inline namespace settings_test
{
// Every test runs against a profile file of its own in a temporary folder, installed as the
// application's profile; the user's real profile is never opened.
class SettingsTest : public ::testing::Test
{
protected:
    // Every profile path is built inside tempDir, so nothing below can run without it.
    void SetUp() override { ASSERT_TRUE(tempDir.isValid()); }

    // Removing the store keeps a later test from loading or saving through this test's file.
    void TearDown() override { CProfileStore::setApplication(nullptr); }

    // Writes the INI text to a file of its own and installs a store on it. A new name each
    // time: QSettings keeps what it read of a file and may not notice a rewrite within the
    // same millisecond.
    void installProfile(const QByteArray& text)
    {
        // The store goes first, so if the ASSERT below fails and returns, no store is left
        // installed, not even the previous case's.
        CProfileStore::setApplication(nullptr);
        // The counter gives profile1.ini, profile2.ini and so on within one test.
        strProfilePath = tempDir.filePath(QStringLiteral("profile%1.ini").arg(++nProfileCount));
        QFile file(strProfilePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        // The store is built only after the file is closed, so it reads the complete text.
        CProfileStore::setApplication(std::make_unique<CProfileStore>(strProfilePath));
    }

    // A fresh profile file of another name, installed; returns its store.
    CProfileStore& installEmptyProfile(const QString& strName)
    {
        // The named file does not exist yet. save writes into it, and storedText then reads back
        // what save wrote.
        CProfileStore::setApplication(std::make_unique<CProfileStore>(tempDir.filePath(strName)));
        return *CProfileStore::application();
    }

    static QString storedText(const char* szKey)
    {
        // "<missing>" as the fallback tells an absent key apart from one stored with empty text.
        return CProfileStore::application()->readString(CSettings::strSection, QLatin1String(szKey),
                                                        QStringLiteral("<missing>"));
    }

    // The folder and every profile written into it go away with the fixture at the end of each
    // test.
    QTemporaryDir tempDir;
    QString strProfilePath;
    int nProfileCount = 0;
};

// The 39 keys of the section with a value different from every default.
const QByteArray kFullProfile = "[Settings]\n"
                                "DefaultPenWidth=4\n"
                                "ZpaInLegend=1\n"
                                "WindowLeftPosition=30\n"
                                "WindowTopPosition=40\n"
                                "WindowWidth=900\n"
                                "WindowHeight=600\n"
                                "GUILanguageId=1\n"
                                "AutoBackupTimeout=10\n"
                                "SMAReferecneSpectrType=1\n"
                                "SMAFreqenceSpectrType=1\n"
                                "SMAMultType=4\n"
                                "SMAClippingType=2\n"
                                "SMAMultValue=1.250000\n"
                                "SMACheckConvert=1\n"
                                "SMACheckAddToProject=1\n"
                                "SMACheckAddClippingToProject=1\n"
                                "SMAShowPreviewFla=1\n"
                                "SMAUserFreqRangeFlag=1\n"
                                "SMAEnableManualCorrection=1\n"
                                "SMAUserSMax=33\n"
                                "SMAManualMinFreqUser=0.500000\n"
                                "SMAManualMaxFreqUser=50.000000\n"
                                "TreeBarSize=210\n"
                                "ListBarSize=120\n"
                                "ShowTreeBar=0\n"
                                "ShowListBar=0\n"
                                "SMAReportFile=/home/user/margin report.rtf\n"
                                "LegendFontSize=12\n"
                                "axisFontSize=14\n"
                                "LegendFontIsBold=0\n"
                                "AxisFontIsBold=0\n"
                                "LegendFontName=Tahoma\n"
                                "AxisFontName=Verdana\n"
                                "LegendLogFont=\"12,0,0,0,700,1,0,0,204,0,0,0,0,Times New Roman\"\n"
                                "AxisLogFont=\"-11,0,0,0,400,0,1,1,0,3,2,1,34,Courier New\"\n"
                                "RemoveVMAfterLoad=0\n"
                                "AxisFontColor=255\n"
                                "LegendFontColor=65280\n"
                                "ImportAccelThreshold=7\n";

// The key names are spelled exactly as the profile stores them, in the order of kFullProfile. They
// are compared one by one before and after a save.
const char* const kAllKeys[] = {
    "DefaultPenWidth", "ZpaInLegend", "WindowLeftPosition", "WindowTopPosition", "WindowWidth",
    "WindowHeight", "GUILanguageId", "AutoBackupTimeout", "SMAReferecneSpectrType", "SMAFreqenceSpectrType",
    "SMAMultType", "SMAClippingType", "SMAMultValue", "SMACheckConvert", "SMACheckAddToProject",
    "SMACheckAddClippingToProject", "SMAShowPreviewFla", "SMAUserFreqRangeFlag", "SMAEnableManualCorrection",
    "SMAUserSMax", "SMAManualMinFreqUser", "SMAManualMaxFreqUser", "TreeBarSize", "ListBarSize",
    "ShowTreeBar", "ShowListBar", "SMAReportFile", "LegendFontSize", "axisFontSize", "LegendFontIsBold",
    "AxisFontIsBold", "LegendFontName", "AxisFontName", "LegendLogFont", "AxisLogFont", "RemoveVMAfterLoad",
    "AxisFontColor", "LegendFontColor", "ImportAccelThreshold"};
} // namespace

// Construction values differ in several places from what load gives for missing keys. The window
// rectangle is null, the maximum frequency is 0 rather than 100, and both log fonts are all-zero
// rather than the default fonts.
TEST_F(SettingsTest, ConstructionGivesTheConstructionValues)
{
    const CSettings settings;
    EXPECT_EQ(settings.defaultPenWidth(), 2);
    EXPECT_FALSE(settings.zpaInLegend());
    EXPECT_TRUE(settings.windowRect().isNull());
    EXPECT_EQ(settings.languageId(), -1);
    EXPECT_EQ(settings.autoBackupTimeout(), 5);
    EXPECT_EQ(settings.smaMultType(), 0);
    EXPECT_TRUE(isNear(settings.smaMultValue(), 0.1f, kSettingsTolerance, kSettingsTolerance));
    EXPECT_EQ(settings.smaManualMaxFreq(), 0.0f);
    EXPECT_TRUE(settings.showTreeBar());
    EXPECT_TRUE(settings.showListBar());
    EXPECT_EQ(settings.legendLogFont(), LogFont{});
    EXPECT_EQ(settings.axisLogFont(), LogFont{});
    EXPECT_TRUE(settings.removeVmAfterLoad());
    // makeRgb(100, 100, 150) is the axis colour a new object starts with. The legend colour starts
    // at 0.
    EXPECT_EQ(settings.axisFontColor(), makeRgb(100, 100, 150));
    EXPECT_EQ(settings.legendFontColor(), 0u);
    EXPECT_EQ(settings.importAccelThreshold(), 3);
    // Unit tables count as not loaded until units.load is called.
    EXPECT_FALSE(settings.units.isLoaded());
}

TEST_F(SettingsTest, InstanceIsOneObject)
{
    // Each call returns the same object.
    EXPECT_EQ(&CSettings::instance(), &CSettings::instance());
}

TEST_F(SettingsTest, LoadAndSaveRefuseWithoutAnApplicationProfile)
{
    // No application store: load must fail and leave every member as it was. The pen width of 5
    // set below shows this.
    CProfileStore::setApplication(nullptr);
    CSettings settings;
    settings.setDefaultPenWidth(5);
    EXPECT_FALSE(settings.load());
    EXPECT_EQ(settings.defaultPenWidth(), 5);
    EXPECT_FALSE(settings.save());
}

TEST_F(SettingsTest, EmptyProfileGivesTheMissingKeyValues)
{
    installProfile("");
    CSettings settings;
    // The rectangle is set before loading. With no window keys, load leaves it as set.
    settings.setWindowRect({1, 2, 300, 400});
    ASSERT_TRUE(settings.load());

    EXPECT_EQ(settings.defaultPenWidth(), 2);
    EXPECT_EQ(settings.windowRect(), (WindowRect{1, 2, 300, 400}));
    EXPECT_EQ(settings.languageId(), -1);
    EXPECT_TRUE(isNear(settings.smaMultValue(), 0.1f, kSettingsTolerance, kSettingsTolerance));
    EXPECT_EQ(settings.smaManualMinFreq(), 0.0f);
    // A missing SMAManualMaxFreqUser loads as 100. A new object starts at 0.
    EXPECT_EQ(settings.smaManualMaxFreq(), 100.0f);
    EXPECT_EQ(settings.legendLogFont(), defaultLegendLogFont());
    EXPECT_EQ(settings.axisLogFont(), defaultAxisLogFont());
    EXPECT_EQ(settings.importAccelThreshold(), 3);

    // The members no feature reads show through what save writes.
    installEmptyProfile(QStringLiteral("out.ini"));
    // Some members have no getter. Their values are seen only in the key texts that save writes to
    // out.ini.
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(storedText("SMAUserSMax"), QStringLiteral("80"));
    EXPECT_EQ(storedText("LegendFontIsBold"), QStringLiteral("1"));
    EXPECT_EQ(storedText("AxisFontIsBold"), QStringLiteral("1"));
    EXPECT_EQ(storedText("LegendFontSize"), QStringLiteral("16"));
    EXPECT_EQ(storedText("LegendFontName"), QStringLiteral("Arial"));
    EXPECT_EQ(storedText("SMAManualMaxFreqUser"), QStringLiteral("100.000000"));
    // The log font is written as comma-separated fields with the face name last. The legend weight
    // is 400 and the axis weight is 700.
    EXPECT_EQ(storedText("LegendLogFont"), QStringLiteral("16,0,0,0,400,0,0,0,0,9,32,4,32,Arial"));
    EXPECT_EQ(storedText("AxisLogFont"), QStringLiteral("16,0,0,0,700,0,0,0,0,9,32,4,32,Arial"));
}

TEST_F(SettingsTest, EveryKeySurvivesLoadAndSave)
{
    installProfile(kFullProfile);
    CSettings settings;
    ASSERT_TRUE(settings.load());
    EXPECT_EQ(settings.defaultPenWidth(), 4);
    // Left 30, top 40, width 900, height 600 give right = 30 + 900 = 930 and bottom = 40 + 600 =
    // 640.
    EXPECT_EQ(settings.windowRect(), (WindowRect{30, 40, 930, 640}));
    EXPECT_EQ(settings.smaMultType(), 4);
    EXPECT_TRUE(isNear(settings.smaMultValue(), 1.25, kSettingsTolerance, kSettingsTolerance));
    EXPECT_EQ(settings.smaReportFile(), QStringLiteral("/home/user/margin report.rtf"));
    EXPECT_EQ(settings.legendLogFont().faceName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(settings.axisLogFont().nHeight, -11);

    // The texts are read from the full profile's store before the store is swapped, so save's
    // output can be compared with the input key for key.
    QStringList original;
    for (const char* szKey : kAllKeys)
        original << storedText(szKey);
    installEmptyProfile(QStringLiteral("copy.ini"));
    ASSERT_TRUE(settings.save());
    for (std::size_t i = 0; i < std::size(kAllKeys); ++i)
    {
        SCOPED_TRACE(kAllKeys[i]);
        // Every key must come back with the same text it was loaded from, down to the float and
        // font formatting.
        EXPECT_EQ(storedText(kAllKeys[i]), original[static_cast<qsizetype>(i)]);
    }

    // The copy.ini store is still installed, so this load reads what save has just written.
    CSettings reloaded;
    ASSERT_TRUE(reloaded.load());
    EXPECT_EQ(reloaded.legendLogFont(), settings.legendLogFont());
    // The colour integers map to bytes with red lowest: AxisFontColor 255 is makeRgb(255, 0, 0),
    // and LegendFontColor 65280 = 255 × 256 is makeRgb(0, 255, 0).
    EXPECT_EQ(reloaded.axisFontColor(), makeRgb(255, 0, 0));
    EXPECT_EQ(reloaded.legendFontColor(), makeRgb(0, 255, 0));
}

TEST_F(SettingsTest, SavedProfileSurvivesANewStore)
{
    CSettings settings;
    settings.setLanguageId(0);
    settings.setSmaManualMinFreq(2.5f);
    // A path with Cyrillic letters and a comma must survive the profile unchanged.
    settings.setSmaReportFile(QStringLiteral("/tmp/отчёт, запас.rtf"));
    installEmptyProfile(QStringLiteral("persist.ini"));
    ASSERT_TRUE(settings.save());
    // A new store on the same file means reloaded gets its values from the file on disk, not from
    // the saving store.
    CProfileStore::setApplication(std::make_unique<CProfileStore>(tempDir.filePath(QStringLiteral("persist.ini"))));

    CSettings reloaded;
    ASSERT_TRUE(reloaded.load());
    // Language 0 is a valid id, and it must be written and read back as such.
    EXPECT_EQ(reloaded.languageId(), 0);
    EXPECT_EQ(reloaded.smaManualMinFreq(), 2.5f);
    EXPECT_EQ(reloaded.smaReportFile(), QStringLiteral("/tmp/отчёт, запас.rtf"));
}

TEST_F(SettingsTest, SaveReportsAProfileThatCannotBeWritten)
{
    CSettings settings;
    // A folder where the file should be: no file can be written there, whoever runs the test.
    CProfileStore::setApplication(std::make_unique<CProfileStore>(tempDir.path()));
    EXPECT_FALSE(settings.save());
}

TEST_F(SettingsTest, WindowRuleOnLoad)
{
    struct Case
    {
        const char* szName;
        int nWidth;
        int nHeight;
        WindowRect rcExpected;
    };
    const WindowRect rcBefore{5, 6, 7, 8};
    // A small size is raised to a minimum of 250 by 150. Width 100 becomes 250, so right = 20 +
    // 250 = 270. Height 100 becomes 150, so bottom = 30 + 150 = 180. A zero or negative width or
    // height leaves the rectangle that was there before the load.
    const Case cases[] = {
        {"small size raised to 250 by 150", 100, 100, {20, 30, 270, 180}},
        {"size taken as stored", 800, 500, {20, 30, 820, 530}},
        {"zero width leaves the rectangle", 0, 500, rcBefore},
        {"zero height leaves the rectangle", 500, 0, rcBefore},
        {"negative width leaves the rectangle", -300, 500, rcBefore},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        installProfile(QByteArray("[Settings]\nWindowLeftPosition=20\nWindowTopPosition=30\nWindowWidth=")
                       + QByteArray::number(c.nWidth) + "\nWindowHeight=" + QByteArray::number(c.nHeight) + "\n");
        CSettings settings;
        // A non-null rectangle is set first, so "leaves the rectangle" can be told apart from a
        // reset.
        settings.setWindowRect(rcBefore);
        ASSERT_TRUE(settings.load());
        EXPECT_EQ(settings.windowRect(), c.rcExpected);
    }
}

TEST_F(SettingsTest, WindowCornerBeyond32BitsLeavesTheRectangle)
{
    // 2147483600 + 900 is above the int maximum of 2147483647, so the right edge cannot be held.
    // The rectangle keeps its null construction value.
    installProfile("[Settings]\nWindowLeftPosition=2147483600\nWindowTopPosition=0\nWindowWidth=900\n"
                   "WindowHeight=600\n");
    CSettings settings;
    ASSERT_TRUE(settings.load());
    EXPECT_TRUE(settings.windowRect().isNull());
}

TEST_F(SettingsTest, EmptyWindowRectangleIsNotSaved)
{
    // Width 0 makes load keep the empty rectangle from construction.
    installProfile("[Settings]\nWindowLeftPosition=0\nWindowTopPosition=0\nWindowWidth=0\nWindowHeight=500\n");
    CSettings settings;
    ASSERT_TRUE(settings.load());
    EXPECT_TRUE(settings.windowRect().isEmpty());
    installEmptyProfile(QStringLiteral("out.ini"));
    ASSERT_TRUE(settings.save());
    // save leaves out all four window keys for an empty rectangle, while the other keys are still
    // written.
    for (const char* szKey : {"WindowLeftPosition", "WindowTopPosition", "WindowWidth", "WindowHeight"})
        EXPECT_FALSE(CProfileStore::application()->contains(CSettings::strSection, QLatin1String(szKey))) << szKey;
    EXPECT_TRUE(CProfileStore::application()->contains(CSettings::strSection, QStringLiteral("DefaultPenWidth")));
}

// On load, the pen width is taken only in 1 to 15 and the import threshold only in 0 to 100.
// Anything else, including a text that is not a number, gives 2 and 3. The seismic margin choices
// are taken as stored, even values their setters refuse, such as multiplier type 5 or clipping
// type 3.
TEST_F(SettingsTest, PenWidthAndThresholdOutOfRangeLoadAsDefaultsSeismicMarginChoicesAsStored)
{
    struct Case
    {
        const char* szLine;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        int (*read)(const CSettings&);
        int nExpected;
    };
    auto penWidth = [](const CSettings& s) { return s.defaultPenWidth(); };
    auto referenceType = [](const CSettings& s) { return s.smaReferenceSpectrumType(); };
    auto frequencyType = [](const CSettings& s) { return s.smaFrequencySpectrumType(); };
    auto multType = [](const CSettings& s) { return s.smaMultType(); };
    auto clippingType = [](const CSettings& s) { return s.smaClippingType(); };
    auto threshold = [](const CSettings& s) { return s.importAccelThreshold(); };
    const Case cases[] = {
        {"DefaultPenWidth=0", penWidth, 2},
        {"DefaultPenWidth=-4", penWidth, 2},
        {"DefaultPenWidth=1", penWidth, 1},
        {"DefaultPenWidth=15", penWidth, 15},
        {"DefaultPenWidth=16", penWidth, 2},
        {"DefaultPenWidth=2000000000", penWidth, 2},
        {"SMAReferecneSpectrType=2", referenceType, 2},
        {"SMAReferecneSpectrType=-1", referenceType, -1},
        {"SMAReferecneSpectrType=1", referenceType, 1},
        {"SMAFreqenceSpectrType=7", frequencyType, 7},
        {"SMAMultType=5", multType, 5},
        {"SMAMultType=-1", multType, -1},
        {"SMAMultType=4", multType, 4},
        {"SMAClippingType=3", clippingType, 3},
        {"SMAClippingType=2", clippingType, 2},
        {"ImportAccelThreshold=101", threshold, 3},
        {"ImportAccelThreshold=-1", threshold, 3},
        {"ImportAccelThreshold=100", threshold, 100},
        {"ImportAccelThreshold=0", threshold, 0},
        {"DefaultPenWidth=wide", penWidth, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szLine);
        // A profile holding only the one line, so every other key takes its missing-key value.
        installProfile(QByteArray("[Settings]\n") + c.szLine + "\n");
        CSettings settings;
        ASSERT_TRUE(settings.load());
        EXPECT_EQ(c.read(settings), c.nExpected);
    }
}

TEST_F(SettingsTest, ImportThresholdOutOfRangeKeepsTheCurrentValue)
{
    // 250 is outside 0 to 100.
    installProfile("[Settings]\nImportAccelThreshold=250\n");
    CSettings settings;
    settings.setImportAccelThreshold(50);
    ASSERT_TRUE(settings.load());
    // The out-of-range threshold keeps the current 50, not the 3 of construction. The 3 in the
    // table above is likewise the value a new object already holds.
    EXPECT_EQ(settings.importAccelThreshold(), 50);
}

TEST_F(SettingsTest, FloatTextsLoadAsTheCLibraryReadsThem)
{
    struct Case
    {
        const char* szText;
        float fMultValue;
        float fMinFreq;
    };
    // The number is read from the start of the text. Leading space is skipped, and the number ends
    // at the first character that cannot continue it: "2,5" gives 2, and " 3.25e1 Hz" gives 32.5.
    // Empty text keeps each key's default, 0.1 and 0.0. A text with no number gives 0.
    const Case cases[] = {
        {"0.5", 0.5f, 0.5f},
        {"2,5", 2.0f, 2.0f}, // a decimal comma ends the number
        {" 3.25e1 Hz", 32.5f, 32.5f},
        {"", 0.1f, 0.0f},        // empty text: the default
        {"abc", 0.0f, 0.0f},     // no number: 0.0
        {"-1.0", -1.0f, -1.0f},  // taken as stored: only the setters check a range
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szText);
        installProfile(QByteArray("[Settings]\nSMAMultValue=") + c.szText + "\nSMAManualMinFreqUser=" + c.szText
                       + "\n");
        CSettings settings;
        ASSERT_TRUE(settings.load());
        EXPECT_TRUE(isNear(settings.smaMultValue(), c.fMultValue, 1e-7, kSettingsTolerance));
        EXPECT_TRUE(isNear(settings.smaManualMinFreq(), c.fMinFreq, 1e-7, kSettingsTolerance));
    }

    // Beyond the float range: an infinity rather than an undefined conversion.
    installProfile("[Settings]\nSMAManualMaxFreqUser=1e60\n");
    CSettings settings;
    ASSERT_TRUE(settings.load());
    // 1e60 does not fit in a float and loads as positive infinity.
    EXPECT_EQ(settings.smaManualMaxFreq(), HUGE_VALF);
}

TEST_F(SettingsTest, FloatsAreSavedWithSixDecimalsInAnyLocale)
{
    const QLocale previousLocale;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // A decimal comma in the C library as well, where the machine has such a locale.
    const std::string strPreviousNumeric = std::setlocale(LC_NUMERIC, nullptr);
    // This may fail where the machine lacks the locale. The Qt default locale set above still
    // applies.
    std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");

    CSettings settings;
    settings.setSmaMultValue(0.33f);
    settings.setSmaManualMaxFreq(1234.5f);
    installEmptyProfile(QStringLiteral("locale.ini"));
    // The result is kept and the locales are restored before any ASSERT, so a failure cannot leave
    // the process in the Russian locale.
    const bool bSaved = settings.save();

    std::setlocale(LC_NUMERIC, strPreviousNumeric.c_str());
    QLocale::setDefault(previousLocale);
    ASSERT_TRUE(bSaved);
    // A dot and six decimals, whatever the locale.
    EXPECT_EQ(storedText("SMAMultValue"), QStringLiteral("0.330000"));
    EXPECT_EQ(storedText("SMAManualMaxFreqUser"), QStringLiteral("1234.500000"));
}

// A multiplier or a frequency the seismic margin dialog applied comes back as the same float:
// six decimals would turn 2.5e-7 (a multiplier the dialog takes) into 0, which it refuses.
TEST_F(SettingsTest, SavedFloatsComeBackAsTheSameFloats)
{
    // With six decimals, 2.5e-7 and 1e-10 would become 0, and 0.1234567 would lose a digit.
    // 123456.79 and the largest float test the large end. 0.33 keeps the six-decimal form.
    const float values[] = {2.5e-7f, 1e-10f, 0.1234567f, 123456.79f, 3.4028235e38f, 0.33f};
    int nRun = 0;
    for (const float fValue : values)
    {
        SCOPED_TRACE(fValue);
        CSettings saved;
        saved.setSmaMultValue(fValue);
        saved.setSmaManualMinFreq(fValue);
        saved.setSmaManualMaxFreq(fValue);
        // Each value gets a file of its own. The store stays installed, so loaded reads the file
        // that saved wrote.
        installEmptyProfile(QStringLiteral("floats%1.ini").arg(++nRun));
        ASSERT_TRUE(saved.save());

        CSettings loaded;
        ASSERT_TRUE(loaded.load());

        EXPECT_EQ(loaded.smaMultValue(), fValue);
        EXPECT_EQ(loaded.smaManualMinFreq(), fValue);
        EXPECT_EQ(loaded.smaManualMaxFreq(), fValue);
    }
}

TEST_F(SettingsTest, FontKeys)
{
    struct Case
    {
        const char* szName;
        QByteArray line;
        LogFont expected;
    };
    // The full text 12,0,0,0,700,1,0,0,204,…,Times New Roman fills the 1st field as the height
    // (12), the 5th as the weight (700), the 6th as italic (1) and the 9th as the character set
    // (204). The face name comes last.
    LogFont timesBoldItalic = LogFont{};
    timesBoldItalic.nHeight = 12;
    timesBoldItalic.nWeight = 700;
    timesBoldItalic.uItalic = 1;
    timesBoldItalic.uCharSet = 204;
    timesBoldItalic.setFaceName(QStringLiteral("Times New Roman"));
    LogFont heightOnly = LogFont{};
    heightOnly.nHeight = 12;
    const Case cases[] = {
        {"empty text gives the default font", "LegendLogFont=", defaultLegendLogFont()},
        {"full text", "LegendLogFont=\"12,0,0,0,700,1,0,0,204,0,0,0,0,Times New Roman\"", timesBoldItalic},
        {"written without quotes", "LegendLogFont=12,0,0,0,700,1,0,0,204,0,0,0,0,Times New Roman",
         timesBoldItalic},
        // At the first load the other fields keep their construction values, all zero.
        {"a bad second field sets only the height", "LegendLogFont=\"12,x\"", heightOnly},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Only LegendLogFont is given, so the axis font is checked to get its default every time.
        installProfile("[Settings]\n" + c.line + "\n");
        CSettings settings;
        ASSERT_TRUE(settings.load());
        EXPECT_EQ(settings.legendLogFont(), c.expected);
        EXPECT_EQ(settings.axisLogFont(), defaultAxisLogFont());
    }
}

TEST_F(SettingsTest, SettersKeepTheOldValueOutsideTheirRange)
{
    struct Case
    {
        const char* szName;
        void (*set)(CSettings&);
        double (*read)(const CSettings&);
        double dExpected;
    };
    // The setters refuse what load accepts. Multiplier type 5 and -1 are refused after 3 is set. A
    // multiplier of 0, a threshold of 101, a pen width of 0, reference type -1 or 2, frequency
    // type 2 and clipping type 3 are also refused. Each refused call keeps the value held before
    // it.
    const Case cases[] = {
        {"multiplier type 5 and -1 after 3",
         [](CSettings& s) {
             s.setSmaMultType(3);
             s.setSmaMultType(5);
             s.setSmaMultType(-1);
         },
         [](const CSettings& s) -> double { return s.smaMultType(); }, 3},
        {"multiplier 0 keeps the default", [](CSettings& s) { s.setSmaMultValue(0.0f); },
         [](const CSettings& s) -> double { return s.smaMultValue(); }, 0.1f},
        {"import threshold 101 after 100",
         [](CSettings& s) {
             s.setImportAccelThreshold(100);
             s.setImportAccelThreshold(101);
         },
         [](const CSettings& s) -> double { return s.importAccelThreshold(); }, 100},
        {"pen width 0 keeps the default", [](CSettings& s) { s.setDefaultPenWidth(0); },
         [](const CSettings& s) -> double { return s.defaultPenWidth(); }, 2},
        {"reference spectrum type -1 and 2 keep the default",
         [](CSettings& s) {
             s.setSmaReferenceSpectrumType(-1);
             s.setSmaReferenceSpectrumType(2);
         },
         [](const CSettings& s) -> double { return s.smaReferenceSpectrumType(); }, 0},
        {"frequency spectrum type 2 after 1",
         [](CSettings& s) {
             s.setSmaFrequencySpectrumType(1);
             s.setSmaFrequencySpectrumType(2);
         },
         [](const CSettings& s) -> double { return s.smaFrequencySpectrumType(); }, 1},
        {"clipping type 3 after 2",
         [](CSettings& s) {
             s.setSmaClippingType(2);
             s.setSmaClippingType(3);
         },
         [](const CSettings& s) -> double { return s.smaClippingType(); }, 2},
        // Setters without a range store anything.
        {"any language id", [](CSettings& s) { s.setLanguageId(7); },
         [](const CSettings& s) -> double { return s.languageId(); }, 7},
        {"any backup timeout", [](CSettings& s) { s.setAutoBackupTimeout(-3); },
         [](const CSettings& s) -> double { return s.autoBackupTimeout(); }, -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        CSettings settings;
        c.set(settings);
        // Every reader returns double, so ints and the float 0.1f share one table and one check.
        EXPECT_TRUE(isNear(c.read(settings), c.dExpected, kSettingsTolerance, kSettingsTolerance));
    }
}

TEST_F(SettingsTest, LanguageQueries)
{
    struct Case
    {
        int nLanguage;
        bool bRussian;
        bool bEnglish;
        bool bSet;
        std::uint16_t uLangId;
    };
    // Id 0 is Russian with code 1049, and 1 is English with code 1033. Any other id counts as
    // unset, is neither language, and reports 1033.
    const Case cases[] = {{0, true, false, true, 1049}, {1, false, true, true, 1033}, {-1, false, false, false, 1033},
                          {2, false, false, false, 1033}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nLanguage);
        CSettings settings;
        settings.setLanguageId(c.nLanguage);
        EXPECT_EQ(settings.isRussian(), c.bRussian);
        EXPECT_EQ(settings.isEnglish(), c.bEnglish);
        EXPECT_EQ(settings.isLanguageSet(), c.bSet);
        EXPECT_EQ(settings.languageLangId(), c.uLangId);
    }
}

TEST_F(SettingsTest, ResetKeepsWindowFrequencyRangeFlagsAndUnits)
{
    installProfile(kFullProfile);
    CSettings settings;
    ASSERT_TRUE(settings.load());
    // Units must be loaded for the check that reset leaves them in place.
    ASSERT_TRUE(settings.units.load(QStringLiteral(TREMOR_SOURCE_DIR "/res/tremor_qs.ini")));
    // A unit selection other than the first, so the index check after reset shows the selection
    // survived.
    settings.units.setCurrentUnit(1, 0);

    settings.reset();

    // Reset keeps the window rectangle, the manual frequency range of 0.5 to 50, the preview and
    // user-range flags and the units. Everything else goes back to its default.
    EXPECT_EQ(settings.windowRect(), (WindowRect{30, 40, 930, 640}));
    EXPECT_EQ(settings.smaManualMinFreq(), 0.5f);
    EXPECT_EQ(settings.smaManualMaxFreq(), 50.0f);
    EXPECT_TRUE(settings.smaShowPreview());
    EXPECT_TRUE(settings.smaUserFreqRange());
    EXPECT_TRUE(settings.units.isLoaded());
    EXPECT_EQ(settings.units.acceleration().currentIndex(), 1);

    EXPECT_EQ(settings.defaultPenWidth(), 2);
    EXPECT_EQ(settings.languageId(), -1);
    EXPECT_EQ(settings.smaMultType(), 0);
    EXPECT_EQ(settings.smaReportFile(), QString());
    EXPECT_TRUE(settings.showTreeBar());
    EXPECT_EQ(settings.legendLogFont(), defaultLegendLogFont());
    EXPECT_EQ(settings.axisLogFont(), defaultAxisLogFont());
    EXPECT_EQ(settings.legendFontColor(), 0u);
    EXPECT_EQ(settings.importAccelThreshold(), 3);

    // Reset's own values for the members that no feature reads.
    installEmptyProfile(QStringLiteral("out.ini"));
    ASSERT_TRUE(settings.save());
    // Reset's bold flag is 0, while a load of an empty profile gives 1. Reset's SMAUserSMax is 33,
    // while an empty profile gives 80.
    EXPECT_EQ(storedText("LegendFontIsBold"), QStringLiteral("0"));
    EXPECT_EQ(storedText("SMAUserSMax"), QStringLiteral("33"));
    EXPECT_EQ(storedText("SMAEnableManualCorrection"), QStringLiteral("1"));
    EXPECT_EQ(storedText("AxisFontName"), QStringLiteral("Arial"));
}

TEST_F(SettingsTest, CopyOwnsItsUnitTables)
{
    CSettings settings;
    ASSERT_TRUE(settings.units.load(QStringLiteral(TREMOR_SOURCE_DIR "/res/tremor_qs.ini")));
    // The copy must own its unit tables: changing its selection or pen width must leave the
    // original as loaded.
    CSettings copy = settings;
    copy.units.setCurrentUnit(2, 0);
    copy.setDefaultPenWidth(3);
    EXPECT_EQ(settings.units.acceleration().currentIndex(), 0);
    EXPECT_EQ(settings.defaultPenWidth(), 2);
}

TEST_F(SettingsTest, LoadLogsTheLanguageWhenTheLogIsOpen)
{
    const QString strLogPath = tempDir.filePath(QStringLiteral("run.log"));
    CLogFile& log = CLogFile::instance();
    // CLogFile is a single shared object, so the test opens it on a path in its own folder.
    log.open(strLogPath);
    ASSERT_TRUE(log.isOpen());
    installProfile("[Settings]\nGUILanguageId=1\n");
    CSettings settings;
    const bool bLoaded = settings.load();
    // The log is closed, by opening an empty path, before any ASSERT can return. This keeps the
    // log from staying open for later tests.
    log.open(QString());
    ASSERT_TRUE(bLoaded);

    QFile file(strLogPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The log is UTF-16LE with CRLF line ends, and load's line is the last one written.
    EXPECT_TRUE(fromUtf16Le(file.readAll()).endsWith(QStringLiteral("Load settings GUILanguageId = 1\r\n")));
}
