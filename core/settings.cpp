/*
 * Keeps the program's preferences in one shared CSettings object and moves them to and from the
 * application's profile store. load reads each key from CSettings::strSection through
 * CSettingsReader and takes the default for any missing key. It checks only the pen width, the
 * window size and the import threshold. save writes every field back through CSettingsWriter and
 * then syncs the store, and reset puts the fields back to their defaults in memory. The setters
 * take a value only when it passes its validity check, so a rejected value leaves the field as it
 * was.
 */
#include "core/settings.h"

#include "core/curve_style_limits.h"
#include "core/leading_number.h"
#include "core/log_file.h"
#include "core/round_trip_text.h"
#include "platform/profile_store.h"

#include <cfloat>
#include <cmath>

namespace
{
// Defaults shared by load, for missing keys, and by reset.
constexpr int kDefaultPenWidth = 2;
constexpr int kDefaultAutoBackupTimeout = 5;
constexpr float kDefaultSmaMultValue = 0.1f;
constexpr int kDefaultSmaUserSMax = 80;
constexpr float kDefaultSmaManualMinFreq = 0.0f;
constexpr float kDefaultSmaManualMaxFreq = 100.0f;
constexpr int kDefaultFontSize = 16;
constexpr COLORREF kDefaultAxisFontColor = makeRgb(100, 100, 150);
constexpr int kDefaultImportAccelThreshold = 3;

// New curves take this width: only one the line setting dialog offers.
bool isValidPenWidth(int nWidth) { return isCurveLineWidth(nWidth); }
// Validity checks shared by load and the setters: a binary choice is 0 or 1, a multiplier type 0
// to 4, a clipping rule 0 to 2, a multiplier value above 0 (NaN fails) and an import threshold a
// percentage from 0 to 100.
bool isValidBinaryType(int nType) { return nType == 0 || nType == 1; }
bool isValidMultType(int nType) { return nType >= 0 && nType <= 4; }
bool isValidClippingType(int nType) { return nType >= 0 && nType <= 2; }
bool isValidMultValue(float fValue) { return fValue > 0.0f; }
bool isValidImportThreshold(int nPercent) { return nPercent >= 0 && nPercent <= 100; }

// A double beyond the float range becomes an infinity instead of an undefined conversion.
float toFloat(double dValue)
{
    // 1e39 gives +infinity and -1e39 gives -infinity; infinities and NaN fail the first test and
    // pass through the cast unchanged.
    if (std::isfinite(dValue) && std::fabs(dValue) > FLT_MAX)
        return dValue > 0 ? HUGE_VALF : -HUGE_VALF;
    return static_cast<float>(dValue);
}

// "%f" (six digits after the point, as the profile has always held its floats) where that
// reads back as the same float, else the shortest text that does: six decimals would keep a
// multiplier of 2.5e-7 as 0 and 0.1234567 as 0.123457. Independent of the user's locale.
QString floatText(float fValue)
{
    std::string strText;
    // 0.1f gives "0.100000", which reads back as 0.1f; 2.5e-7f gives its shortest text "2.5e-07",
    // because "0.000000" would read back as 0.
    appendFixedOrRoundTrip(strText, fValue, 6);
    return QString::fromStdString(strText);
}

// Reads keys of CSettings::strSection from the store it refers to, which must outlive it; each key
// is matched by its exact text, so a key such as "SMAReferecneSpectrType" finds the stored value
// only when it is spelled here as in save.
class CSettingsReader
{
public:
    explicit CSettingsReader(const CProfileStore& store) : store(store) {}

    int readInt(const char* szKey, int nDefault) const
    {
        return store.readInt(CSettings::strSection, QLatin1String(szKey), nDefault);
    }
    // A bool is stored as an int: any value but 0 reads as true, and the default goes in as 1 or
    // 0.
    bool readBool(const char* szKey, bool bDefault) const { return readInt(szKey, bDefault ? 1 : 0) != 0; }
    QString readString(const char* szKey, const QString& strDefault) const
    {
        return store.readString(CSettings::strSection, QLatin1String(szKey), strDefault);
    }
    // Empty or missing text gives the default; other text reads as the C library reads it.
    float readFloat(const char* szKey, float fDefault) const
    {
        const QString strText = readString(szKey, QString());
        // The parsed double is narrowed by toFloat, so a stored "1e39" becomes infinity.
        return strText.isEmpty() ? fDefault : toFloat(parseLeadingDouble(strText));
    }
    // Empty or missing text gives the default font; other text is read over the current one.
    void readFont(const char* szKey, LogFont& font, const LogFont& defaultFont) const
    {
        const QString strText = readString(szKey, QString());
        if (strText.isEmpty())
            font = defaultFont;
        else
            parseLogFontText(strText, font);
    }

private:
    const CProfileStore& store;
};

// Mirrors CSettingsReader on the same section: bools go out as 1 or 0 and floats as text through
// floatText, which are the forms readBool and readFloat expect.
class CSettingsWriter
{
public:
    explicit CSettingsWriter(CProfileStore& store) : store(store) {}

