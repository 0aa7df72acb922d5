#pragma once
// The one process-wide record of the user's preferences, kept in the profile's section
// "Settings": interface language, line width of new curves, autosave interval, main window
// rectangle and pane layout, legend and axis fonts and colours, the seismic margin options,
// the import options and the unit tables. The application loads it at start-up and saves it
// at exit; the settings dialog saves it whenever the user applies a change. Used on the
// user-interface thread only.
//
// Over 25 public functions: one getter and one setter per stored preference.
#include "core/color.h"
#include "core/log_font.h"
#include "core/units.h"
#include "core/window_rect.h"

#include <QLatin1String>
#include <QString>

#include <cstdint>

class CSettings
{
public:
    // Profile section that holds every value below.
    static constexpr QLatin1String strSection{"Settings"};

    CSettings();
    CSettings(const CSettings&) = default;
    CSettings& operator=(const CSettings&) = default;
    virtual ~CSettings();

    // The single instance, created on first use with the construction values and destroyed at
    // process exit.
    static CSettings& instance();

    // Reads every key from the application's profile (CProfileStore::application()). A
    // missing key gives its default; values outside a setter's range give the default too
    // (the import step tolerance keeps its current value instead). False, with nothing
    // changed, when no application profile is installed.
    [[nodiscard]] bool load();
    // Writes every key to the application's profile (the window keys only for a non-empty
    // rectangle) and flushes it to disk. False when no application profile is installed
    // (nothing is written) or when the profile could not be written.
    [[nodiscard]] bool save() const;
    // Back to the defaults; the window rectangle, the SMA frequency range, the SMA preview,
    // user-range and manual-correction flags, the SMA user maximum and the unit tables stay.
    void reset();
    // Reads the unit tables from strPath, or from tremor_qs.ini beside the program when it is
    // empty (CUnits::load).
    [[nodiscard]] bool loadUnitTables(const QString& strPath = QString());

    // 0 Russian, 1 English, -1 not chosen yet.
    int languageId() const { return nLanguageId; }
    void setLanguageId(int nId) { nLanguageId = nId; }
    bool isRussian() const { return nLanguageId == 0; }
    bool isEnglish() const { return nLanguageId == 1; }
    bool isLanguageSet() const { return nLanguageId == 0 || nLanguageId == 1; }
    // Platform language id: 1049 (Russian) for language 0, otherwise 1033 (English, US).
    std::uint16_t languageLangId() const { return nLanguageId == 0 ? 1049 : 1033; }

    // Line width in pixels of every newly created curve; only widths of 1 to 15 (those the line
    // setting dialog offers) are taken.
    int defaultPenWidth() const { return nDefaultPenWidth; }
    void setDefaultPenWidth(int nWidth);
    bool zpaInLegend() const { return bZpaInLegend; }
    void setZpaInLegend(bool bShow) { bZpaInLegend = bShow; }
    WindowRect windowRect() const { return rcWindow; }
    void setWindowRect(const WindowRect& rc) { rcWindow = rc; }
    // Minutes between automatic backups; below 1 means never.
    int autoBackupTimeout() const { return nAutoBackupTimeout; }
    void setAutoBackupTimeout(int nMinutes) { nAutoBackupTimeout = nMinutes; }

    // Seismic margin options. Types: reference spectrum 0 standard shape, 1 user's spectrum;
    // frequencies 0 basic set, 1 from a spectrum; multiplier 0..4 (4: smaMultValue); clipping
    // 0 none, 1 HCLPF, 2 Am. Setters ignore values outside those ranges.
    int smaReferenceSpectrumType() const { return nSmaReferenceSpectrumType; }
    void setSmaReferenceSpectrumType(int nType);
    int smaFrequencySpectrumType() const { return nSmaFrequencySpectrumType; }
    void setSmaFrequencySpectrumType(int nType);
    int smaMultType() const { return nSmaMultType; }
    void setSmaMultType(int nType);
    int smaClippingType() const { return nSmaClippingType; }
    void setSmaClippingType(int nType);
    // Only values above 0 are taken.
    float smaMultValue() const { return fSmaMultValue; }
    void setSmaMultValue(float fValue);
    bool smaCheckAddToProject() const { return bSmaCheckAddToProject; }
    void setSmaCheckAddToProject(bool bAdd) { bSmaCheckAddToProject = bAdd; }
    bool smaCheckAddClippingToProject() const { return bSmaCheckAddClippingToProject; }
    void setSmaCheckAddClippingToProject(bool bAdd) { bSmaCheckAddClippingToProject = bAdd; }
    bool smaShowPreview() const { return bSmaShowPreview; }
    void setSmaShowPreview(bool bShow) { bSmaShowPreview = bShow; }
    bool smaUserFreqRange() const { return bSmaUserFreqRange; }
    void setSmaUserFreqRange(bool bUser) { bSmaUserFreqRange = bUser; }
    void setSmaEnableManualCorrection(bool bEnable) { bSmaEnableManualCorrection = bEnable; }
    // The user's frequency range, Hz.
    float smaManualMinFreq() const { return fSmaManualMinFreq; }
    void setSmaManualMinFreq(float fHz) { fSmaManualMinFreq = fHz; }
    float smaManualMaxFreq() const { return fSmaManualMaxFreq; }
    void setSmaManualMaxFreq(float fHz) { fSmaManualMaxFreq = fHz; }
    QString smaReportFile() const { return strSmaReportFile; }
    void setSmaReportFile(const QString& strPath) { strSmaReportFile = strPath; }

