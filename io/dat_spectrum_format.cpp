/*
 * Reads Normal DAT text into a record and writes one curve's points back as text. The reader
 * detects the text's line and column layout and hands a SpectrumReadPlan to the shared spectrum
 * text reader. The file overload opens the file and then calls the in-memory overload. A
 * single-column text goes to the context's time-history reader when one is set. curvePointLines is
 * the common body of the point exports.
 */
#include "io/dat_spectrum_format.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/number_text.h"
#include "io/spectrum_import_strings.h"
#include "io/spectrum_text_import.h"
#include "io/text_layout.h"
#include "io/text_lines.h"

#include <algorithm>
#include <cfloat>
#include <string>

namespace detail {

// The points of one curve as "%g\t%g\n" lines, the shared body of every export of points.
std::string curvePointLines(const CRecord& record, int nCurve)
{
    std::string strText;
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return strText;
    const auto k = static_cast<std::size_t>(nCurve);
    // The count is clamped to both arrays, so a stored count larger than either array cannot read
    // past it.
    const int n = std::clamp(record.pNumPoints[k], 0,
                             static_cast<int>(std::min(record.ppX[k].size(), record.ppY[k].size())));
    // 24 bytes per line is only an estimate for two %g numbers, a tab and a line feed. It saves
    // regrowing the string and does not limit its length.
    strText.reserve(static_cast<std::size_t>(n) * 24);
    for (int i = 0; i < n; ++i) {
        numtext::appendG(strText, record.ppX[k][static_cast<std::size_t>(i)]);
        strText += '\t';
        numtext::appendG(strText, record.ppY[k][static_cast<std::size_t>(i)]);
        strText += '\n';
    }
    return strText;
}

} // namespace detail

ImportResult importDatSpectrum(ImportContext& context, const CTextLines& text, bool bAppend, double dDamping,
                               int nKind, bool bDefineUnitsNow, const DatTextOrigin& origin)
{
    const TextLayout layout = detectLayout(text);
    // A text without lines fails without a message of its own.
    if (layout.nLineCount == 0)
        return ImportResult::failed();
    if (layout.nColumnCount == 0) {
        // Without a time-history reader, a single column is refused as an invalid format.
        if (context.readSingleColumnHistory)
            return context.readSingleColumnHistory(context, text, layout.nLineCount, bAppend, bDefineUnitsNow);
        context.doc.flushMessage(loadString(kStrInvalidFormat));
        return ImportResult::failed();
    }
    // A damping at or below DBL_EPSILON counts as not given; this covers the 0 a paste without a
    // block passes.
    const bool bDampingGiven = dDamping > DBL_EPSILON;
    // Dampings belong to spectra: an accelerogram has none to miss.
    if (!bDampingGiven && nKind != CRecord::kAccelerograms)
        context.doc.flushMessage(loadString(kStrDampingNotDefined));

    SpectrumReadPlan plan;
    plan.nKind = nKind;
    plan.nPointCount = layout.nLineCount;
    plan.nColumnCount = layout.nColumnCount;
    plan.bLinkAfterUnitsWhenAppending = true;
    plan.bOrdinatesInBaseUnit = origin.bOrdinatesInBaseUnit;
    plan.strAddedName = origin.strCurveName;
    // With a damping given, the header step reads no lines from the cursor and sets every curve's
    // damping to the given value. Without one, no header step is set, and the curves keep their
    // -1.
    if (bDampingGiven)
        plan.readHeader = [dDamping](CLineCursor&, CRecord& record) {
            std::fill(record.pDamping.begin(), record.pDamping.end(), static_cast<float>(dDamping));
            return true;
        };
    return readSpectrumText(context, text, plan, bAppend, bDefineUnitsNow);
}

ImportResult importDatSpectrum(ImportContext& context, const QString& strPath, bool bAppend, double dDamping,
                               int nKind, bool bDefineUnitsNow)
{
    const std::optional<CTextLines> text = openTextFile(context, strPath);
    if (!text)
        return ImportResult::failed();
    return importDatSpectrum(context, *text, bAppend, dDamping, nKind, bDefineUnitsNow);
}

QString datCurveText(const CRecord& record, int nCurve)
{
    // The %g text is plain ASCII, so decoding it as Latin-1 leaves it unchanged.
    return QString::fromLatin1(detail::curvePointLines(record, nCurve));
}
