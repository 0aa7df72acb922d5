#pragma once
// The Fourier amplitude spectrum of one accelerogram curve, through numaux's SP_FAS, and its
// two-column text listing. Nothing joins the document: the dialog shows the spectrum.
#include <QString>

#include <vector>

class CRecord;

struct CFourierSpectrum {
    // Frequencies in Hz, k·fStep for k from 0; amplitudes in the base unit of the curve's
    // quantity (m/s² for an accelerogram), as the curve holds its values.
    std::vector<float> vecFrequency;
    std::vector<float> vecAmplitude;
    // The source curve's quantity: 0 acceleration, 1 velocity, 2 displacement. The amplitudes
    // are shown in the unit the program shows that quantity in.
    int nQuantity = 0;
    // 1 / (N dt) of the transform length N that SP_FAS used and the curve's time step dt.
    float fStep = 0.0f;
    // The source curve's damping, as the plot's curve carries it.
    float fDamping = 0.0f;
    // The curve has fewer than 2 points: it is refused, naming it, and has no spectrum.
    bool bTooShort = false;

    [[nodiscard]] bool empty() const { return vecFrequency.empty(); }
    [[nodiscard]] int pointCount() const { return static_cast<int>(vecFrequency.size()); }
};

// The spectrum of curve nCurve of the record. The time step is the curve's accelerogramStep, in
// single precision; the spectrum is empty when SP_FAS gives no values or when that step is not
// a positive number (times that do not advance have no frequency axis).
[[nodiscard]] CFourierSpectrum fourierSpectrum(const CRecord& record, int nCurve);

// The listing: the header line in the interface language, naming strUnit after the value's
// title when it is not empty, then "  %.6f    \t  %.6f\r\n" of each point's frequency and
// amplitude times dFactor (the factor of the unit strUnit from the base unit). Empty for an
// empty spectrum.
[[nodiscard]] QString fourierListing(const CFourierSpectrum& spectrum, double dFactor, const QString& strUnit);
