#pragma once
// The plot state that the project files keep with a project and the view's plotted quantity.
// The frame and the view own this state; the project readers and writers reach it through
// the document.
#include <QString>

class PlotStateProvider {
public:
    virtual ~PlotStateProvider() = default;

    // "%d %d %d %d %d %d %d": the automatic-scale switch, the two fit switches and the four
    // logarithmic-axis flags (spectra abscissa and ordinate, time-series abscissa and ordinate).
    virtual QString plotStateText() const = 0;
    // Reads the seven numbers of such a text (any white space between them); fields that
    // cannot be read keep their values.
    virtual void applyPlotStateText(const QString& strState) = 0;
    // The quantity on the plot's ordinate: 0 acceleration, 1 velocity, 2 displacement.
    virtual int plottedQuantity() const = 0;
};
