#include "io/vm_export.h"
#include "io/atomic_save.h"

#include "core/record.h"
#include "core/round_trip_text.h"
#include "core/string_resources.h"
#include "io/accel_import_strings.h"
#include "io/export_questions.h"
#include "io/file_safe_curve_name.h"
#include "io/link_paths.h"
#include "io/number_text.h"
#include "io/single_acceleration_format.h"
#include "io/spectrum_import_strings.h"
#include "io/vm_format.h"


#include <algorithm>
#include <charconv>
#include <optional>

namespace {

constexpr const char* kSetColorCycle[] = {"red", "green", "blue"};

constexpr char kCloseSpectrumSet[] = "\t\t</spectrums>\n\t</set>\n";

const SelectedCurve* findSelected(const CurveSelection& selection, const CRecord& record, int nCurve)
{
    const CurveRef ref{record.nId, nCurve};
    for (const SelectedCurve& selected : selection)
        if (selected.ref == ref)
            return &selected;
    return nullptr;
}

// Walks the selected curves in chain order.
template <typename Visit>
void forEachSelectedCurve(const CRecord* pFirst, const CurveSelection& selection, Visit visit)
{
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        for (int c = 0; c < p->nCurveCount; ++c)
            if (const SelectedCurve* pSelected = findSelected(selection, *p, c))
                visit(*p, c, *pSelected);
}

// "%.9g": enough digits for a float to come back unchanged.
void appendPrecise(std::string& strOut, double dValue)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, dValue, std::chars_format::general, 9);
    strOut.append(buffer, result.ptr);
}

// The shortest decimal that reads back as the same float, without an exponent: a step of
// 0.005 travels as "0.005" and one of 0.0001 as "0.0001" (three fixed decimals would make it
// "0.000", which the receiving side passes over).
void appendShortestFixed(std::string& strOut, float fValue)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, fValue, std::chars_format::fixed);
    strOut.append(buffer, result.ptr);
}

// Opens a set whenever the curve's folder differs from the one before, or the curve is at the
// top level; remembers the folder.
class SetWriter {
public:
    explicit SetWriter(std::string& strOut) : strOut(strOut) {}

    void begin(const CRecord& record, int nCurve, const SelectedCurve& selected)
    {
        if (!selected.folder || !bInFolder || nFolderId != selected.folder->nRecordId) {
            if (bSetOpen)
                strOut += kCloseSpectrumSet;
            bInFolder = selected.folder.has_value();
            nFolderId = bInFolder ? selected.folder->nRecordId : 0;
            const QString strSetName = bInFolder ? selected.folder->strText : record.curveName(nCurve);
            strOut += "\t<set name=\"";
            strOut += xmlEscaped(strSetName);
            strOut += "\">\n\t\t<spectrums>\n";
            bSetOpen = true;
        }
    }
    bool isOpen() const { return bSetOpen; }
    void close()
    {
        if (bSetOpen)
            strOut += kCloseSpectrumSet;
        bSetOpen = false;
    }

private:
    std::string& strOut;
    bool bSetOpen = false;
    bool bInFolder = false;
    std::uint64_t nFolderId = 0;
};

// The attributes name, damp, color, width and dash of a spectrum line. The damping is written
// as a fraction with nine significant digits, which the reader's percent gives back as the
// float the record holds (three decimals would make 1.25 % come back as 1.3 %).
void appendSpectrumAttributes(std::string& strOut, const CRecord& record, int nCurve, int& nColor)
{
    const auto k = static_cast<std::size_t>(nCurve);
    strOut += "\t\t\t<spectrum name=\"";
    strOut += xmlEscaped(fileSafeCurveName(record, nCurve));
    strOut += "\" damp=\"";
    appendPrecise(strOut, static_cast<double>(record.pDamping[k]) / 100.0);
    strOut += "\" color=\"";
    strOut += kSetColorCycle[nColor];
    nColor = (nColor + 1) % 3;
    strOut += "\" width=\"";
    numtext::appendInt(strOut, record.pLineWidth[k]);
    strOut += "\" dash=\"";
    strOut += record.pMarkerStyle[k] > 0 ? '1' : '0';
    strOut += '"';
}

