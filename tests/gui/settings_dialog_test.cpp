/*
 * Tests the settings dialog, the fonts group and form, and the "Settings..." command in the
 * running program. The dialog tests build CSettingsDialog over a stub host and a profile file of
 * their own, click its OK, Apply and Reset buttons, and check the CSettings singleton and whether
 * the profile was written. Font pickers are injected through setPickers, and pickFontInDialog and
 * logFontOf are checked for the conversion between LogFont and QFont. The command tests open the
 * dialog through the frame and answer it with a ModalAnswerer, covering language changes, autosave
 * intervals and the axis buttons.
 */
#include "dialogs/settings_dialog.h"

#include "app/autosave_timer.h"
#include "app/main_frame.h"
#include "commands/command_ids.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/axis_settings_dialog.h"
#include "dialogs/plot_fonts_group.h"
#include "dialogs/settings_form.h"
#include "platform/profile_store.h"
#include "plot/axis_font_scope.h"
#include "ui/font_example_ctrl.h"
#include "ui/non_negative_int_edit.h"

#include "modal_answerer.h"
#include "running_app.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The application's side, without an application: the locale Reset reads.
class LocaleSettingsHost : public SettingsHost {
public:
    // The host's other callbacks do nothing here; only the locale matters, because Reset reads it
    // to pick a language.
    void applyLanguage(std::uint16_t) override {}
    void redrawPlot() override {}
    void openAxisParameters(int) override {}
    QString userLocaleName() const override { return strLocale; }

    QString strLocale = QStringLiteral("en_US");
};

// The dialogs over the English settings, with a profile of their own.
class SettingsDialogTest : public ::testing::Test {
protected:
    // Every test writes to its own profile file in a fresh temporary folder and starts from
    // default settings in English.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The store installed here is the application store, so any write the dialog makes to the
        // profile lands in strProfile.
        CProfileStore::setApplication(std::make_unique<CProfileStore>(strProfile));
        CSettings::instance().reset();
        CSettings::instance().setLanguageId(kLanguageEnglish);
        setInterfaceLanguage(kLanguageEnglish);
    }
    void TearDown() override
    {
        CSettings::instance().reset();
        // Removes the application store before the temporary folder that holds its file is
        // deleted.
        CProfileStore::setApplication(nullptr);
        setInterfaceLanguage(kLanguageEnglish);
    }

    QTemporaryDir dir;
    // Must be declared after dir, because it is built from dir's path when the fixture is
    // constructed.
    const QString strProfile = dir.filePath(QStringLiteral("profile.ini"));
    LocaleSettingsHost host;
};

TEST_F(SettingsDialogTest, ApplyWithTheLanguageUnchangedStoresAndStaysOpen)
{
    CSettingsDialog dialog(host);
    dialog.show();
    // Index 3 of the pen width list is width 4; each index stands for its value plus one.
    dialog.penWidthList()->setCurrentIndex(3);

    dialog.applyButton()->click();

    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.languageChanged());
    EXPECT_EQ(CSettings::instance().defaultPenWidth(), 4);
    // Apply writes the profile file at once and leaves the dialog open.
    EXPECT_TRUE(QFileInfo::exists(strProfile));
}

TEST_F(SettingsDialogTest, AWeightWithoutAListEntryShowsNoSelectionAndStaysOnOk)
{
    // The list has no entry for a width of 9, so nothing is selected, and OK must not overwrite
    // the stored width.
    CSettings::instance().setDefaultPenWidth(9);
    CSettingsDialog dialog(host);
    dialog.show();
    EXPECT_EQ(dialog.penWidthList()->currentIndex(), -1);

    dialog.okButton()->click();

    EXPECT_EQ(CSettings::instance().defaultPenWidth(), 9);
}

TEST_F(SettingsDialogTest, IntervalListSpeaksTheInterfaceLanguage)
{
    struct IntervalListCase {
        int nLanguage;
        const char* szFourth;
    };
    // The fourth entry of the interval list is five minutes in either language; trimmed() lets the
    // texts differ in spacing.
    const IntervalListCase cases[] = {{kLanguageEnglish, "5 minutes"}, {kLanguageRussian, "5  минут"}};
    for (const IntervalListCase& c : cases) {
        SCOPED_TRACE(c.szFourth);
        setInterfaceLanguage(c.nLanguage);
        CSettingsDialog dialog(host);
        ASSERT_EQ(dialog.intervalList()->count(), 6);
        EXPECT_EQ(dialog.intervalList()->itemText(3).trimmed(), QString::fromUtf8(c.szFourth));
    }
}

