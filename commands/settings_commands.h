#pragma once
// "Settings..." (cmd::kSettings, File menu), "Fonts..." (cmd::kFonts, Plot Tools menu) and the
// switch that deletes a VM file after its data was read (cmd::kDeleteVmFilesAfterLoading): what
// the settings dialog and the fonts form edit, how their choices reach CSettings, the autosave
// timer, the interface language and the plot, and the frame's handlers that open them.
#include "core/color.h"
#include "core/log_font.h"

#include <QString>

#include <array>
#include <cstdint>

class CSettings;
class FrameHost;

// Minutes of the entries of the dialog's interval list, in list order.
inline constexpr std::array<int, 6> kAutosaveIntervalMinutes{1, 2, 3, 5, 10, 30};

// The list entry of an autosave interval; an interval the list does not offer (0 = off, or a
// number from a hand-edited profile such as 7) shows the first entry.
int autosaveIntervalIndex(int nMinutes);

// Fonts and text colours of the plot legend and the plot axes, as both dialogs edit them.
struct CPlotFontParams {
    LogFont legendFont;
    LogFont axisFont;
    COLORREF clrLegend = 0;
    COLORREF clrAxis = 0;

    friend bool operator==(const CPlotFontParams&, const CPlotFontParams&) = default;
};

// Everything the settings dialog edits.
struct CSettingsParams {
    // 0 Russian, 1 English.
    int nLanguage = 1;
    bool bAutoSave = true;
    // Entry of kAutosaveIntervalMinutes; taken only with bAutoSave.
    int nIntervalIndex = 3;
    bool bRemoveVm = true;
    CPlotFontParams fonts;
    // Line weight of new curves minus 1 (0 to 4).
    int nPenIndex = 1;
    // Tolerated variation of the time step of imported accelerograms, percent (0 to 100).
    int nImportThreshold = 3;

    friend bool operator==(const CSettingsParams&, const CSettingsParams&) = default;
};

// The settings' fonts and colours.
CPlotFontParams plotFontParamsOf(const CSettings& settings);

// What the settings dialog shows when it opens. A language other than Russian shows English; a
// stored line weight outside 1 to 5 shows no list entry (index -1), which OK leaves stored; a
// threshold outside 0 to 100 (the settings never hold one) shows the default 3.
CSettingsParams settingsParamsOf(const CSettings& settings);

// What applying the settings does outside CSettings: the application implements it; tests
// give their own.
class SettingsHost {
public:
    virtual ~SettingsHost() = default;
    // Puts an interface language into effect (1049 Russian, anything else English): string
    // tables, menus, pane captions.
    virtual void applyLanguage(std::uint16_t nLangId) = 0;
    // The plot's legend takes its font from the settings again and the main window repaints.
    virtual void redrawPlot() = 0;
    // Opens the plot's axis parameters dialog on the abscissa (0) or the ordinate (1); its OK is
    // applied by the plot commands, its Cancel changes nothing.
    virtual void openAxisParameters(int nAxis) = 0;
    // Name of the user's locale ("ru_RU", "en_US", ...), from which Reset picks the language.
    virtual QString userLocaleName() const = 0;
};

// Stores the fonts and colours in CSettings::instance() (axis font, legend font, axis colour,
// legend colour); the profile is not written.
void storePlotFonts(const CPlotFontParams& fonts);

// OK and Apply of the settings dialog, on CSettings::instance(): the language (only a switch
// between Russian and English; a language not chosen yet stays so), the autosave interval (0
// when bAutoSave is off; only stored: the running timer keeps its period until the program
// starts again or an interval command of the frame changes it), the VM switch, fonts and
// colours, line weight, the threshold (only 0 to 100), then the whole section written to the
// profile and the plot redrawn. True when the interface language changed.
bool applySettingsParams(const CSettingsParams& params, SettingsHost& host);

// Reset of the settings dialog: every setting back to its default (in memory; the profile is
// written by a later OK or Apply or at exit; the autosave timer runs on as it was), the language
// from the user's locale, the plot redrawn.
void resetSettings(SettingsHost& host);

class SettingsDialogs {
public:
    virtual ~SettingsDialogs() = default;
    // Runs the settings dialog once. True when it closed so that it must open again in the new
    // interface language (Apply with a changed language, Reset).
    virtual bool editSettings() = 0;
    // Runs the fonts form; true when it stored its fonts and colours ("Apply").
    virtual bool editFonts() = 0;
};

// Registers cmd::kSettings (the dialog, opened again in the new language after a language
// change until it closes otherwise), cmd::kFonts (the form; after Apply the plot is redrawn)
// and cmd::kDeleteVmFilesAfterLoading (toggles the setting, checked while it is on; nothing is
// written to the profile then) on the frame's owner, all always enabled. Everything passed
// must outlive the frame's commands.
void registerSettingsCommands(FrameHost& frame, SettingsDialogs& dialogs, SettingsHost& host);
