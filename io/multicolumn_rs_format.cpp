#include "io/multicolumn_rs_format.h"

#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/damping_labels.h"
#include "io/spectrum_text_import.h"
#include "io/text_layout.h"
#include "io/text_lines.h"

#include <vector>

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
            // More labels than spectra: a lost line end has joined the first row to the header.
            if (nFound > record.nCurveCount + 1)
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
