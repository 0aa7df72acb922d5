#include "io/multicolumn_rs_format.h"

#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/damping_labels.h"
#include "io/message_format.h"
#include "io/number_text.h"
#include "io/spectrum_import_strings.h"
#include "io/spectrum_text_import.h"
#include "io/text_layout.h"
#include "io/text_lines.h"

#include <algorithm>
#include <optional>
#include <string>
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

// True when every item of items from nStart on, nCount of them, reads as a damping.
bool multicolumnLabelsRead(const std::vector<std::string_view>& items, int nStart, int nCount)
{
    for (int k = nStart; k < nStart + nCount; ++k)
        if (!readsAsMulticolumnDamping(items[static_cast<std::size_t>(k)]))
            return false;
    return true;
}

// The form of a damping label: its text, letter case aside, with each number in it (digits,
// with a point or comma among them) taken as one placeholder. "D=2%" and "d=10%" have one form,
// "2%" and "1/s" others.
std::string multicolumnLabelForm(std::string_view label)
{
    std::string strForm;
    bool bInNumber = false;
    for (const char ch : label) {
        const bool bDigit = ch >= '0' && ch <= '9';
        if (bDigit || (bInNumber && (ch == '.' || ch == ','))) {
            if (!bInNumber)
                strForm += '#';
            bInNumber = true;
            continue;
        }
        bInNumber = false;
        strForm += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    return strForm;
}

// True when the nCount items from nStart on all have one form.
bool multicolumnLabelsAlike(const std::vector<std::string_view>& items, int nStart, int nCount)
{
    const std::string strForm = multicolumnLabelForm(items[static_cast<std::size_t>(nStart)]);
    for (int k = nStart + 1; k < nStart + nCount; ++k)
        if (multicolumnLabelForm(items[static_cast<std::size_t>(k)]) != strForm)
            return false;
    return true;
}

// Where the damping labels of a header start (index into its items), for nColumns columns.
// The labels follow the frequency column's label, as a rule one item ("Freq."), so they start
// at item 1. A label of several words ("Freq. (Hz)", "Freq, Hz") leaves more items than
// columns and puts a word where item 1 should be a damping: the labels are then the run of
// one item per spectrum that each read as a damping. Items of a data row joined to the header
// (a lost line end) are no labels.
// A word of the frequency label may itself read as a damping: "Freq, 1/s D=2% D=5% D=7%"
// holds a run from "1/s" and one from "D=2%". Of several runs, the run from item 1 is taken
// when every item the runs cover has one form (labels beyond the spectra, "F D=2% D=5% D=7%
// D=10%", are ignored); otherwise the one run whose labels share one form. nullopt when no run
// stands among the items, or several and no single one of them can be told for the labels
// (a run of one label always has one form): the dampings cannot be read as given.
std::optional<int> multicolumnLabelStart(const std::vector<std::string_view>& items, int nColumns, bool bHoldsRow)
{
    const int nCurves = nColumns - 1;
    const int nFound = static_cast<int>(items.size());
    const int nEnd = bHoldsRow ? nFound - nColumns : nFound;
    const int nExtra = nEnd - 1 - nCurves;
    if (nExtra <= 0)
        return 1;
    std::vector<int> runs;
    for (int nStart = 1; nStart <= 1 + nExtra; ++nStart)
        if (multicolumnLabelsRead(items, nStart, nCurves))
            runs.push_back(nStart);
    if (runs.size() == 1)
        return runs.front();
    if (runs.empty())
        return std::nullopt;
    if (runs.front() == 1 && multicolumnLabelsAlike(items, 1, runs.back() - 1 + nCurves))
        return 1;
    std::optional<int> alike;
    for (const int nStart : runs) {
        if (!multicolumnLabelsAlike(items, nStart, nCurves))
            continue;
        if (alike)
            return std::nullopt;
        alike = nStart;
    }
    return alike;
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
            const int nColumns = record.nCurveCount + 1;
            std::vector<std::string_view> items(static_cast<std::size_t>(textline::countItems(line)));
            items.resize(static_cast<std::size_t>(
                textline::splitItems(line, items.data(), static_cast<int>(items.size()))));
            // A percent sign written apart from its number ("2 %") belongs to the label before
            // it, which reads the same without it.
            const auto isPercentSign = [](std::string_view item) { return item.find_first_not_of('%') == item.npos; };
            if (!items.empty())
                items.erase(std::remove_if(items.begin() + 1, items.end(), isPercentSign), items.end());
            const bool bHoldsRow = multicolumnHeaderHoldsRow(line, nColumns);
            const std::optional<int> labelStart = multicolumnLabelStart(items, nColumns, bHoldsRow);
            // Dampings that cannot be read as given are read from the item after the first, as
            // a header of one label per spectrum gives them, and the user is told to check them.
            // Labels that hold more than whole percent ("0.02", "D=2.5%") are read by their
            // whole digits too, and the user is told to check them: never a 0 unsaid.
            const int nStart = labelStart.value_or(1);
            bool bDigitsDropped = false;
            for (int c = 0; c < record.nCurveCount && nStart + c < static_cast<int>(items.size()); ++c) {
                const std::string_view label = items[static_cast<std::size_t>(nStart + c)];
                record.pDamping[static_cast<std::size_t>(c)] = multicolumnDampingLabel(label);
                bDigitsDropped = bDigitsDropped || multicolumnDampingDropsDigits(label);
            }
            if (!labelStart || bDigitsDropped)
                doc.flushMessage(formatStringId(kStrDampingLabelsUnread, cursor.lineNumber(), record.nCurveCount));
            // Items beyond the labels are ignored; a whole row there was joined to the header by
            // a lost line end, and is not read.
            if (bHoldsRow)
                warnValuesBeyond(doc, cursor.lineNumber(), nColumns);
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
