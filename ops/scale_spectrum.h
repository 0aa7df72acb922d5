#pragma once
// Scaling of spectra and accelerograms: the ordinates of each chosen curve multiplied or divided
// by a constant, or a spectrum scaled so that its ZPA takes a given value. Each scaled curve
// becomes a new record of one curve; on request the source curves are listed for removal.
#include "core/curve_ref.h"
#include "ops/op_result.h"

#include <QString>

#include <optional>
#include <vector>

class CRecord;

enum class ScaleMode {
    Multiply,
    // The factor is the target ZPA over the curve's last ordinate (spectra only).
    ConvertZpa,
    Divide,
};

struct CScaleParams {
    ScaleMode mode = ScaleMode::Multiply;
    // The multiplier, the target ZPA or the divisor, by the mode; in the ordinates' own unit for
    // a ZPA.
    float fValue = 2.0f;
    // Each new curve keeps its source's name, and the source is listed for removal.
    bool bRemoveSources = false;
};

struct CScaleResult : OpResult {
    // The scaled source curves when bRemoveSources, in the order they were scaled.
    std::vector<CurveRef> vecToRemove;
};

// A number field of the scale dialog: one decimal number, blanks around it allowed and a comma
// read as the decimal point ("1e-3", " 2 " and "2,5" read; "", ".", "2abc" and a value that is
// not finite do not). Read in the "C" locale.
[[nodiscard]] std::optional<float> readScaleNumber(const QString& strText);
// Whether "Apply" takes the text of the chosen mode: it reads, and a divisor is not 0.
[[nodiscard]] bool scaleTextAccepted(ScaleMode mode, const QString& strText);

// The curves the dialog lists: every curve of every record of the page's kind (accelerograms
// when bTimeSeries, else spectra), shown or not, in chain order.
[[nodiscard]] std::vector<CurveRef> scalableCurves(const CRecord* pFirst, bool bTimeSeries);
// The list position of the curve at ordinal nOrdinal among all curves of the chain (every kind,
// chain order, from 0); -1 for -1 or an ordinal of a curve of the other kind or past the end.
[[nodiscard]] int scaleListPosition(const CRecord* pFirst, bool bTimeSeries, int nOrdinal);

// One new record per curve, in order, of the source record's kind, with one curve (Scale from
// %s_S): the source's abscissae, point count, flags, damping, frequency range, pen and marker,
// quantity, short name and import format; the ordinates scaled in single precision, their
// extremes as the ordinate range; no dash, no ZPA (unset), sub-type and unit index of a new
// record. Named after the source with bRemoveSources, else made unique over the chain and the
// records made before. The records keep that style and range when they join. A Convert ZPA of a
// curve without points or whose last ordinate is 0 makes no record and an ERROR line naming it.
// A divisor of 0 makes nothing (the dialog never passes one). The zero-value warnings of each
// record follow it.
[[nodiscard]] CScaleResult scaleCurves(const CRecord* pFirst, const std::vector<CurveRef>& vecCurves,
                                       const CScaleParams& params);
