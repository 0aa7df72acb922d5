/*
 * Tests the settings commands. settingsParamsOf maps CSettings to the dialog's fields, and
 * applySettingsParams writes them back, saves the profile and reports whether the language
 * changed. resetSettings restores defaults, and the registered commands open the settings and
 * fonts dialogs and toggle the VM-removal switch. The host records what the application is asked
 * to do, and the scripted dialogs return set answers. Each test uses a profile file in its own
 * temporary folder, installed in SetUp. The CSettings singleton is reset at both ends, so values
 * do not carry over between tests.
 */
#include "commands/settings_commands.h"

#include "commands/command_ids.h"
#include "core/settings.h"
#include "fake_frame.h"
#include "platform/profile_store.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The application's side of the settings: what it was asked to do.
class RecordingSettingsHost : public SettingsHost {
public:
    void applyLanguage(std::uint16_t nLangId) override { vecLanguages.push_back(nLangId); }
    void redrawPlot() override { ++nRedraws; }
    void openAxisParameters(int nAxis) override { vecAxes.push_back(nAxis); }
    QString userLocaleName() const override { return strLocale; }

    QString strLocale = QStringLiteral("en_US");
    std::vector<std::uint16_t> vecLanguages;
    std::vector<int> vecAxes;
    int nRedraws = 0;
};

// The dialogs: the settings dialog answers "open again" as often as told.
class ScriptedSettingsDialogs : public SettingsDialogs {
public:
    bool editSettings() override
    {
        ++nSettingsRuns;
        // Returns true, meaning open again, while nReopens is still positive before the decrement.
        // nReopens = 2 therefore gives two reopens and a third run that closes.
        return nReopens-- > 0;
    }
    bool editFonts() override
    {
        ++nFontRuns;
        return bFontsApplied;
    }

    int nReopens = 0;
    bool bFontsApplied = false;
    int nSettingsRuns = 0;
    int nFontRuns = 0;
};

class SettingsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Settings load from and save to this file until TearDown uninstalls the store.
        CProfileStore::setApplication(std::make_unique<CProfileStore>(dir.filePath(QStringLiteral("profile.ini"))));
        CSettings::instance().reset();
        // Each test starts with language 1, which the cases below show as English.
        CSettings::instance().setLanguageId(1);
    }
    void TearDown() override
    {
        CSettings::instance().reset();
        CProfileStore::setApplication(nullptr);
    }

    // What the profile holds now, read into a fresh settings object.
    static CSettings stored()
    {
        // Reads the profile into a new object, so checks on it test what was written and not what
        // is in memory.
        CSettings settings;
        settings.reset();
        EXPECT_TRUE(settings.load());
        return settings;
    }

    QTemporaryDir dir;
    RecordingSettingsHost host;
};

