/*
 * Collapses runs of neighbouring points whose frequencies differ by at most FLT_EPSILON into one
 * point per run, in place, and writes one line per curve to the Messages pane in the language of
 * the settings. mergeCoincidentFrequencies walks each curve and collects the ordinates of the
 * current run. When the run ends it asks coincidentGroupOrdinate for the run's single ordinate.
 * coincidentMethodName gives the method text that the message line quotes.
 */
#include "io/coincident_frequencies.h"

#include "core/console_output.h"
#include "core/record.h"
#include "core/settings.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The tolerance is absolute. At 100 Hz, FLT_EPSILON is far below one float step, so only equal
// frequencies coincide there. Below 1 Hz, two distinct floats can lie within it and merge.
bool coincide(float fA, float fB) { return std::fabs(fA - fB) <= FLT_EPSILON; }

} // namespace

float coincidentGroupOrdinate(const std::vector<float>& values, int nMethod)
{
    if (values.empty())
        return 0.0f;
    // These are the start values of the search. The sum is kept in double so that the mean of a
    // long run loses less precision before the final rounding to float.
    double dMinimum = 9e35;
    double dMaximum = -9e35;
    double dSum = 0.0;
    for (const float f : values) {
        dMinimum = std::min(dMinimum, static_cast<double>(f));
        dMaximum = std::max(dMaximum, static_cast<double>(f));
        dSum += f;
    }
    switch (nMethod) {
    case kCoincidentKeepMinimum:
        return static_cast<float>(dMinimum);
    case kCoincidentKeepMaximum:
        return static_cast<float>(dMaximum);
    case kCoincidentKeepMean:
        // For example, the run {1, 2, 4} has the mean 7/3, about 2.3333 in double, which is then
        // rounded to single precision.
        return static_cast<float>(dSum / static_cast<double>(values.size()));
    default:
        return 0.0f;
    }
}

QString coincidentMethodName(int nMethod)
{
    const bool bEnglish = CSettings::instance().isEnglish();
    switch (nMethod) {
    case kCoincidentRefuse:
        return bEnglish ? QStringLiteral("No need to add such objects to the project")
                        : QStringLiteral("Не нужно добавлять такие объекты в проект");
    case kCoincidentKeepMinimum:
        return bEnglish ? QStringLiteral("Leave the minimum ordinate") : QStringLiteral("Сохранение минимальной ординаты");
    case kCoincidentKeepMaximum:
        return bEnglish ? QStringLiteral("Leave the maximum ordinate") : QStringLiteral("Сохранение максимальной ординаты");
    case kCoincidentKeepMean:
        return bEnglish ? QStringLiteral("Leave averaged ordinate") : QStringLiteral("Сохранение усреднённой ординаты");
    default:
        return QStringLiteral("Method not found!");
    }
}

void mergeCoincidentFrequencies(CRecord& record, int nMethod)
{
    const bool bEnglish = CSettings::instance().isEnglish();
    for (int c = 0; c < record.nCurveCount; ++c) {
        const auto k = static_cast<std::size_t>(c);
        std::vector<float>& x = record.ppX[k];
        std::vector<float>& y = record.ppY[k];
        // Only the first n points are treated. n is clamped to the shorter of the two arrays, so a
        // stored count above their size cannot index past them.
        const int n = std::clamp(record.pNumPoints[k], 0, static_cast<int>(std::min(x.size(), y.size())));
        std::vector<float> outX;
        std::vector<float> outY;
        std::vector<float> run;
        // Each pair of neighbours is tested on its own, so a run can grow wider than FLT_EPSILON
        // overall. For example, take x {1, 1, 1, 2}, y {3, 5, 4, 6} and method 3. Points 0 and 1
        // join the run {3, 5}. Point 2 closes it as {3, 5, 4}, giving (1, 5). Point 3 stands alone
        // as (2, 6), so the count becomes 2.
        for (int i = 0; i < n; ++i) {
            const auto j = static_cast<std::size_t>(i);
            const bool bLast = i == n - 1;
            // A point whose successor coincides is held back in the run. The point that closes a
            // run, and the last point, are written out at their own frequency.
            if (!bLast && coincide(x[j], x[j + 1])) {
                run.push_back(y[j]);
                continue;
            }
            outX.push_back(x[j]);
            if (run.empty()) {
                outY.push_back(y[j]);
            } else {
                run.push_back(y[j]);
                outY.push_back(coincidentGroupOrdinate(run, nMethod));
                run.clear();
            }
        }
        // The first n entries are zeroed before the merged points overwrite the start. This leaves
        // zeros beyond the new count, while the arrays keep their sizes.
        std::fill(x.begin(), x.begin() + n, 0.0f);
        std::fill(y.begin(), y.begin() + n, 0.0f);
        std::copy(outX.begin(), outX.end(), x.begin());
        std::copy(outY.begin(), outY.end(), y.begin());
        record.pNumPoints[k] = static_cast<int>(outX.size());

        const QString strFormat = bEnglish
            ? QStringLiteral("Corrected spectr \"%1\". Method - \"%2\"\n")
            : QStringLiteral("Выыполнена коррекция совпадающих частот для спектра \"%1\". Метод коррекции - \"%2\"\n");
        // The line is written for every curve, including a curve that had no run to merge.
        consoleWrite(strFormat.arg(record.curveName(c), coincidentMethodName(nMethod)));
    }
}
