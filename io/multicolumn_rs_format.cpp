#include "io/multicolumn_rs_format.h"

#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/damping_labels.h"
#include "io/number_text.h"
#include "io/spectrum_text_import.h"
#include "io/text_layout.h"
#include "io/text_lines.h"

#include <vector>

namespace {

// True when the header line ends in the ordinates of a data row beyond its labels (the
// frequency column's label and one per spectrum): as many items beyond the labels as the row
// has ordinates, and the last that many items numbers. That is the mark of a lost line end,
// which joins the first row to the header (the row's frequency may have merged with the last
// label or a damaged byte). A header whose text runs on beyond the labels ("Freq. (Hz)",
// "2 %") ends in labels, and its extra items are ignored.
bool multicolumnHeaderHoldsRow(std::string_view line, int nColumns)
{
    const int nOrdinates = nColumns - 1;
    const int nFound = textline::countItems(line);
    if (nOrdinates < 1 || nFound - nColumns < nOrdinates)
        return false;
    std::vector<std::string_view> items(static_cast<std::size_t>(nFound));
    textline::splitItems(line, items.data(), nFound);
    float fValue = 0.0f;
    for (int k = nFound - nOrdinates; k < nFound; ++k)
        if (!numtext::parseWholeFloat(items[static_cast<std::size_t>(k)], fValue))
            return false;
    return true;
}

} // namespace

ImportResult importMulticolumnRs(ImportContext& context, const CTextLines& text, bool bAppend, bool bDefineUnitsNow)
{
    const TextLayout layout = detectLayout(text);
    if (layout.nLineCount == 0 || layout.nColumnCount == 0)
        return ImportResult::failed();

    SpectrumReadPlan plan;
    plan.nPointCount = layout.nLineCount - 1;
    plan.nColumnCount = layout.nColumnCount;
    plan.bCheckZpaAndDamping = true;
    CTremorDoc& doc = context.doc;
    plan.readHeader = [&doc](CLineCursor& cursor, CRecord& record) {
        std::string_view line;
        while (cursor.next(line)) {
            if (textline::isBlank(line))
                continue;
            std::vector<std::string_view> items(static_cast<std::size_t>(record.nCurveCount) + 1);
            const int nFound = textline::splitItems(line, items.data(), static_cast<int>(items.size()));
            for (int c = 0; c < record.nCurveCount && c + 1 < nFound; ++c)
                record.pDamping[static_cast<std::size_t>(c)] =
                    multicolumnDampingLabel(items[static_cast<std::size_t>(c) + 1]);
            // Items beyond the labels are ignored; a whole row there was joined to the header by
            // a lost line end, and is not read.
            if (multicolumnHeaderHoldsRow(line, record.nCurveCount + 1))
                warnValuesBeyond(doc, cursor.lineNumber(), record.nCurveCount + 1);
            return true;
        }
        return true;
    };
    return readSpectrumText(context, text, plan, bAppend, bDefineUnitsNow);
}

ImportResult importMulticolumnRs(ImportContext& context, const QString& strPath, bool bAppend, bool bDefineUnitsNow)
{
    const std::optional<CTextLines> text = openTextFile(context, strPath);
    if (!text)
        return ImportResult::failed();
    return importMulticolumnRs(context, *text, bAppend, bDefineUnitsNow);
}