TEST_F(SettingsDialogTest, ResetChoosesTheLanguageOfTheUsersLocaleAndClosesForReopening)
{
    struct Case {
        const char* szLocale;
        int nLanguage;
    };
    // A Russian locale picks Russian, and a German one, which has no interface of its own, falls
    // back to English.
    const Case cases[] = {{"ru_RU", kLanguageRussian}, {"de_DE", kLanguageEnglish}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szLocale);
        host.strLocale = QString::fromLatin1(c.szLocale);
        CSettings::instance().setDefaultPenWidth(5);
        CSettingsDialog dialog(host);
        dialog.show();

        // Reset restores the defaults, pen width 2 among them, accepts the dialog and flags a
        // language change so the caller can reopen it.
        dialog.resetButton()->click();

        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.languageChanged());
        EXPECT_EQ(CSettings::instance().languageId(), c.nLanguage);
        EXPECT_EQ(CSettings::instance().defaultPenWidth(), 2);
    }
}

TEST_F(SettingsDialogTest, ThresholdOutsideZeroToHundredKeepsTheDialogOpenWithNothingStored)
{
    struct Case {
        const char* szText;
        bool bStored;
    };
    // An empty field means 0, as in every numeric field of the program.
    const Case cases[] = {{"0", true}, {"100", true}, {"101", false}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        CSettings::instance().setImportAccelThreshold(3);
        CSettings::instance().setDefaultPenWidth(2);
        CSettingsDialog dialog(host);
        dialog.show();
        dialog.penWidthList()->setCurrentIndex(4);
        dialog.thresholdField()->setText(QString::fromLatin1(c.szText));

        dialog.okButton()->click();

        // A refused threshold keeps the dialog open and stores nothing, not even the pen width
        // change made in the same session, which stays 2 instead of 5.
        EXPECT_EQ(dialog.isVisible(), !c.bStored);
        EXPECT_EQ(CSettings::instance().defaultPenWidth(), c.bStored ? 5 : 2);
        EXPECT_EQ(CSettings::instance().importAccelThreshold(), c.bStored ? QString::fromLatin1(c.szText).toInt() : 3);
    }
}

TEST_F(SettingsDialogTest, IntervalListFollowsTheAutosaveBox)
{
    // A timeout of 0 is read as autosave off, so the box starts cleared and the interval list
    // disabled.
    CSettings::instance().setAutoBackupTimeout(0);
    CSettingsDialog dialog(host);
    EXPECT_FALSE(dialog.autoSaveBox()->isChecked());
    EXPECT_FALSE(dialog.intervalList()->isEnabled());

    dialog.autoSaveBox()->click();

    EXPECT_TRUE(dialog.intervalList()->isEnabled());
}

TEST_F(SettingsDialogTest, LanguageLabelNamesBothLanguagesInAnEnglishInterface)
{
    CSettingsDialog english(host);
    EXPECT_EQ(english.languageLabel()->text(), QStringLiteral("Interface language/Язык интерфейса: "));

    CSettings::instance().setLanguageId(kLanguageRussian);
    setInterfaceLanguage(kLanguageRussian);
    CSettingsDialog russian(host);
    EXPECT_EQ(russian.languageLabel()->text(), QStringLiteral("Язык интерфейса/Interface language: "));
}