    void writeInt(const char* szKey, int nValue)
    {
        store.writeInt(CSettings::strSection, QLatin1String(szKey), nValue);
    }
    void writeBool(const char* szKey, bool bValue) { writeInt(szKey, bValue ? 1 : 0); }
    void writeString(const char* szKey, const QString& strValue)
    {
        store.writeString(CSettings::strSection, QLatin1String(szKey), strValue);
    }
    void writeFloat(const char* szKey, float fValue) { writeString(szKey, floatText(fValue)); }

private:
    CProfileStore& store;
};
} // namespace

CSettings::CSettings() = default;

CSettings::~CSettings() = default;

CSettings& CSettings::instance()
{
    // Constructed on the first call and shared by every later caller; the language makes that
    // first construction thread-safe.
    static CSettings settings;
    return settings;
}

bool CSettings::load()
{
    const CProfileStore* pStore = CProfileStore::application();
    // Without an application profile store nothing is read and every field keeps its value.
    if (pStore == nullptr)
        return false;
    const CSettingsReader in(*pStore);

    // A pen width outside its setter's range falls back to the default, so that no pen is drawn
    // with it.
    const int nPenWidth = in.readInt("DefaultPenWidth", kDefaultPenWidth);
    nDefaultPenWidth = isValidPenWidth(nPenWidth) ? nPenWidth : kDefaultPenWidth;
    bZpaInLegend = in.readBool("ZpaInLegend", false);

    const int nLeft = in.readInt("WindowLeftPosition", 0);
    const int nTop = in.readInt("WindowTopPosition", 0);
    // Width and height are widened so that left plus width is formed without int overflow: a left
    // of 2147483000 with a width of 1000 gives 2147484000. A missing or non-positive size keeps
    // rcWindow; a positive one is raised to at least 250 by 150, so a width of 100 becomes 250.
    long long nWidth = in.readInt("WindowWidth", 0);
    long long nHeight = in.readInt("WindowHeight", 0);
    if (nWidth > 0 && nHeight > 0)
    {
        nWidth = std::max(nWidth, 250LL);
        nHeight = std::max(nHeight, 150LL);
        const long long nRight = nLeft + nWidth;
        const long long nBottom = nTop + nHeight;
        // Corners beyond 32 bits cannot be a window's; the rectangle then stays as it was.
        if (nRight <= INT32_MAX && nBottom <= INT32_MAX)
            rcWindow = WindowRect{nLeft, nTop, static_cast<int>(nRight), static_cast<int>(nBottom)};
    }

    // -1 when the key is missing, the same value reset sets.
    nLanguageId = in.readInt("GUILanguageId", -1);
    nAutoBackupTimeout = in.readInt("AutoBackupTimeout", kDefaultAutoBackupTimeout);
    CLogFile& log = CLogFile::instance();
    // The loaded language is logged only when the log file is already open.
    if (log.isOpen())
        log.writeLine(QStringLiteral("Load settings GUILanguageId = %1").arg(nLanguageId));

    // The seismic margin choices are taken as stored: one out of range leaves its group of the
    // dialog without a chosen button, so that the user chooses again instead of being handed a
    // choice (a multiplier, a clipping rule) the profile never held. The multiplier's value too:
    // only the setter checks its range.
    nSmaReferenceSpectrumType = in.readInt("SMAReferecneSpectrType", 0);
    nSmaFrequencySpectrumType = in.readInt("SMAFreqenceSpectrType", 0);
    nSmaMultType = in.readInt("SMAMultType", 0);
    nSmaClippingType = in.readInt("SMAClippingType", 0);
    fSmaMultValue = in.readFloat("SMAMultValue", kDefaultSmaMultValue);

    bSmaCheckConvert = in.readBool("SMACheckConvert", false);
    bSmaCheckAddToProject = in.readBool("SMACheckAddToProject", false);
    bSmaCheckAddClippingToProject = in.readBool("SMACheckAddClippingToProject", false);
    bSmaShowPreview = in.readBool("SMAShowPreviewFla", false);
    bSmaUserFreqRange = in.readBool("SMAUserFreqRangeFlag", false);
    bSmaEnableManualCorrection = in.readBool("SMAEnableManualCorrection", false);
    // Like the values above, the user's upper bound and the manual frequency range are taken as
    // stored, with no range check.
    nSmaUserSMax = in.readInt("SMAUserSMax", kDefaultSmaUserSMax);
    fSmaManualMinFreq = in.readFloat("SMAManualMinFreqUser", kDefaultSmaManualMinFreq);
    fSmaManualMaxFreq = in.readFloat("SMAManualMaxFreqUser", kDefaultSmaManualMaxFreq);

    nTreeBarSize = in.readInt("TreeBarSize", 0);
    nListBarSize = in.readInt("ListBarSize", 0);
    bShowTreeBar = in.readBool("ShowTreeBar", true);
    bShowListBar = in.readBool("ShowListBar", true);
    strSmaReportFile = in.readString("SMAReportFile", QString());

    nLegendFontSize = in.readInt("LegendFontSize", kDefaultFontSize);
    nAxisFontSize = in.readInt("axisFontSize", kDefaultFontSize);
    bLegendFontIsBold = in.readBool("LegendFontIsBold", true);
    bAxisFontIsBold = in.readBool("AxisFontIsBold", true);
    strLegendFontName = in.readString("LegendFontName", QStringLiteral("Arial"));
    strAxisFontName = in.readString("AxisFontName", QStringLiteral("Arial"));
    in.readFont("LegendLogFont", legendFont, defaultLegendLogFont());
    in.readFont("AxisLogFont", axisFont, defaultAxisLogFont());

    bRemoveVmAfterLoad = in.readBool("RemoveVMAfterLoad", true);
    // Colours are stored as the int of their COLORREF value and cast back when read.
    clrAxisFont = static_cast<COLORREF>(in.readInt("AxisFontColor", static_cast<int>(kDefaultAxisFontColor)));
    clrLegendFont = static_cast<COLORREF>(in.readInt("LegendFontColor", 0));
    const int nThreshold = in.readInt("ImportAccelThreshold", kDefaultImportAccelThreshold);
    // Unlike the pen width, a threshold outside 0 to 100 does not fall back to the default: the
    // field keeps the value it held before load.
    if (isValidImportThreshold(nThreshold))
        nImportAccelThreshold = nThreshold;
    // True once the store exists, whether or not any key was found.
    return true;
}

