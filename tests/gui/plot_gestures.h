#pragma once
// The plot view of the started program as its tests read and drive it: the geometry it paints
// with now, and a zoom rectangle dragged with the mouse between two points of the plot.
#include "core/tremor_doc.h"
#include "plot/plot_geometry.h"
#include "plot/plot_painter.h"
#include "plot/plot_view.h"

#include "mouse_input.h"

#include <gtest/gtest.h>

namespace plotgestures {

// The geometry the view paints with now.
inline CPlotGeometry shownGeometry(const CTremorDoc& doc, const CPlotView& view)
{
    PlotViewState state;
    state.nQuantity = view.nQuantity;
    state.bLogXSpectra = view.bLogXSpectra != 0;
    state.bLogYSpectra = view.bLogYSpectra != 0;
    state.bLogXAccel = view.bLogXAccel != 0;
    return plotGeometryOf(makePlotPaintInput(doc, state, view.size()));
}

// A zoom rectangle dragged with the mouse between two points of the plot, in pixels.
inline void dragZoom(CPlotView* pView, QPoint ptFrom, QPoint ptTo)
{
    mouseinput::press(pView, ptFrom);
    mouseinput::drag(pView, (ptFrom + ptTo) / 2);
    mouseinput::drag(pView, ptTo);
    mouseinput::release(pView, ptTo);
}

// A zoom rectangle from (fX1, fY1) to (fX2, fY2) in the plot's values, dragged with the mouse.
inline void dragZoom(const CTremorDoc& doc, CPlotView* pView, float fX1, float fY1, float fX2, float fY2)
{
    const CPlotGeometry geometry = shownGeometry(doc, *pView);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_TRUE(geometry.mapX(fX1, x1) && geometry.mapY(fY1, y1));
    ASSERT_TRUE(geometry.mapX(fX2, x2) && geometry.mapY(fY2, y2));
    dragZoom(pView, {x1, y1}, {x2, y2});
}

} // namespace plotgestures
