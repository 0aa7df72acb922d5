#include "io/korund_rs_format.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/damping_labels.h"
#include "io/dat_spectrum_format.h"
#include "io/import_questions.h"
#include "io/number_text.h"
#include "io/spectrum_import_strings.h"
#include "io/spectrum_text_import.h"
#include "io/text_layout.h"
#include "io/text_lines.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Skips nComments lines, then gives the first line that is not blank: the header.
bool korundHeaderLine(CLineCursor& cursor, int nComments, std::string_view& line)
{
    for (int i = 0; i < nComments && cursor.next(line); ++i) {
    }
    while (cursor.next(line)) {
        if (!textline::isBlank(line))
            return true;
    }
    return false;
}

// The export writes a layout of its own for one spectrum: a header of the point count, the
// digit 1 and the damping fraction, then the points, with no damping row. Its line after the
// header holds the first point, two numbers, where the damping row of one damping holds one
// label. The damping in percent when the text after nComments lines has that layout.
std::optional<float> exportedLayoutDamping(const CTextLines& text, int nComments)
{
    CLineCursor cursor(text);
    std::string_view header;
    if (!korundHeaderLine(cursor, nComments, header) || textline::countItems(header) != 3)
        return std::nullopt;
    numtext::CScanCursor scan(header);
    int nPoints = -1;
    int nDampings = -1;
    double dFraction = 0.0;
    if (!scan.readInt(nPoints) || !scan.readInt(nDampings) || nDampings != 1 || !scan.readDouble(dFraction))
        return std::nullopt;
    std::string_view next;
    std::string_view point[2];
    float fValue = 0.0f;
    if (!cursor.next(next) || textline::splitItems(next, point, 2) != 2 || !numtext::parseWholeFloat(point[0], fValue) ||
        !numtext::parseWholeFloat(point[1], fValue))
        return std::nullopt;
    return static_cast<float>(dFraction * 100.0);
}

} // namespace

ImportResult importKorundRs(ImportContext& context, const CTextLines& text, bool bAppend, bool bDefineUnitsNow)
{
    const TextLayout layout = detectLayout(text);
    if (layout.nLineCount == 0 || layout.nColumnCount == 0)
        return ImportResult::failed();
    const std::optional<int> commentLines = context.questions.confirmCommentLines(text.sourceName());
    if (!commentLines)
        return ImportResult::failed();
    const int nComments = std::max(*commentLines, 0);
    // A file of the export is read as it was written: its damping from the header, no damping
    // row, the quantity acceleration.
    const std::optional<float> exportedDamping = exportedLayoutDamping(text, nComments);

    SpectrumReadPlan plan;
    // More comment lines than the file holds leave no points, and the reader refuses the file.
    plan.nPointCount = layout.nLineCount - (exportedDamping ? 1 : 2) - nComments;
    plan.nColumnCount = layout.nColumnCount;
    plan.bCheckZpaAndDamping = true;
    CTremorDoc& doc = context.doc;
    plan.readHeader = [nComments, exportedDamping, &doc](CLineCursor& cursor, CRecord& record) {
        std::string_view line;
        if (!korundHeaderLine(cursor, nComments, line))
            return true;
        // The numbers of frequencies and dampings and the quantity.
        constexpr int kKorundHeaderValues = 3;
        if (textline::countItems(line) > kKorundHeaderValues)
            warnValuesBeyond(doc, cursor.lineNumber(), kKorundHeaderValues);
        numtext::CScanCursor scan(line);
        int nFrequencies = -1;
        int nDampings = -1;
        int nQuantity = 0;
        if (scan.readInt(nFrequencies) && scan.readInt(nDampings) && !exportedDamping)
            scan.readInt(nQuantity);
        if (nQuantity < 0 || nQuantity > 2)
            nQuantity = 0;

        if (exportedDamping) {
            record.pDamping[0] = *exportedDamping;
            record.pQuantity[0] = nQuantity;
        } else {
            std::string_view dampingRow;
            if (cursor.next(line))
                dampingRow = line;
            std::vector<std::string_view> labels(static_cast<std::size_t>(record.nCurveCount));
            const int nLabels = textline::splitItems(dampingRow, labels.data(), record.nCurveCount);
            if (nLabels > record.nCurveCount)
                warnValuesBeyond(doc, cursor.lineNumber(), record.nCurveCount);
            for (int c = 0; c < record.nCurveCount; ++c) {
                const auto k = static_cast<std::size_t>(c);
                record.pDamping[k] = c < nLabels ? korundDampingLabel(labels[k]) : -1.0f;
                record.pQuantity[k] = nQuantity;
            }
        }
        if (nFrequencies != record.nPointCount)
            doc.flushMessage(loadString(kStrFrequencyCountNote));
        if (nDampings != record.nCurveCount)
            doc.flushMessage(loadString(kStrColumnCountNote));
        return true;
    };
    return readSpectrumText(context, text, plan, bAppend, bDefineUnitsNow);
}

ImportResult importKorundRs(ImportContext& context, const QString& strPath, bool bAppend, bool bDefineUnitsNow)
{
    const std::optional<CTextLines> text = openTextFile(context, strPath);
    if (!text)
        return ImportResult::failed();
    return importKorundRs(context, *text, bAppend, bDefineUnitsNow);
}

QString korundCurveText(const CRecord& record, int nCurve)
{
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return {};
    const auto k = static_cast<std::size_t>(nCurve);
    std::string strText;
    numtext::appendInt(strText, record.pNumPoints[k]);
    strText += "\t1\t";
    numtext::appendG(strText, static_cast<double>(record.pDamping[k] / 100.0f));
    strText += '\n';
    strText += detail::curvePointLines(record, nCurve);
    return QString::fromLatin1(strText);
}