bool CSettings::save() const
{
    CProfileStore* pStore = CProfileStore::application();
    if (pStore == nullptr)
        return false;
    CSettingsWriter out(*pStore);

    out.writeInt("DefaultPenWidth", nDefaultPenWidth);
    out.writeBool("ZpaInLegend", bZpaInLegend);
    // The rectangle is written only when its size is positive and fits an int; otherwise the
    // window keys keep what the store already holds, and the next load reads those.
    const long long nWidth = rcWindow.width();
    const long long nHeight = rcWindow.height();
    if (nWidth > 0 && nHeight > 0 && nWidth <= INT32_MAX && nHeight <= INT32_MAX)
    {
        out.writeInt("WindowLeftPosition", rcWindow.nLeft);
        out.writeInt("WindowTopPosition", rcWindow.nTop);
        out.writeInt("WindowWidth", static_cast<int>(nWidth));
        out.writeInt("WindowHeight", static_cast<int>(nHeight));
    }
    out.writeInt("GUILanguageId", nLanguageId);
    out.writeInt("AutoBackupTimeout", nAutoBackupTimeout);
    out.writeInt("SMAReferecneSpectrType", nSmaReferenceSpectrumType);
    out.writeInt("SMAFreqenceSpectrType", nSmaFrequencySpectrumType);
    out.writeInt("SMAMultType", nSmaMultType);
    out.writeInt("SMAClippingType", nSmaClippingType);
    out.writeFloat("SMAMultValue", fSmaMultValue);
    out.writeBool("SMACheckConvert", bSmaCheckConvert);
    out.writeBool("SMACheckAddToProject", bSmaCheckAddToProject);
    out.writeBool("SMACheckAddClippingToProject", bSmaCheckAddClippingToProject);
    out.writeBool("SMAShowPreviewFla", bSmaShowPreview);
    out.writeBool("SMAUserFreqRangeFlag", bSmaUserFreqRange);
    out.writeBool("SMAEnableManualCorrection", bSmaEnableManualCorrection);
    out.writeInt("SMAUserSMax", nSmaUserSMax);
    out.writeFloat("SMAManualMinFreqUser", fSmaManualMinFreq);
    out.writeFloat("SMAManualMaxFreqUser", fSmaManualMaxFreq);
    out.writeInt("TreeBarSize", nTreeBarSize);
    out.writeInt("ListBarSize", nListBarSize);
    out.writeBool("ShowTreeBar", bShowTreeBar);
    out.writeBool("ShowListBar", bShowListBar);
    out.writeString("SMAReportFile", strSmaReportFile);
    out.writeInt("LegendFontSize", nLegendFontSize);
    out.writeInt("axisFontSize", nAxisFontSize);
    out.writeBool("LegendFontIsBold", bLegendFontIsBold);
    out.writeBool("AxisFontIsBold", bAxisFontIsBold);
    out.writeString("LegendFontName", strLegendFontName);
    out.writeString("AxisFontName", strAxisFontName);
    // Font texts come from logFontToText, the form that load hands to parseLogFontText.
    out.writeString("LegendLogFont", logFontToText(legendFont));
    out.writeString("AxisLogFont", logFontToText(axisFont));
    out.writeBool("RemoveVMAfterLoad", bRemoveVmAfterLoad);
    out.writeInt("AxisFontColor", static_cast<int>(clrAxisFont));
    out.writeInt("LegendFontColor", static_cast<int>(clrLegendFont));
    out.writeInt("ImportAccelThreshold", nImportAccelThreshold);
    // The writer's methods report nothing, so the sync result is the only failure save can return.
    return pStore->sync();
}

