/*
 * Gives the text and block forms of one curve and picks which chosen curve Copy uses, walking the
 * record chain from pFirst.
 */
#include "ops/clipboard_copy.h"

#include "core/record.h"
#include "core/round_trip_text.h"

#include <algorithm>

QString curveClipboardText(const CRecord& record, int nCurve)
{
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return {};
    const auto i = static_cast<std::size_t>(nCurve);
    const std::vector<float>& x = record.ppX[i];
    const std::vector<float>& y = record.ppY[i];
    // Taking the smallest of the three counts keeps reads inside both arrays; a negative point
    // count copies no lines.
    const int nPoints = std::min({record.pNumPoints[i], static_cast<int>(x.size()), static_cast<int>(y.size())});
    std::string strText;
    for (int j = 0; j < nPoints; ++j) {
        const auto k = static_cast<std::size_t>(j);
        appendGeneralOrRoundTrip(strText, x[k]);
        strText += '\t';
        appendGeneralOrRoundTrip(strText, y[k]);
        strText += "\r\n";
    }
    // Each byte of the built text becomes one character.
    return QString::fromLatin1(strText.data(), static_cast<qsizetype>(strText.size()));
}

ClipboardCurveBlock curveClipboardFields(const CRecord& record, int nCurve)
{
    // There is no range check here, so nCurve must index a curve of the record.
    const auto i = static_cast<std::size_t>(nCurve);
    ClipboardCurveBlock fields;
    fields.strName = record.curveName(nCurve);
    fields.dDamping = static_cast<double>(record.pDamping[i]);
    fields.fZpa = record.pZpa[i];
    fields.nKind = record.nKind;
    fields.nQuantity = record.pQuantity[i];
    fields.nActive = record.pActive[i];
    fields.nVisible = record.pVisible[i];
    return fields;
}

std::optional<CurveClipboardCopy> chosenCurveForClipboard(const CRecord* pFirst, const TreeItemList& chosen)
{
    std::optional<CurveClipboardCopy> copy;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        for (int c = 0; c < p->nCurveCount; ++c) {
            if (!isTreeItemSelected(chosen, TreeItemRef::curve(p->nId, c)))
                continue;
            copy = CurveClipboardCopy{curveClipboardText(*p, c), buildClipboardBlock(curveClipboardFields(*p, c))};
            // This leaves only this record's curves; later records still run and overwrite the
            // copy, so the last record with a chosen curve wins.
            break;
        }
    }
    return copy;
}
