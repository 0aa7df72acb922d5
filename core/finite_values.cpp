#include "core/finite_values.h"

#include "core/document_strings.h"
#include "core/record.h"
#include "core/string_resources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

bool allFinite(const std::vector<float>& values, std::size_t nCount)
{
    const auto itEnd = values.begin() + static_cast<std::ptrdiff_t>(std::min(nCount, values.size()));
    return std::all_of(values.begin(), itEnd, [](float f) { return std::isfinite(f); });
}

} // namespace

bool fitsFloat(double dValue)
{
    // A not-a-number fails the comparison, an infinity exceeds the bound.
    return std::fabs(dValue) <= static_cast<double>(std::numeric_limits<float>::max());
}

QStringList curvesNotFinite(const CRecord& record)
{
    QStringList names;
    for (int c = 0; c < record.nCurveCount; ++c) {
        const auto k = static_cast<std::size_t>(c);
        const auto nPoints =
            static_cast<std::size_t>(k < record.pNumPoints.size() ? std::max(record.pNumPoints[k], 0) : 0);
        const bool bPointsFinite = (k >= record.ppX.size() || allFinite(record.ppX[k], nPoints)) &&
                                   (k >= record.ppY.size() || allFinite(record.ppY[k], nPoints));
        const bool bZpaFinite = k >= record.pZpa.size() || std::isfinite(record.pZpa[k]);
        if (!bPointsFinite || !bZpaFinite)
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
