#pragma once
// The main window and its active document, for code that is handed neither (dialogs, drop
// targets). Only the user-interface thread has them: on any other thread both are null.
class CMainFrame;
class CTremorDoc;

class CDocAccess {
public:
    virtual ~CDocAccess() = default;

    // The application's main window when it exists; null otherwise.
    static CMainFrame* activeFrame();
    // The main window's document; null without one.
    static CTremorDoc* activeDocument();
    // An active document shows time series (display mode 1).
    static bool isTimeSeriesMode();
    // No active document, or it shows spectra (display mode 0).
    static bool isSpectraMode();
};
