/*
 * Takes from an open project the structure that checks compare after a damaged file is read, and
 * collects text on values no read project may hold. Each page is visited through CPageList. The
 * active page, or one without a page state, is read from the document's own record chain, and the
 * others from their page state's chain. The style check also walks the process-wide plot template
 * list, and the zero-limit check pairs those templates with a saved list by index.
 */
#include "project_shape.h"

#include "core/curve_style_limits.h"
#include "core/page_list.h"
#include "core/page_state.h"
#include "core/plot_template_list.h"
#include "core/tremor_doc.h"
#include "test_records.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

ProjectShape projectShapeOf(const CTremorDoc& doc, const CPageList& pages)
{
    ProjectShape shape;
    shape.nActivePage = pages.activePage();
    // max(1, count) visits one page even when the list reports none, so a project without pages
    // still yields its chain as page 1.
    for (int i = 0; i < std::max(1, pages.count()); ++i) {
        const CPageState* pState = pages.pageState(i);
        // A null page state also falls back to the document's chain.
        shape.pages.push_back(i == pages.activePage() || pState == nullptr ? chainShape(doc.pFirstRecord)
                                                                           : chainShape(pState->firstRecord()));
    }
    return shape;
}

std::string describe(const ProjectShape& shape)
{
    // Pages are numbered from 1 in the text: active page index 0 reads "active page 1".
    std::string strText = "active page " + std::to_string(shape.nActivePage + 1);
    for (const auto& page : shape.pages) {
        strText += " [";
        for (const std::vector<int>& record : page) {
            strText += " (";
            for (std::size_t i = 0; i < record.size(); ++i) {
                // The counts within a record are separated by single blanks, so {0, 0, 2, 3, 2}
                // gives "(0 0 2 3 2)".
                if (i > 0)
                    strText += ' ';
                strText += std::to_string(record[i]);
            }
            strText += ")";
        }
        strText += " ]";
    }
    return strText;
}

std::string styleValuesOutOfRangeIn(const CTremorDoc& doc, const CPageList& pages)
{
    std::string strText;
    const auto collect = [&strText](const CRecord* pFirst, int nPage) {
        for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
            for (int c = 0; c < p->nCurveCount; ++c) {
                const auto i = static_cast<std::size_t>(c);
                // Width and marker size are read at the same index for each of the record's
                // nCurveCount curves.
                if (!isCurveLineWidth(p->pLineWidth[i]) || !isCurveMarkerSize(p->pMarkerSize[i]))
                    strText += " a curve of page " + std::to_string(nPage + 1) + " (width " +
                               std::to_string(p->pLineWidth[i]) + ", marker " + std::to_string(p->pMarkerSize[i]) + ")";
            }
    };
    // The chain is chosen as in projectShapeOf, so both cover the same records.
    for (int i = 0; i < std::max(1, pages.count()); ++i) {
        const CPageState* pState = pages.pageState(i);
        collect(i == pages.activePage() || pState == nullptr ? doc.pFirstRecord : pState->firstRecord(), i);
    }
    for (const auto& spTemplate : CPlotTemplateList::instance().all()) {
        for (const CPlotTemplateItem& item : spTemplate->items)
            if (!isCurveLineWidth(item.pen.width) || !isCurveMarkerSize(item.marker.size))
                strText += " an item of a plot template (width " + std::to_string(item.pen.width) + ", marker " +
                           std::to_string(item.marker.size) + ")";
        const CPlotTemplateAxes& axes = spTemplate->axesValue;
        // Axis limits are only checked for being finite, for every template whether or not it has
        // axes.
        for (const float fLimit : {axes.minX, axes.maxX, axes.minY, axes.maxY})
            if (!std::isfinite(fLimit))
                strText += " a plot template axis limit that is no finite number";
    }
    return strText;
}

std::string plotTemplateLimitsReadAsZero(const std::vector<CPlotTemplate>& saved)
{
    std::string strText;
    const CPlotTemplateList& list = CPlotTemplateList::instance();
    // Only indices present in both lists are compared; extra templates on either side are ignored.
    for (int i = 0; i < list.count() && i < static_cast<int>(saved.size()); ++i) {
        const CPlotTemplate& read = *list.templateAt(i);
        const CPlotTemplate& before = saved[static_cast<std::size_t>(i)];
        // Templates without axes are skipped, so their axis values are never compared.
        if (!read.hasAxes())
            continue;
        const float readLimits[] = {read.axesValue.minX, read.axesValue.maxX, read.axesValue.minY,
                                    read.axesValue.maxY};
        const float savedLimits[] = {before.axesValue.minX, before.axesValue.maxX, before.axesValue.minY,
                                     before.axesValue.maxY};
        for (int k = 0; k < 4; ++k)
            if (readLimits[k] == 0.0f && savedLimits[k] != 0.0f)
                strText += " limit " + std::to_string(k + 1) + " of plot template " + std::to_string(i + 1) +
                           " (saved " + std::to_string(savedLimits[k]) + ")";
    }
    return strText;
}

} // namespace testsupport