TEST_F(SettingsCommandsTest, IntervalIndexShowsTheFirstEntryForIntervalsTheListLacks)
{
    struct Case {
        const char* szName;
        int nMinutes;
        int nIndex;
    };
    // The list has 1 at index 0, 5 at 3, 10 at 4 and 30 at 5. The values 0, 7 and -1 are not in it
    // and show index 0.
    const Case cases[] = {
        {"first", 1, 0}, {"default", 5, 3}, {"last", 30, 5}, {"off", 0, 0}, {"unlisted", 7, 0}, {"negative", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(autosaveIntervalIndex(c.nMinutes), c.nIndex);
    }
}

TEST_F(SettingsCommandsTest, OpeningShowsStoredValuesAndDefaultsForValuesOutOfRange)
{
    struct Case {
        const char* szName;
        int nLanguage;
        int nMinutes;
        int nPenWidth;
        CSettingsParams expected;
    };
    // The other fields come from the singleton, so only these four may differ from what a reset
    // object maps to.
    const auto params = [](int nLanguage, bool bAutoSave, int nIntervalIndex, int nPenIndex) {
        CSettingsParams p = settingsParamsOf(CSettings::instance());
        p.nLanguage = nLanguage;
        p.bAutoSave = bAutoSave;
        p.nIntervalIndex = nIntervalIndex;
        p.nPenIndex = nPenIndex;
        return p;
    };
    // An unset language (-1) shows English. A weight maps to list index weight - 1 (5 to 4, 2 to
    // 1, 1 to 0), and a weight beyond the list, such as 9, gives -1.
    const Case cases[] = {
        {"Russian, 10 min, weight 5", 0, 10, 5, params(0, true, 4, 4)},
        {"language not chosen shows English", -1, 5, 1, params(1, true, 3, 0)},
        {"autosave off", 1, 0, 2, params(1, false, 0, 1)},
        {"7 minutes shows the first entry", 1, 7, 2, params(1, true, 0, 1)},
        {"weight above the list shows no selection", 1, 5, 9, params(1, true, 3, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CSettings settings;
        settings.reset();
        settings.setLanguageId(c.nLanguage);
        settings.setAutoBackupTimeout(c.nMinutes);
        settings.setDefaultPenWidth(c.nPenWidth);
        EXPECT_EQ(settingsParamsOf(settings), c.expected);
    }
}

TEST_F(SettingsCommandsTest, ApplyingStoresEveryFieldWritesTheProfileAndRedraws)
{
    CSettingsParams params = settingsParamsOf(CSettings::instance());
    // Index 4 is expected to be stored as 10 minutes, and pen index 4 as weight 5.
    params.nIntervalIndex = 4;
    params.bRemoveVm = false;
    params.fonts.clrLegend = makeRgb(10, 20, 30);
    params.fonts.axisFont.setFaceName(QStringLiteral("Courier New"));
    params.nPenIndex = 4;
    params.nImportThreshold = 100;

    // The language is unchanged, so false is returned and the host is not asked to apply a
    // language.
    EXPECT_FALSE(applySettingsParams(params, host));

    // Each value is checked both in the singleton and in a fresh read of the profile.
    for (const CSettings& settings : {CSettings::instance(), stored()}) {
        EXPECT_EQ(settings.autoBackupTimeout(), 10);
        EXPECT_FALSE(settings.removeVmAfterLoad());
        EXPECT_EQ(plotFontParamsOf(settings), params.fonts);
        EXPECT_EQ(settings.defaultPenWidth(), 5);
        EXPECT_EQ(settings.importAccelThreshold(), 100);
    }
    EXPECT_TRUE(host.vecLanguages.empty());
    EXPECT_EQ(host.nRedraws, 1);
}

TEST_F(SettingsCommandsTest, AWeightWithoutAListEntryStaysStoredWhenConfirmed)
{
    CSettings::instance().setDefaultPenWidth(9);
    const CSettingsParams params = settingsParamsOf(CSettings::instance());
    ASSERT_EQ(params.nPenIndex, -1);

    (void)applySettingsParams(params, host);

    // Weight 9 has no list entry, so its index is -1; applying keeps the stored 9 and does not
    // replace it.
    EXPECT_EQ(CSettings::instance().defaultPenWidth(), 9);
    EXPECT_EQ(stored().defaultPenWidth(), 9);
}

TEST_F(SettingsCommandsTest, AutosaveOffStoresZeroWhateverTheListShows)
{
    CSettingsParams params = settingsParamsOf(CSettings::instance());
    params.bAutoSave = false;
    params.nIntervalIndex = 5;

    (void)applySettingsParams(params, host);

    // Index 5 would be 30 minutes, but with autosave off 0 is stored.
    EXPECT_EQ(CSettings::instance().autoBackupTimeout(), 0);
}

TEST_F(SettingsCommandsTest, ThresholdOutsideZeroToHundredIsNotStored)
{
    struct Case {
        const char* szName;
        int nThreshold;
        int nStored;
    };
    // Values outside 0 to 100 leave the earlier value 3 in place.
    const Case cases[] = {{"lowest", 0, 0}, {"highest", 100, 100}, {"above", 101, 3}, {"below", -1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CSettings::instance().setImportAccelThreshold(3);
        CSettingsParams params = settingsParamsOf(CSettings::instance());
        params.nImportThreshold = c.nThreshold;
        (void)applySettingsParams(params, host);
        EXPECT_EQ(CSettings::instance().importAccelThreshold(), c.nStored);
    }
}

TEST_F(SettingsCommandsTest, OnlyASwitchBetweenRussianAndEnglishChangesTheLanguage)
{
    struct Case {
        const char* szName;
        int nStored;
        int nChosen;
        bool bChanged;
        int nAfter;
    };
    const Case cases[] = {
        {"English kept", 1, 1, false, 1},
        {"English to Russian", 1, 0, true, 0},
        {"Russian to English", 0, 1, true, 1},
        {"not chosen stays so", -1, 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        RecordingSettingsHost caseHost;
        CSettings::instance().setLanguageId(c.nStored);
        CSettingsParams params = settingsParamsOf(CSettings::instance());
        params.nLanguage = c.nChosen;

        // A change is reported, and the host told, only on a switch between 0 and 1; an unset
        // language stays -1 even when 0 is chosen.
        EXPECT_EQ(applySettingsParams(params, caseHost), c.bChanged);

        EXPECT_EQ(CSettings::instance().languageId(), c.nAfter);
        EXPECT_EQ(caseHost.vecLanguages.size(), c.bChanged ? 1u : 0u);
        if (c.bChanged) {
            // The host receives the id the settings now give for the new language.
            EXPECT_EQ(caseHost.vecLanguages[0], CSettings::instance().languageLangId());
        }
    }
}

TEST_F(SettingsCommandsTest, ResetTakesTheLanguageFromTheLocaleAndStoresTheDefaultInterval)
{
    struct Case {
        const char* szLocale;
        int nLanguage;
    };
    // ru_RU and ru give Russian, while en_US and ru_MD give English.
    const Case cases[] = {{"ru_RU", 0}, {"ru", 0}, {"en_US", 1}, {"ru_MD", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szLocale);
        RecordingSettingsHost caseHost;
        caseHost.strLocale = QString::fromLatin1(c.szLocale);
        CSettings::instance().setAutoBackupTimeout(30);
        CSettings::instance().setDefaultPenWidth(5);

        // Reset restores weight 2 and interval 5 and redraws once, whatever the values were
        // before.
        resetSettings(caseHost);

        EXPECT_EQ(CSettings::instance().languageId(), c.nLanguage);
        EXPECT_EQ(CSettings::instance().defaultPenWidth(), 2);
        EXPECT_EQ(CSettings::instance().autoBackupTimeout(), 5);
        EXPECT_EQ(caseHost.nRedraws, 1);
    }
    // Reset writes nothing: the profile gets the defaults from a later OK or at exit.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("profile.ini"))));
}

TEST_F(SettingsCommandsTest, FontsFormStoresInMemoryOnly)
{
    CPlotFontParams fonts = plotFontParamsOf(CSettings::instance());
    fonts.clrAxis = makeRgb(1, 2, 3);
    fonts.legendFont.nHeight = -20;

    // Fonts are stored in the singleton only; no profile file is created.
    storePlotFonts(fonts);

    EXPECT_EQ(plotFontParamsOf(CSettings::instance()), fonts);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("profile.ini"))));
}

TEST_F(SettingsCommandsTest, SettingsOpensAgainInTheNewLanguageUntilItClosesOtherwise)
{
    commandtest::FakeFrame frame;
    ScriptedSettingsDialogs dialogs;
    registerSettingsCommands(frame, dialogs, host);
    dialogs.nReopens = 2;
    // With Russian stored and two reopens, the dialog runs three times, and each reopen applies
    // the same language id.
    CSettings::instance().setLanguageId(0);

    ASSERT_TRUE(frame.run(cmd::kSettings));

    EXPECT_EQ(dialogs.nSettingsRuns, 3);
    EXPECT_EQ(host.vecLanguages, (std::vector<std::uint16_t>{1049, 1049}));
}

TEST_F(SettingsCommandsTest, FontsRedrawThePlotOnlyAfterApply)
{
    commandtest::FakeFrame frame;
    ScriptedSettingsDialogs dialogs;
    registerSettingsCommands(frame, dialogs, host);

    ASSERT_TRUE(frame.run(cmd::kFonts));
    EXPECT_EQ(host.nRedraws, 0);
    // Only a fonts dialog that was applied redraws the plot.
    dialogs.bFontsApplied = true;
    ASSERT_TRUE(frame.run(cmd::kFonts));
    EXPECT_EQ(host.nRedraws, 1);
}

TEST_F(SettingsCommandsTest, DeleteVmSwitchTogglesTheSettingAndShowsItChecked)
{
    commandtest::FakeFrame frame;
    ScriptedSettingsDialogs dialogs;
    registerSettingsCommands(frame, dialogs, host);
    ASSERT_TRUE(CSettings::instance().removeVmAfterLoad());
    // The switch starts on, so the command is shown enabled and checked.
    EXPECT_EQ(frame.state(cmd::kDeleteVmFilesAfterLoading), (CommandState{true, true}));

    ASSERT_TRUE(frame.run(cmd::kDeleteVmFilesAfterLoading));

    EXPECT_FALSE(CSettings::instance().removeVmAfterLoad());
    EXPECT_EQ(frame.state(cmd::kDeleteVmFilesAfterLoading), (CommandState{true, false}));
    // The toggle changes memory only; no profile file is written.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("profile.ini"))));
}

} // namespace
