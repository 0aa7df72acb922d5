#pragma once
// The part of a page's state that lives outside the document: the main frame's automatic
// scaling switches and the plot view's logarithmic axes, legend and axis-title language. The
// document, the page states and the project files read and write it through one provider;
// the frame and the view implement it in the window layer, headless code and tests use
// CPlotStateHolder.
#include "core/window_rect.h"

#include <cstdint>

struct PlotState {
    // The frame's automatic scaling, and its two switches that fit one axis only.
    bool bAutoZoom = true;
    bool bAutoZoomXOnly = false;
    bool bAutoZoomYOnly = false;
    // The view's logarithmic axes, 1 logarithmic and 0 linear (the view keeps them as ints
    // and the project files store them as they are): abscissa and ordinate of spectrum
    // pages, then of accelerogram pages.
    int nLogXSpectra = 0;
    int nLogYSpectra = 0;
    int nLogXAccel = 0;
    int nLogYAccel = 0;
    // Legend placement in view pixels; all zero means not known.
    WindowRect rcLegend;
    bool bLegendVisible = true;
    // ZPA values shown in the legend.
    bool bShowZpa = false;
    // Language of the axis titles: 0 Russian, 1 English.
    int nAxisTitleLanguage = 0;

    bool operator==(const PlotState&) const = default;
};

class PlotStateProvider {
public:
    virtual ~PlotStateProvider() = default;

    virtual PlotState plotState() const = 0;
    // Takes every field; the implementation repaints as it needs.
    virtual void setPlotState(const PlotState& state) = 0;
    // The quantity the plot shows: 0 acceleration, 1 velocity, 2 displacement. It belongs to the
    // window, not to a page: a page left in one quantity may be entered in another.
    virtual int plottedQuantity() const = 0;
    // The legend switches as a page brings them back: low byte visible, high byte ZPA shown.
    // The view shows a visible legend within its client area, which moves a legend left
    // outside it back into view; a provider without a window only takes the switches.
    virtual void setLegendState(std::uint16_t uValue)
    {
        PlotState state = plotState();
        state.bLegendVisible = (uValue & 0xFF) != 0;
        state.bShowZpa = (uValue >> 8) != 0;
        setPlotState(state);
    }
};

// The value of setLegendState for the two switches.
inline std::uint16_t legendStateValue(bool bVisible, bool bShowZpa)
{
    return static_cast<std::uint16_t>((bVisible ? 1 : 0) | (bShowZpa ? 0x100 : 0));
}