// The unit attributes of a written curve by its quantity (values are held in the base unit of
// their quantity, so the factors are 1); nothing for an unknown quantity, whose unit the
// importing side then asks for.
std::string unitAttributes(int nQuantity, const char* szAbscissaUnit)
{
    const char* szOrdinateUnit = nullptr;
    switch (nQuantity) {
    case 0:
        szOrdinateUnit = "m/sec2";
        break;
    case 1:
        szOrdinateUnit = "m/sec";
        break;
    case 2:
        szOrdinateUnit = "m";
        break;
    default:
        return {};
    }
    std::string strText = " UnitAccName=\"";
    strText += szOrdinateUnit;
    strText += "\" UnitAccFact=\"1\" UnitFrqName=\"";
    strText += szAbscissaUnit;
    strText += "\" UnitFrqFact=\"1\"";
    return strText;
}

// The unit part of a spectrum line: the curve's quantity and its abscissa's unit, frequency
// for a spectrum and time for an accelerogram curve written as a spectrum.
std::string spectrumUnitAttributes(const CRecord& record, int nCurve)
{
    return unitAttributes(record.pQuantity[static_cast<std::size_t>(nCurve)],
                          record.nKind == CRecord::kAccelerograms ? "sec" : "Hz");
}

void appendAccelOrdinates(std::string& strOut, const CRecord& record, int nCurve)
{
    const int n = vmPointCount(record, nCurve);
    const std::vector<float>& y = record.ppY[static_cast<std::size_t>(nCurve)];
    // The opening tag shares the first line and counts towards its length.
    appendVmWrappedItems(strOut, n, "\t\t\t\t<data>\n\t\t\t\t\t", "\t\t\t\t\t", [&y](std::string& strLine, int i) {
        appendFixedOrRoundTrip(strLine, y[static_cast<std::size_t>(i)], 6);
    });
    strOut += "\t\t\t\t</data>\n\t\t\t</accel>\n";
}

} // namespace

std::string vmExportText(const CRecord* pFirst, const CurveSelection& selection, QString& strDefaultName)
{
    strDefaultName.clear();
    std::string strOut;
    SetWriter sets(strOut);
    int nColor = 0;
    forEachSelectedCurve(pFirst, selection, [&](const CRecord& record, int nCurve, const SelectedCurve& selected) {
        if (strDefaultName.isEmpty())
            strDefaultName = selected.folder ? fileSafeName(selected.folder->strText) : fileSafeCurveName(record, nCurve);
        if (strOut.empty())
            strOut = vmFileHeader();
        sets.begin(record, nCurve, selected);
        appendSpectrumAttributes(strOut, record, nCurve, nColor);
        strOut += spectrumUnitAttributes(record, nCurve);
        strOut += ">\n";
        appendVmPointLines(strOut, record, nCurve);
        strOut += "\t\t\t</spectrum>\n";
    });
    if (strOut.empty())
        return strOut;
    sets.close();
    strOut += "</project>";
    return strOut;
}

bool exportVmFile(const CRecord* pFirst, const CurveSelection& selection, ExportQuestions& questions,
                  const QString& strDocumentPath)
{
    QString strDefaultName;
    const std::string strText = vmExportText(pFirst, selection, strDefaultName);
    if (strText.empty()) {
        questions.showMessage(loadString(kStrSelectSpectraToCopy), loadString(kStrCaptionWarning),
                              UserQuestions::Icon::Warning);
        return false;
    }
    const std::optional<QString> chosen =
        questions.askSaveFileName(strDefaultName + QLatin1String(".VM"), loadString(kStrVmFilter),
                                  projectFolderOf(strDocumentPath));
    if (!chosen || chosen->isEmpty())
        return false;
    QString strPath = *chosen;
    if (!strPath.endsWith(QLatin1String(".VM"), Qt::CaseInsensitive))
        strPath += QLatin1String(".VM");
    const std::string strBytes = vmFileBytes(strText);
    const bool bWritten =
        saveFileAtomically(strPath, QByteArray::fromStdString(strBytes)) == SaveOutcome::Saved;
    if (!bWritten)
        questions.showMessage(loadString(kStrCouldNotCreateFile), loadString(kStrCaptionError),
                              UserQuestions::Icon::Error);
    return bWritten;
}