// A cancelled picker leaves the legend font at its default, while a chosen one reaches the group's
// params, its example label and the dialog's params.
TEST_F(SettingsDialogTest, PickedFontIsShownAndACancelledOneLeavesTheFont)
{
    LogFont chosen = defaultLegendLogFont();
    chosen.nHeight = -30;
    struct Case {
        const char* szName;
        std::optional<LogFont> picked;
        LogFont expected;
    };
    const Case cases[] = {{"cancelled", std::nullopt, defaultLegendLogFont()}, {"chosen", chosen, chosen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CSettingsDialog dialog(host);
        CPlotFontsGroup* pFonts = dialog.fontsGroup();
        // The injected font picker ignores the font it is handed and returns the case's answer;
        // the colour picker is left empty.
        pFonts->setPickers([&c](const LogFont&, QWidget*) { return c.picked; }, {});

        pFonts->legendFontButton()->click();

        EXPECT_EQ(pFonts->params().legendFont, c.expected);
        EXPECT_EQ(pFonts->legendExample()->font(), qFontOf(c.expected));
        EXPECT_EQ(dialog.params().fonts.legendFont, c.expected);
    }
}

// A picker already open must swallow any colour button click that reaches the group, so exactly
// one picker runs and its colour is taken.
TEST_F(SettingsDialogTest, OnePickerAtATime)
{
    CPlotFontsGroup group;
    int nPickers = 0;
    group.setPickers({}, [&](COLORREF, QWidget*) -> std::optional<COLORREF> {
        ++nPickers;
        // A click that reaches the group while the picker is open.
        group.axisColorButton()->click();
        group.legendColorButton()->click();
        return makeRgb(1, 2, 3);
    });

    group.legendColorButton()->click();

    EXPECT_EQ(nPickers, 1);
    EXPECT_EQ(group.params().clrLegend, makeRgb(1, 2, 3));
    EXPECT_EQ(group.legendExample()->textColor(), makeRgb(1, 2, 3));
}

TEST_F(SettingsDialogTest, TheFontDialogOpensAtTheFontWithoutEffectsAndAnUnchangedOkChangesNothing)
{
    struct OpenedFontCase {
        const char* szName;
        const char* szFace;
        int nHeight;
        int nWeight;
        bool bItalic;
    };
    // Arial is a face the test machine may lack; pixel sizes that are no whole number of points
    // at 96 dpi (10, 14, 18, 22) and sizes that are (12, 16, 20); a cell height.
    const OpenedFontCase cases[] = {
        {"Arial 10 px bold", "Arial", -10, 700, false},   {"Arial 12 px bold", "Arial", -12, 700, false},
        {"Arial 14 px bold", "Arial", -14, 700, false},   {"Arial 16 px bold", "Arial", -16, 700, false},
        {"Arial 18 px normal", "Arial", -18, 400, false}, {"Arial 20 px normal", "Arial", -20, 400, false},
        {"Arial 22 px bold", "Arial", -22, 700, false},   {"DejaVu Sans 14 px italic", "DejaVu Sans", -14, 400, true},
        {"cell height 19", "DejaVu Serif", 19, 700, false},
    };
    for (const OpenedFontCase& c : cases) {
        SCOPED_TRACE(c.szName);
        LogFont initial = defaultAxisLogFont();
        initial.setFaceName(QString::fromLatin1(c.szFace));
        initial.nHeight = c.nHeight;
        initial.nWeight = c.nWeight;
        initial.uItalic = c.bItalic ? 1 : 0;
        QFont opened;
        bool bEffectsOffered = true;
        // Reads the font the dialog opened at and whether any checkbox (underline or strike-out)
        // is visible. It does not reject the dialog, so the test expects pickFontInDialog to
        // return a value.
        const ModalAnswerer answerer([&](QDialog& dialog) {
            auto* pFontDialog = qobject_cast<QFontDialog*>(&dialog);
            ASSERT_NE(pFontDialog, nullptr);
            opened = pFontDialog->currentFont();
            bEffectsOffered = false;
            for (const QCheckBox* pBox : dialog.findChildren<QCheckBox*>())
                bEffectsOffered = bEffectsOffered || pBox->isVisible();
        });

        const std::optional<LogFont> chosen = pickFontInDialog(initial, nullptr);

        ASSERT_EQ(answerer.answered(), 1);
        ASSERT_TRUE(chosen.has_value());
        // An unchanged answer must give back the initial LogFont in every field.
        EXPECT_EQ(*chosen, initial);
        // Opened at the font as the plot draws it: its face, its weight and slant, its size to
        // the nearest whole point.
        const QFontInfo drawn(qFontOf(initial));
        EXPECT_EQ(opened.family(), drawn.family());
        EXPECT_EQ(opened.weight(), qFontOf(initial).weight());
        EXPECT_EQ(opened.italic(), c.bItalic);
        EXPECT_LE(std::abs(opened.pointSizeF() - drawn.pointSizeF()), 0.5);
        EXPECT_FALSE(bEffectsOffered) << "no underline or strike-out";
    }
}

TEST_F(SettingsDialogTest, AFontChosenInTheDialogTakesOnlyWhatTheUserChanged)
{
    LogFont base = defaultAxisLogFont();
    base.setFaceName(QStringLiteral("Arial"));
    base.nHeight = -14;
    base.nWidth = 5;
    base.nWeight = 700;
    base.uUnderline = 1;
    // The pixel sizes expected below are worked out for 96 dpi, so the test stops on any other
    // screen.
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
    QFont opened(QStringLiteral("Nimbus Sans"));
    opened.setPointSize(11);
    opened.setWeight(QFont::Bold);
    struct ChosenFontCase {
        const char* szName;
        std::function<void(QFont&)> change;
        std::function<void(LogFont&)> expect;
    };
    const ChosenFontCase cases[] = {
        {"nothing", [](QFont&) {}, [](LogFont&) {}},
        {"the face", [](QFont& f) { f.setFamily(QStringLiteral("DejaVu Serif")); },
         [](LogFont& f) { f.setFaceName(QStringLiteral("DejaVu Serif")); }},
        {"the size", [](QFont& f) { f.setPointSize(15); },
         [](LogFont& f) {
             f.nHeight = -20; // 15 points at 96 dpi
             f.nWidth = 0;
         }},
        {"the weight", [](QFont& f) { f.setWeight(QFont::Normal); }, [](LogFont& f) { f.nWeight = 400; }},
        {"the slant", [](QFont& f) { f.setItalic(true); }, [](LogFont& f) { f.uItalic = 1; }},
        {"an effect the dialog does not offer", [](QFont& f) { f.setStrikeOut(true); f.setUnderline(false); },
         [](LogFont&) {}},
    };
    for (const ChosenFontCase& c : cases) {
        SCOPED_TRACE(c.szName);
        QFont chosen = opened;
        c.change(chosen);
        LogFont expected = base;
        c.expect(expected);
        // logFontOf compares chosen with opened and copies onto base only what differs. The nWidth
        // of 5 and the underline survive every case except a size change, which also resets nWidth
        // to 0. Changes to effects the dialog does not offer are ignored.
        EXPECT_EQ(logFontOf(chosen, opened, base), expected);
    }
}

TEST_F(SettingsDialogTest, FontsFormApplyStoresWithoutWritingTheProfileAndCancelStoresNothing)
{
    struct Case {
        const char* szName;
        bool bApply;
        COLORREF clrStored;
    };
    const COLORREF clrDefault = CSettings::instance().legendFontColor();
    const Case cases[] = {{"Apply", true, makeRgb(200, 0, 0)}, {"Cancel", false, clrDefault}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CSettings::instance().setLegendFontColor(clrDefault);
        CSettingsForm form;
        form.show();
        // The injected colour picker always answers red, so a click on the legend colour button
        // changes only the form's working copy.
        form.fontsGroup()->setPickers({}, [](COLORREF, QWidget*) { return std::optional<COLORREF>(makeRgb(200, 0, 0)); });
        form.fontsGroup()->legendColorButton()->click();

        if (c.bApply)
            form.applyButton()->click();
        else
            form.reject();

        // Apply stores and closes the form, and reject discards the change; in both cases the form
        // ends hidden.
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(CSettings::instance().legendFontColor(), c.clrStored);
    }
    // Neither Apply nor Cancel of the form writes the profile, so the file was never created.
    EXPECT_FALSE(QFileInfo::exists(strProfile));
}

// The dialog opened by its command in the running program.
class SettingsCommandTest : public testsupport::RunningAppTest {
protected:
    // Runs "Settings..."; fnAnswer handles each settings dialog that opens, which is then
    // cancelled unless it closed itself.
    void runSettings(const std::function<void(CSettingsDialog&)>& fnAnswer)
    {
        // The answerer sees each settings dialog the command opens, including one it reopens. A
        // dialog that fnAnswer leaves visible is rejected, so the command always returns.
        ModalAnswerer answerer([&](QDialog& dialog) {
            auto* pDialog = qobject_cast<CSettingsDialog*>(&dialog);
            ASSERT_NE(pDialog, nullptr);
            fnAnswer(*pDialog);
            if (dialog.isVisible())
                dialog.reject();
        });
        ASSERT_TRUE(frame().runCommand(cmd::kSettings));
    }
};

// Apply with a new language makes the command reopen the dialog with a Russian title, while OK
// closes without reopening. Both store Russian in the settings, the interface and the profile.
TEST_F(SettingsCommandTest, LanguageChangedByApplyReopensTheDialogInTheOtherLanguageAndByOkDoesNot)
{
    struct Case {
        const char* szName;
        bool bApply;
        QStringList titles;
    };
    const Case cases[] = {
        {"Apply", true, {QStringLiteral("Settings..."), QStringLiteral("Настройки...")}},
        {"OK", false, {QStringLiteral("Settings...")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CSettings::instance().setLanguageId(kLanguageEnglish);
        // Resets the thread's language to English at the start of each case; the dialog title
        // depends on the language active when it opens.
        app().setThreadLanguage(1033);
        QStringList titles;

        runSettings([&](CSettingsDialog& dialog) {
            titles << dialog.windowTitle();
            // The reopened dialog is only recorded; runSettings then rejects it.
            if (titles.size() > 1)
                return;
            dialog.languageList()->setCurrentIndex(kLanguageRussian);
            (c.bApply ? dialog.applyButton() : dialog.okButton())->click();
        });

        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(CSettings::instance().languageId(), kLanguageRussian);
        EXPECT_EQ(interfaceLanguage(), kLanguageRussian);
        EXPECT_EQ(CProfileStore::application()->readInt(QStringLiteral("Settings"), QStringLiteral("GUILanguageId"), -1),
                  kLanguageRussian);
    }
}

TEST_F(SettingsCommandTest, AutosaveChangedInTheDialogIsStoredForTheTimersNextStart)
{
    struct Case {
        const char* szName;
        const char* szButton;
        bool bAutoSave;
        int nMinutes;
    };
    const Case cases[] = {{"OK: off", "OK", false, 0},
                          {"OK: 10 minutes", "OK", true, 10},
                          {"Apply: 30 minutes", "Apply", true, 30},
                          {"Reset: the default", "Reset", true, 5}};
    auto* pTimer = frame().findChild<CAutosaveTimer*>();
    ASSERT_NE(pTimer, nullptr);
    // Two minutes, the period the timer is started with in every case.
    const int nRunningMs = 2 * CAutosaveTimer::kMillisecondsPerMinute;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CSettings::instance().setAutoBackupTimeout(2);
        pTimer->start(2);

        bool bAnswered = false;
        runSettings([&](CSettingsDialog& dialog) {
            // A Reset or Apply may reopen the dialog; only the first one is answered, and later
            // ones are left for runSettings to reject.
            if (bAnswered)
                return;
            bAnswered = true;
            dialog.autoSaveBox()->setChecked(c.bAutoSave);
            // Index 4 of the interval list is 10 minutes and index 5 is 30.
            dialog.intervalList()->setCurrentIndex(c.nMinutes == 30 ? 5 : 4);
            for (QPushButton* pButton : {dialog.okButton(), dialog.applyButton(), dialog.resetButton()})
                if (pButton->text() == QString::fromLatin1(c.szButton))
                    pButton->click();
        });

        EXPECT_EQ(CSettings::instance().autoBackupTimeout(), c.nMinutes);
        // The dialog stores the interval only; the timer that is already running keeps its
        // two-minute period.
        EXPECT_EQ(pTimer->periodMs(), nRunningMs) << "the running timer keeps its period";
    }
    // The next interval command that changes the stored interval restarts the timer with its own.
    CSettings::instance().setAutoBackupTimeout(10);
    pTimer->start(2);
    // The command sets the stored interval to 30 minutes and, because that differs from the stored
    // 10, restarts the timer at 30 minutes.
    ASSERT_TRUE(frame().runCommand(cmd::kAutosaveLast));
    EXPECT_EQ(pTimer->periodMs(), 30 * CAutosaveTimer::kMillisecondsPerMinute);
}

TEST_F(SettingsCommandTest, AxisButtonsApplyTheAxisStateAndMarkTheProjectWhateverTheAxisDialogsAnswer)
{
    struct Case {
        const char* szName;
        bool bConfirm;
        bool bModified;
    };
    // The document must end modified whether the axis dialog is confirmed or cancelled.
    const Case cases[] = {{"cancelled", false, true}, {"confirmed", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        doc().SetModifiedFlag(false);
        const CAxisSettings before = doc().axisSettings();
        int nAxisDialogs = 0;

        runSettings([&](CSettingsDialog& dialog) {
            // The answerer of the settings dialog is busy until the click returns.
            ModalAnswerer axisAnswerer([&](QDialog& axisDialog) {
                ASSERT_NE(qobject_cast<CAxisSettingsDialog*>(&axisDialog), nullptr);
                ++nAxisDialogs;
                // The ordinate button must open the axis dialog with nAxisDialogAxis equal to 1.
                EXPECT_EQ(nAxisDialogAxis, 1);
                if (!c.bConfirm)
                    axisDialog.reject();
            });
            dialog.ordinateButton()->click();
        });

        EXPECT_EQ(nAxisDialogs, 1);
        EXPECT_EQ(doc().IsModified(), c.bModified);
        // Opening the axis dialog from the settings turns off automatic fitting in every case.
        EXPECT_FALSE(frame().bAutoScale) << "the quantity switch no longer fits automatically";
        // Only the cancelled case can promise unchanged axes; a confirmed dialog may apply what it
        // shows.
        if (!c.bConfirm) {
            EXPECT_EQ(doc().axisSettings(), before) << "a cancelled dialog changes no axis";
        }
    }
}

} // namespace
