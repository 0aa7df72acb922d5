/*
 * Builds a template's items from a page's record chain and guards item access by index. The
 * page-title and axis setters store their part and raise its flag together.
 */
#include "core/plot_template.h"

#include "core/record.h"

#include <stdexcept>

CPlotTemplate::CPlotTemplate(const CRecord* pFirst, int nPlotKind, int nQuantity, bool bWithComments)
{
    for (const CRecord* pRecord = pFirst; pRecord != nullptr; pRecord = pRecord->pNext) {
        if (pRecord->nKind != nPlotKind)
            continue;
        for (int i = 0; i < pRecord->nCurveCount; ++i) {
            // A curve contributes only when its visible flag is nonzero and its quantity matches;
            // records of another kind were skipped whole above.
            if (pRecord->pVisible[i] == 0 || pRecord->pQuantity[i] != nQuantity)
                continue;
            CPlotTemplateItem item;
            item.pen.colour = pRecord->pLineColor[i];
            item.pen.width = pRecord->pLineWidth[i];
            item.pen.style = pRecord->pLineDash[i];
            item.marker.style = pRecord->pMarkerStyle[i];
            item.marker.size = pRecord->pMarkerSize[i];
            item.marker.borderColour = pRecord->pMarkerBorder[i];
            item.marker.backgroundColour = pRecord->pMarkerBackground[i];
            item.strComment = pRecord->curveComment(i);
            item.bCommentEnable = bWithComments;
            items.push_back(item);
        }
    }
}

CPlotTemplateItem& CPlotTemplate::itemRef(int nIndex)
{
    if (nIndex < 0 || nIndex >= itemCount())
        throw std::out_of_range("Invalide item index");
    return items[static_cast<std::size_t>(nIndex)];
}

const CPlotTemplateItem& CPlotTemplate::itemRef(int nIndex) const
{
    // The const overload reuses the non-const one so both share one bounds check; that call does
    // not modify the template.
    return const_cast<CPlotTemplate*>(this)->itemRef(nIndex);
}

void CPlotTemplate::setPageTitles(const CPageTitles& newTitles)
{
    pageTitlesValue = newTitles;
    bHasPageTitles = true;
}

void CPlotTemplate::setAxes(const CPlotTemplateAxes& newAxes)
{
    axesValue = newAxes;
    bHasAxes = true;
}