std::string buildDragText(const CRecord* pFirst, const CurveSelection& selection)
{
    if (pFirst == nullptr || selection.empty())
        return {};
    std::string strOut = vmDragHeader();
    SetWriter sets(strOut);
    int nColor = 0;
    bool bSpectraTaken = false;
    bool bAccelerogramsTaken = false;
    forEachSelectedCurve(pFirst, selection, [&](const CRecord& record, int nCurve, const SelectedCurve& selected) {
        if (record.nKind == CRecord::kAccelerograms) {
            bAccelerogramsTaken = true;
            return;
        }
        bSpectraTaken = true;
        sets.begin(record, nCurve, selected);
        appendSpectrumAttributes(strOut, record, nCurve, nColor);
        strOut += spectrumUnitAttributes(record, nCurve);
        strOut += ">\n";
        appendVmPointLines(strOut, record, nCurve);
        strOut += "\t\t\t</spectrum>\n";
    });
    if (!bSpectraTaken && !bAccelerogramsTaken)
        return {};
    if (!bAccelerogramsTaken) {
        sets.close();
        strOut += "</project>";
        return strOut;
    }

    bool bSpectrumListOpen = sets.isOpen();
    bool bAccelListOpen = false;
    forEachSelectedCurve(pFirst, selection, [&](const CRecord& record, int nCurve, const SelectedCurve&) {
        if (record.nKind != CRecord::kAccelerograms)
            return;
        const auto k = static_cast<std::size_t>(nCurve);
        const std::string strName = xmlEscaped(record.curveName(nCurve));
        if (bSpectrumListOpen) {
            // The last spectrum set stays open and takes the accelerograms.
            strOut += "\t\t</spectrums>\n";
            bSpectrumListOpen = false;
        } else if (!bSpectraTaken) {
            if (bAccelListOpen) {
                strOut += "\t\t</accels>\n\t</set>\n";
                bAccelListOpen = false;
            }
            strOut += "\t<set name=\"" + strName + "\">\n\t\t<spectrums>\n\t\t</spectrums>\n";
        }
        std::string strUnits = unitAttributes(record.pQuantity[k], "sec");
        if (!bAccelListOpen) {
            strOut += "\t\t<accels>\n";
            // The first accelerogram of a list sets its unit part off by one more blank.
            if (!strUnits.empty())
                strUnits.insert(0, " ");
            bAccelListOpen = true;
        }
        if (strUnits.empty())
            strUnits = " ";
        const int n = vmPointCount(record, nCurve);
        // The record's step as the TH header gives it, its duration over its number of steps:
        // the difference of its first two single-precision times is 0.00048828 s for a record
        // from 600 s at 0.0005 s, and the receiving side counts the times from 0 with it.
        const float fStep = static_cast<float>(
            n >= 2 ? thHeaderStep(record.ppX[k][0], record.ppX[k][static_cast<std::size_t>(n - 1)], n).dStep : 0.0);
        strOut += "\t\t\t<accel name=\"" + strName + "\" time_step=\"";
        appendShortestFixed(strOut, fStep);
        strOut += "\" num_points=\"";
        numtext::appendInt(strOut, n);
        strOut += "\" rise=\"4\" decay=\"4\" cutoff=\"25\" num_iter=\"10\" random_seed=\"89\"";
        strOut += strUnits;
        strOut += ">\n";
        appendAccelOrdinates(strOut, record, nCurve);
    });
    strOut += bAccelListOpen ? "\t\t</accels>\n\t</set>\n</project>" : "\t</set>\n</project>";
    return strOut;
}
