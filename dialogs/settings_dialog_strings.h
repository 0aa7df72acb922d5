#pragma once
// Text ids of the settings dialog and the fonts form (res/strings/settings_dialog.tsv).
#include "commands/command_ids.h"

// The caption is the text of the command that opens the dialog.
constexpr unsigned kStrSettingsTitle = 1000000 + cmd::kSettings;
constexpr unsigned kStrFontsFormTitle = 26256;
constexpr unsigned kStrCommonGroup = 26258;
constexpr unsigned kStrLanguageLabel = 26259;
// The label in an English interface.
constexpr unsigned kStrLanguageLabelEnglish = 26260;
constexpr unsigned kStrLanguageList = 26261;
constexpr unsigned kStrAutoSave = 26262;
constexpr unsigned kStrIntervalList = 26263;
constexpr unsigned kStrRemoveVm = 26264;
constexpr unsigned kStrGraphGroup = 26265;
constexpr unsigned kStrLegendFontGroup = 26266;
constexpr unsigned kStrAxisFontGroup = 26267;
constexpr unsigned kStrFontExample = 26268;
constexpr unsigned kStrChangeFont = 26269;
constexpr unsigned kStrChangeColor = 26270;
constexpr unsigned kStrPenWidthList = 26271;
constexpr unsigned kStrAxisGroup = 26272;
constexpr unsigned kStrAbscissaAxis = 26273;
constexpr unsigned kStrOrdinateAxis = 26274;
constexpr unsigned kStrAdditionalGroup = 26275;
constexpr unsigned kStrImportThreshold = 26276;
constexpr unsigned kStrPercentSign = 26277;
constexpr unsigned kStrReset = 26278;
// Texts of other tables the dialogs share.
constexpr unsigned kStrSettingsOk = 25805;
constexpr unsigned kStrSettingsCancel = 25824;
constexpr unsigned kStrSettingsApply = 26055;
// "Line Weight for New Spectra", the title of the menu of the same choice.
constexpr unsigned kStrPenWidthLabel = 3000030;
