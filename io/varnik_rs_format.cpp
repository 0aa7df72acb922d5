/*
 * Reads and writes VARNIK RS spectrum text. The text overload checks the layout and counts the
 * header lines, then passes readSpectrumText a plan whose readHeader callback parses the header.
 * The path overload opens the file and hands its lines to the text overload. varnikCurveText
 * builds the export text of one curve.
 */
#include "io/varnik_rs_format.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/damping_labels.h"
#include "io/dat_spectrum_format.h"
#include "io/number_text.h"
#include "io/spectrum_import_strings.h"
#include "io/spectrum_text_import.h"
#include "io/text_layout.h"
#include "io/text_lines.h"

#include <string>

namespace {
// The leading 1, the number of frequencies and the damping fraction.
constexpr int kVarnikHeaderValues = 3;
} // namespace

ImportResult importVarnikRs(ImportContext& context, const CTextLines& text, bool bAppend, bool bDefineUnitsNow)
{
    const TextLayout layout = detectLayout(text);
    // An empty layout is refused, and so are three or more columns, which would mean more than one
    // spectrum.
    if (layout.nLineCount == 0 || layout.nColumnCount == 0 || layout.nColumnCount >= 3)
        return ImportResult::failed();
    const int nHeaderLines = countHeaderLines(text);

    SpectrumReadPlan plan;
    // The points are the lines below the header, so 103 lines with 3 header lines give 100 points.
    plan.nPointCount = layout.nLineCount - nHeaderLines;
    plan.nColumnCount = layout.nColumnCount;
    plan.bAddedLineLastForFirstRecord = true;
    CTremorDoc& doc = context.doc;
    plan.readHeader = [nHeaderLines, &doc](CLineCursor& cursor, CRecord& record) {
        std::string strHeader;
        cursor.nextJoined(nHeaderLines, strHeader);
        numtext::CScanCursor scan(strHeader);
        int nLeading = 0;
        int nFrequencies = -1;
        double dFraction = 0.0;
        // The count is trusted only when both integers read; the damping is set only when a third
        // value also reads, and otherwise stays as the record had it.
        const bool bCount = scan.readInt(nLeading) && scan.readInt(nFrequencies);
        if (bCount && scan.readDouble(dFraction))
            record.pDamping[0] = dampingPercentFromFraction(dFraction);
        // A missing or mismatched frequency count only adds a note, and reading goes on.
        if (!bCount || nFrequencies != record.nPointCount)
            doc.flushMessage(loadString(kStrFrequencyCountNote));
        // A header value that damage made two, or cut from its line, moves the end of the
        // header onto the first data line.
        if (textline::countItems(strHeader) > kVarnikHeaderValues)
            warnValuesBeyond(doc, cursor.lineNumber(), kVarnikHeaderValues);
        // The header is accepted in every case, so a damaged header never stops the import.
        return true;
    };
    return readSpectrumText(context, text, plan, bAppend, bDefineUnitsNow);
}

ImportResult importVarnikRs(ImportContext& context, const QString& strPath, bool bAppend, bool bDefineUnitsNow)
{
    const std::optional<CTextLines> text = openTextFile(context, strPath);
    if (!text)
        return ImportResult::failed();
    return importVarnikRs(context, *text, bAppend, bDefineUnitsNow);
}

QString varnikCurveText(const CRecord& record, int nCurve)
{
    // A curve index outside the record gives empty text.
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return {};
    const auto k = static_cast<std::size_t>(nCurve);
    std::string strText = "1\n";
    numtext::appendInt(strText, record.pNumPoints[k]);
    strText += '\t';
    // The division is done in float and then widened, so the text shows the single-precision
    // fraction.
    numtext::appendG(strText, static_cast<double>(record.pDamping[k] / 100.0f));
    strText += '\n';
    strText += detail::curvePointLines(record, nCurve);
    return QString::fromLatin1(strText);
}
