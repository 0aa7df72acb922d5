#pragma once
// The settings commands (commands/settings_commands.h) with the settings dialog and the fonts
// form, in the main frame.
#include <QString>

#include <cstdint>
#include <functional>

class CMainFrame;

// Registers cmd::kSettings, cmd::kFonts and cmd::kDeleteVmFilesAfterLoading on the frame's
// owner. applyLanguage puts an interface language into effect (CTremorApp::setThreadLanguage);
// strLocaleName is the user's locale, from which Reset picks the language. The autosave
// interval goes through the frame's autosave timer (installAutosaveCommands) when it has one,
// the axis buttons through the frame's cmd::kAxisParameters. The frame must outlive its
// commands.
void installSettingsCommands(CMainFrame& frame, QString strLocaleName,
                             std::function<void(std::uint16_t nLangId)> applyLanguage);
