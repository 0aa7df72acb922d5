#pragma once
// Start-up decisions of the application that need no window: the interface language when the
// settings hold none, and where the main window goes.
#include "core/window_rect.h"

#include <QStringList>
#include <QStringView>

class CSettings;

// Interface language for a locale name ("ru_RU.UTF-8", "ru_RU", "ru-RU", "ru", "en_GB", "C"):
// 0 (Russian) for Russian as used in Russia and for Russian without a territory, 1 (English)
// for everything else, Russian of other territories included. Encoding and modifier
// ("ru_RU.UTF-8@x") do not matter, nor does letter case.
int languageIdForLocale(QStringView strLocaleName);

// When the settings hold no valid language, sets it from the locale. Returns the lines for
// the log file, in order (empty when the language was already set): "Load language is NOT
// VALID." and then "Set default locale is Russian" or "Set default locale is English".
QStringList chooseLanguageIfUnset(CSettings& settings, QStringView strLocaleName);

// A stored main-window rectangle is used only when it is not empty, its left and top are at
// least -10 (a window minimised on the platform is stored far off the screen), its width is
// over 256 and its height over 64 pixels.
bool isWindowRectAcceptable(const WindowRect& rc);

// The default placement on a screen whose maximised window is nWidth by nHeight pixels: left
// and top a twentieth of the size (integer division), right and bottom three quarters of it
// (single precision, truncated).
WindowRect defaultWindowRect(int nWidth, int nHeight);

// rcStored when it is acceptable, otherwise the default placement for that screen.
WindowRect startupWindowRect(const WindowRect& rcStored, int nWidth, int nHeight);