// Restores the defaults of the fields it assigns, in memory only; the window rectangle and the
// unit tables keep their values, and nothing reaches the store until save.
void CSettings::reset()
{
    nDefaultPenWidth = kDefaultPenWidth;
    bZpaInLegend = false;
    nLanguageId = -1;
    nAutoBackupTimeout = kDefaultAutoBackupTimeout;
    nSmaReferenceSpectrumType = 0;
    nSmaFrequencySpectrumType = 0;
    nSmaMultType = 0;
    nSmaClippingType = 0;
    fSmaMultValue = kDefaultSmaMultValue;
    bSmaCheckConvert = false;
    bSmaCheckAddToProject = false;
    bSmaCheckAddClippingToProject = false;
    nTreeBarSize = 0;
    nListBarSize = 0;
    bShowTreeBar = true;
    bShowListBar = true;
    strSmaReportFile.clear();
    nLegendFontSize = kDefaultFontSize;
    nAxisFontSize = kDefaultFontSize;
    bLegendFontIsBold = false;
    bAxisFontIsBold = true;
    strLegendFontName = QStringLiteral("Arial");
    strAxisFontName = QStringLiteral("Arial");
    legendFont = defaultLegendLogFont();
    axisFont = defaultAxisLogFont();
    bRemoveVmAfterLoad = true;
    clrAxisFont = kDefaultAxisFontColor;
    clrLegendFont = 0;
    nImportAccelThreshold = kDefaultImportAccelThreshold;
}

bool CSettings::loadUnitTables(const QString& strPath)
{
    // Forwards to the unit tables' own loader and returns its result unchanged; the profile store
    // is not involved.
    return units.load(strPath);
}

// Each setter below keeps the current value without reporting it when the check fails; a pen width
// is accepted only when the line setting dialog offers it.
void CSettings::setDefaultPenWidth(int nWidth)
{
    if (isValidPenWidth(nWidth))
        nDefaultPenWidth = nWidth;
}

void CSettings::setSmaReferenceSpectrumType(int nType)
{
    if (isValidBinaryType(nType))
        nSmaReferenceSpectrumType = nType;
}

void CSettings::setSmaFrequencySpectrumType(int nType)
{
    if (isValidBinaryType(nType))
        nSmaFrequencySpectrumType = nType;
}

void CSettings::setSmaMultType(int nType)
{
    if (isValidMultType(nType))
        nSmaMultType = nType;
}

void CSettings::setSmaClippingType(int nType)
{
    if (isValidClippingType(nType))
        nSmaClippingType = nType;
}

// 0, a negative value and NaN all fail the check for a value above 0, so the multiplier stays as
// it was.
void CSettings::setSmaMultValue(float fValue)
{
    if (isValidMultValue(fValue))
        fSmaMultValue = fValue;
}

// Accepts 0 to 100 inclusive; 101 or -1 leaves the threshold unchanged.
void CSettings::setImportAccelThreshold(int nPercent)
{
    if (isValidImportThreshold(nPercent))
        nImportAccelThreshold = nPercent;
}