    // Pane sizes in pixels; the main frame applies them only from 20 on.
    int treeBarSize() const { return nTreeBarSize; }
    void setTreeBarSize(int nSize) { nTreeBarSize = nSize; }
    int listBarSize() const { return nListBarSize; }
    void setListBarSize(int nSize) { nListBarSize = nSize; }
    bool showTreeBar() const { return bShowTreeBar; }
    void setShowTreeBar(bool bShow) { bShowTreeBar = bShow; }
    bool showListBar() const { return bShowListBar; }
    void setShowListBar(bool bShow) { bShowListBar = bShow; }

    LogFont legendLogFont() const { return legendFont; }
    void setLegendLogFont(const LogFont& font) { legendFont = font; }
    LogFont axisLogFont() const { return axisFont; }
    void setAxisLogFont(const LogFont& font) { axisFont = font; }
    bool removeVmAfterLoad() const { return bRemoveVmAfterLoad; }
    void setRemoveVmAfterLoad(bool bRemove) { bRemoveVmAfterLoad = bRemove; }
    COLORREF axisFontColor() const { return clrAxisFont; }
    void setAxisFontColor(COLORREF clr) { clrAxisFont = clr; }
    COLORREF legendFontColor() const { return clrLegendFont; }
    void setLegendFontColor(COLORREF clr) { clrLegendFont = clr; }
    // Tolerance in percent on the variation of the time step of an imported accelerogram;
    // only 0 to 100 is taken.
    int importAccelThreshold() const { return nImportAccelThreshold; }
    void setImportAccelThreshold(int nPercent);

    CUnits units;

private:
    int nDefaultPenWidth = 2;
    bool bZpaInLegend = false;
    WindowRect rcWindow;
    int nLanguageId = -1;
    int nAutoBackupTimeout = 5;
    int nSmaReferenceSpectrumType = 0;
    int nSmaFrequencySpectrumType = 0;
    int nSmaMultType = 0;
    int nSmaClippingType = 0;
    float fSmaMultValue = 0.1f;
    // Stored and restored only (as are the SMA user maximum and the font sizes, bold flags
    // and names below): no feature reads them, but the profile keeps them.
    bool bSmaCheckConvert = false;
    bool bSmaCheckAddToProject = false;
    bool bSmaCheckAddClippingToProject = false;
    bool bSmaShowPreview = false;
    bool bSmaUserFreqRange = false;
    bool bSmaEnableManualCorrection = false;
    int nSmaUserSMax = 0;
    float fSmaManualMinFreq = 0.0f;
    float fSmaManualMaxFreq = 0.0f;
    int nTreeBarSize = 0;
    int nListBarSize = 0;
    bool bShowTreeBar = true;
    bool bShowListBar = true;
    QString strSmaReportFile;
    int nLegendFontSize = 16;
    int nAxisFontSize = 16;
    bool bLegendFontIsBold = false;
    bool bAxisFontIsBold = true;
    QString strLegendFontName = QStringLiteral("Arial");
    QString strAxisFontName = QStringLiteral("Arial");
    // All zero until load or reset gives them the default fonts.
    LogFont legendFont;
    LogFont axisFont;
    bool bRemoveVmAfterLoad = true;
    COLORREF clrAxisFont = makeRgb(100, 100, 150);
    COLORREF clrLegendFont = 0;
    int nImportAccelThreshold = 3;
};
