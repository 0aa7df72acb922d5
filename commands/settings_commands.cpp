/*
 * Maps the stored program settings to the settings dialog's fields and back, and registers the
 * Settings, Fonts and delete-VM-files toggle commands. settingsParamsOf fills the fields from a
 * settings object; applySettingsParams writes them into the CSettings instance, saves the profile
 * and redraws; the registered handlers leave the dialogs to SettingsDialogs and apply language and
 * redraw through SettingsHost.
 */
#include "commands/settings_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "core/command_state.h"
#include "core/settings.h"
#include "core/startup_rules.h"

#include <algorithm>

namespace {

// The line weights the dialog's list offers.
constexpr int kMinPenWidth = 1;
// A weight w maps to list index w - 1, so weights 1 to 5 fill indices 0 to 4.
constexpr int kMaxPenWidth = 5;
// The threshold is a percentage: a stored value outside 0 to 100 is replaced by the default when
// shown, and a field outside it is ignored when applied.
constexpr int kMinImportThreshold = 0;
constexpr int kMaxImportThreshold = 100;

bool isImportThresholdInRange(int nPercent)
{
    return nPercent >= kMinImportThreshold && nPercent <= kMaxImportThreshold;
}

} // namespace

// The position of nMinutes in kAutosaveIntervalMinutes; any interval not in the list gives index
// 0.
int autosaveIntervalIndex(int nMinutes)
{
    const auto it = std::find(kAutosaveIntervalMinutes.begin(), kAutosaveIntervalMinutes.end(), nMinutes);
    return it == kAutosaveIntervalMinutes.end() ? 0 : static_cast<int>(it - kAutosaveIntervalMinutes.begin());
}

CPlotFontParams plotFontParamsOf(const CSettings& settings)
{
    return {settings.legendLogFont(), settings.axisLogFont(), settings.legendFontColor(), settings.axisFontColor()};
}

CSettingsParams settingsParamsOf(const CSettings& settings)
{
    // A default-constructed settings object supplies only the fallback threshold.
    const CSettings defaults;
    CSettingsParams params;
    // Index 0 is Russian; every other language shows as 1.
    params.nLanguage = settings.isRussian() ? 0 : 1;
    params.bAutoSave = settings.autoBackupTimeout() > 0;
    params.nIntervalIndex = autosaveIntervalIndex(settings.autoBackupTimeout());
    params.bRemoveVm = settings.removeVmAfterLoad();
    params.fonts = plotFontParamsOf(settings);
    // A weight the list has no entry for shows no selection; confirming then leaves it stored.
    const int nPenWidth = settings.defaultPenWidth();
    // Example: weight 3 gives index 2; weight 7 gives -1.
    params.nPenIndex = nPenWidth >= kMinPenWidth && nPenWidth <= kMaxPenWidth ? nPenWidth - 1 : -1;
    params.nImportThreshold = isImportThresholdInRange(settings.importAccelThreshold())
                                  ? settings.importAccelThreshold()
                                  : defaults.importAccelThreshold();
    return params;
}

void storePlotFonts(const CPlotFontParams& fonts)
{
    CSettings& settings = CSettings::instance();
    settings.setAxisLogFont(fonts.axisFont);
    settings.setLegendLogFont(fonts.legendFont);
    settings.setAxisFontColor(fonts.clrAxis);
    settings.setLegendFontColor(fonts.clrLegend);
}

bool applySettingsParams(const CSettingsParams& params, SettingsHost& host)
{
    CSettings& settings = CSettings::instance();
    bool bLanguageChanged = false;
    // Only a choice that differs from the current language changes it: 0 while English, or 1 while
    // Russian. A language that is neither is left as it is.
    if ((settings.isEnglish() && params.nLanguage == 0) || (settings.isRussian() && params.nLanguage == 1)) {
        settings.setLanguageId(params.nLanguage == 1 ? 1 : 0);
        host.applyLanguage(settings.languageLangId());
        bLanguageChanged = true;
    }
    // With autosave on and an index outside the list, the stored interval is left unchanged.
    const bool bIntervalListed =
        params.nIntervalIndex >= 0 && params.nIntervalIndex < static_cast<int>(kAutosaveIntervalMinutes.size());
    // Only stored: the running timer keeps its period until the next start of the program or
    // the next interval command.
    if (!params.bAutoSave)
        settings.setAutoBackupTimeout(0);
    else if (bIntervalListed)
        settings.setAutoBackupTimeout(kAutosaveIntervalMinutes[static_cast<std::size_t>(params.nIntervalIndex)]);
    settings.setRemoveVmAfterLoad(params.bRemoveVm);
    storePlotFonts(params.fonts);
    settings.setDefaultPenWidth(params.nPenIndex + 1);
    if (isImportThresholdInRange(params.nImportThreshold))
        settings.setImportAccelThreshold(params.nImportThreshold);
    // A profile that cannot be written keeps the values for this run; the exit tries again.
    (void)settings.save();
    host.redrawPlot();
    return bLanguageChanged;
}

void resetSettings(SettingsHost& host)
{
    CSettings& settings = CSettings::instance();
    // After the reset, the language is replaced by the one chosen for the user's locale.
    settings.reset();
    settings.setLanguageId(languageIdForLocale(host.userLocaleName()));
    host.redrawPlot();
}

void registerSettingsCommands(FrameHost& frame, SettingsDialogs& dialogs, SettingsHost& host)
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandler(cmd::kSettings, [&dialogs, &host](unsigned) {
        // The dialog reopens each time editSettings returns true, with the language applied in
        // between, and the loop ends when it returns false.
        while (dialogs.editSettings())
            host.applyLanguage(CSettings::instance().languageLangId());
    });
    owner.registerHandler(cmd::kFonts, [&dialogs, &host](unsigned) {
        if (dialogs.editFonts())
            host.redrawPlot();
    });
    owner.registerHandler(cmd::kDeleteVmFilesAfterLoading, [](unsigned) {
        CSettings& settings = CSettings::instance();
        // The toggle flips the stored value at once; the state rule below keeps the command
        // enabled and its check mark following the value.
        settings.setRemoveVmAfterLoad(!settings.removeVmAfterLoad());
    });
    owner.registerStateRule(cmd::kDeleteVmFilesAfterLoading, cmd::kDeleteVmFilesAfterLoading,
                            [](unsigned, CommandState& state) {
                                state.bEnabled = true;
                                state.bChecked = CSettings::instance().removeVmAfterLoad();
                            });
}
