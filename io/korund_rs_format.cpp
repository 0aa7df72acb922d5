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

ImportResult importKorundRs(ImportContext& context, const CTextLines& text, bool bAppend, bool bDefineUnitsNow)
{
    const TextLayout layout = detectLayout(text);
    if (layout.nLineCount == 0 || layout.nColumnCount == 0)
        return ImportResult::failed();
    const std::optional<int> commentLines = context.questions.confirmCommentLines(text.sourceName());
    if (!commentLines)
        return ImportResult::failed();
    const int nComments = std::max(*commentLines, 0);

    SpectrumReadPlan plan;
    // More comment lines than the file holds leave no points, and the reader refuses the file.
    plan.nPointCount = layout.nLineCount - 2 - nComments;
    plan.nColumnCount = layout.nColumnCount;
    plan.bCheckZpaAndDamping = true;
    CTremorDoc& doc = context.doc;
    plan.readHeader = [nComments, &doc](CLineCursor& cursor, CRecord& record) {
        std::string_view line;
        for (int i = 0; i < nComments && cursor.next(line); ++i) {
        }
        bool bHeader = false;
        while (!bHeader && cursor.next(line))
            bHeader = !textline::isBlank(line);
        if (!bHeader)
            return true;
        // The numbers of frequencies and dampings and the quantity.
        constexpr int kKorundHeaderValues = 3;
        if (textline::countItems(line) > kKorundHeaderValues)
            warnValuesBeyond(doc, cursor.lineNumber(), kKorundHeaderValues);
        numtext::CScanCursor scan(line);
        int nFrequencies = -1;
        int nDampings = -1;
        int nQuantity = 0;
        if (scan.readInt(nFrequencies) && scan.readInt(nDampings))
            scan.readInt(nQuantity);
        if (nQuantity < 0 || nQuantity > 2)
            nQuantity = 0;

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
    // The layout the reader reads: the header of the frequency count, one damping and the
    // quantity, then the damping row of that one damping.
    const int nQuantity = record.pQuantity[k] >= 0 && record.pQuantity[k] <= 2 ? record.pQuantity[k] : 0;
    std::string strText;
    numtext::appendInt(strText, record.pNumPoints[k]);
    strText += "\t1\t";
    numtext::appendInt(strText, nQuantity);
    strText += '\n';
    numtext::appendG(strText, static_cast<double>(record.pDamping[k] / 100.0f));
    strText += '\n';
    strText += detail::curvePointLines(record, nCurve);
    return QString::fromLatin1(strText);
}
