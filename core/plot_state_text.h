#pragma once
// The plot state the view and the main frame hand each other: the frame's three
// automatic-fit switches and the view's four logarithmic flags, and its text form, seven
// decimal integers separated by single blanks, in this order: automatic scaling, abscissa
// fit, ordinate fit, then the log flags of the spectrum abscissa and ordinate and of the
// accelerogram abscissa and ordinate.
#include <QString>
#include <QStringView>

struct PlotStateValues {
    int nAutoScale = 1;
    int nAutoFitX = 1;
    int nAutoFitY = 1;
    int nLogXSpectra = 0;
    int nLogYSpectra = 0;
    int nLogXAccel = 0;
    int nLogYAccel = 0;

    bool operator==(const PlotStateValues&) const = default;
};

// "%d %d %d %d %d %d %d" of the seven values, in the "C" locale.
QString plotStateText(const PlotStateValues& values);

// Reads the values in order, each an optional sign and decimal digits after any white space
// (as "%d%d%d%d%d%d%d" reads them). Reading stops at the first field that is not such a
// number or does not fit an int; that field and those after it keep their values. Returns
// the number of fields read (0 to 7).
int readPlotStateText(QStringView text, PlotStateValues& values);
