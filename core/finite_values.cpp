/*
 * Checks a record's curves for values that are not finite numbers and builds the Messages line
 * that refuses them, alongside helpers for the float range and for the gap between neighbouring
 * floats or doubles. curvesNotFinite tests each curve's points in use through allFinite and its
 * other per-curve floats through curveFloatsFinite, collecting curve names in order;
 * notFiniteRefusal formats that list into a loaded string.
 */
#include "core/finite_values.h"

#include "core/document_strings.h"
#include "core/record.h"
#include "core/string_resources.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

bool allFinite(const std::vector<float>& values, std::size_t nCount)
{
    // Only the first nCount values are tested: a count larger than the vector is cut to its size,
    // so the end iterator never passes the data.
    const auto itEnd = values.begin() + static_cast<std::ptrdiff_t>(std::min(nCount, values.size()));
    return std::all_of(values.begin(), itEnd, [](float f) { return std::isfinite(f); });
}

// Whether every per-curve float of curve k other than its points (damping, ZPA, plot region,
// and any float field CRecord gains) is a finite number.
bool curveFloatsFinite(const CRecord& record, std::size_t k)
{
    bool bFinite = true;
    CRecord::forEachCurveField([&](auto pField, auto) {
        if constexpr (std::is_same_v<decltype(pField), std::vector<float> CRecord::*>) {
            const std::vector<float>& values = record.*pField;
            // A curve index beyond a field's vector counts as finite, so a short per-curve array
            // is never read out of range; fields of other types are skipped at compile time.
            bFinite = bFinite && (k >= values.size() || std::isfinite(values[k]));
        }
    });
    return bFinite;
}

} // namespace

bool fitsFloat(double dValue)
{
    // A not-a-number fails the comparison, an infinity exceeds the bound.
    return std::fabs(dValue) <= static_cast<double>(std::numeric_limits<float>::max());
}

double floatSpacing(float fValue)
{
    const float fMagnitude = std::fabs(fValue);
    if (!std::isfinite(fMagnitude))
        return 0.0;
    if (fMagnitude == FLT_MAX)
        return static_cast<double>(FLT_MAX) - std::nextafter(FLT_MAX, 0.0f);
    return static_cast<double>(std::nextafter(fMagnitude, FLT_MAX)) - fMagnitude;
}

double doubleSpacing(double dValue)
{
    const double dMagnitude = std::fabs(dValue);
    if (!std::isfinite(dMagnitude))
        return 0.0;
    if (dMagnitude == DBL_MAX)
        return DBL_MAX - std::nextafter(DBL_MAX, 0.0);
    return std::nextafter(dMagnitude, DBL_MAX) - dMagnitude;
}

QStringList curvesNotFinite(const CRecord& record)
{
    QStringList names;
    for (int c = 0; c < record.nCurveCount; ++c) {
        const auto k = static_cast<std::size_t>(c);
        // A negative point count counts as 0, and a curve without a count entry has no points
        // tested.
        const auto nPoints =
            static_cast<std::size_t>(k < record.pNumPoints.size() ? std::max(record.pNumPoints[k], 0) : 0);
        const bool bPointsFinite = (k >= record.ppX.size() || allFinite(record.ppX[k], nPoints)) &&
                                   (k >= record.ppY.size() || allFinite(record.ppY[k], nPoints));
        if (!bPointsFinite || !curveFloatsFinite(record, k))
            names.push_back(record.curveName(c));
    }
    return names;
}

QString notFiniteRefusal(const CRecord& record, unsigned nStringId)
{
    const QStringList names = curvesNotFinite(record);
    if (names.isEmpty())
        return {};
    return QString::asprintf(loadString(nStringId).toUtf8().constData(),
                             names.join(QStringLiteral(", ")).toUtf8().constData());
}
