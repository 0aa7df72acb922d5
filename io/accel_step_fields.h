#pragma once
// The two coupled fields of "Setting step accelerograms": the user types the time step or the
// whole duration of nPointCount samples, and the other field follows (duration = N × step,
// step = duration / N, both in single precision). The dialog calls these on every change of a
// field and shows their message for a text that holds no number and cannot become one. A comma
// is a decimal point, as in every numeric field of the program.
#include <QString>

#include <optional>

struct CoupledFieldUpdate {
    // False: the typed text is no number and no typing at its end can make it one; the dialog
    // reports it ("The value of the step is invalid!" or "The value of the duration is
    // invalid!") and leaves the other field as it is.
    bool bValid = true;
    // The other field's new text when valid.
    QString strOther;
};

// A text that is one number with nothing but blanks around it (a comma read as a point) sets
// the other field to the result with "%g", trailing zeros after a decimal point and then the
// point itself removed. A text still on its way to a number empties the other field without a
// message: an empty text, blanks, a lone "." or ",", a sign, or a number whose point or
// exponent awaits its digits ("0,", "1e", "1e-"). Any other text is invalid.
CoupledFieldUpdate durationForStepText(const QString& strStep, int nPointCount);
CoupledFieldUpdate stepForDurationText(const QString& strDuration, int nPointCount);

// The step that OK hands back: the number the "Step:" field holds (a comma read as a point),
// read in double precision; empty when the field holds no number or one that is not greater
// than 0 (OK is then refused).
std::optional<double> acceptedAccelStep(const QString& strStep);
