#pragma once
// A plot state without a window: what headless code (project conversion, backups) and tests
// give the document in place of the frame and the view.
#include "core/plot_state_provider.h"

class CPlotStateHolder : public PlotStateProvider {
public:
    CPlotStateHolder() = default;
    explicit CPlotStateHolder(const PlotState& initial) : state(initial) {}

    PlotState plotState() const override { return state; }
    void setPlotState(const PlotState& newState) override { state = newState; }
    int plottedQuantity() const override { return nQuantity; }

    PlotState state;
    int nQuantity = 0;
};
