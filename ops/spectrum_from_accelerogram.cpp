#include "ops/spectrum_from_accelerogram.h"

#include "core/finite_values.h"
#include "core/string_resources.h"
#include "core/written_times.h"
#include "io/accel_import_questions.h"
#include "io/accelerogram_record.h"
#include "io/float_scanner.h"
#include "io/number_text.h"
#include "io/single_acceleration_format.h"
#include "io/spectrum_import_strings.h"
#include "io/text_lines.h"
#include "ops/response_spectra_strings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

std::optional<CTextLines> openOrReport(CAccelFileSamples& result, const QString& strPath)
{
    std::optional<CTextLines> text = CTextLines::load(strPath);
    if (!text)
        result.addMessageBox(kStrErrorOpeningFile, loadString(kStrErrorOpeningFile), kStrCaptionError,
                             UserQuestions::Icon::Error);
    return text;
}

// The samples normalised for the calculation; samples that cannot be normalised, or a step that
// is not a positive number, never reach it.
void takeSamples(CAccelFileSamples& result, const std::vector<float>& vecValues, float fDt, const QString& strPath)
{
    result.samples = normaliseAccelerogram(vecValues.data(), static_cast<int>(vecValues.size()), fDt, strPath);
    if (!result.samples || !(fDt > 0.0f) || !std::isfinite(fDt)) {
        result.samples.reset();
        result.addMessage(OpMessage::Target::Messages, kStrSpectrumCalculationFailed,
                          loadString(kStrSpectrumCalculationFailed));
    }
}

void readSingleAccelerationSamples(CAccelFileSamples& result, const QString& strPath)
{
    const std::optional<CTextLines> text = openOrReport(result, strPath);
    if (!text)
        return;
    AccelerogramData data;
    const auto report = [&result](unsigned nStringId, const QString& strText) {
        result.addMessage(OpMessage::Target::Messages, nStringId, strText);
    };
    if (!readSingleAcceleration(*text, data, report))
        return;
    // The header as "%d%f" reads it: the step in single precision.
    CLineCursor cursor(*text);
    std::string_view header;
    int nCount = 0;
    double dStep = 0.0;
    cursor.next(header);
    numtext::CScanCursor scan(header);
    if (!scan.readInt(nCount) || !scan.readDouble(dStep))
        return;
    takeSamples(result, data.values, static_cast<float>(dStep), strPath);
}

void readTimeAccelerationSamples(CAccelFileSamples& result, const QString& strPath)
{
    const std::optional<CTextLines> text = openOrReport(result, strPath);
    if (!text)
        return;
    // The times as the file writes them, in double precision: single precision spaces even
    // times unevenly far from 0 and hides a gap smaller than its spacing.
    std::vector<double> vecTimes;
    std::vector<float> vecValues;
    CLineCursor cursor(*text);
    std::string_view line;
    while (cursor.next(line)) {
        const std::string_view pair = textline::trimmed(line);
        if (pair.empty())
            continue;
        float fTime = 0.0f;
        double dTime = 0.0;
        float fValue = 0.0f;
        std::size_t nFirst = 0;
        std::size_t nSecond = 0;
        if (readLeadingFloat(pair, fTime, dTime, nFirst) != numtext::NumberRead::Number ||
            !scanLeadingFloat(pair.substr(nFirst), fValue, nSecond))
            return;
        vecTimes.push_back(dTime);
        vecValues.push_back(fValue);
    }
    // Fewer than two pairs have no step; the import reader has said so for this file.
    const std::size_t n = vecTimes.size();
    if (n < 2)
        return;
    // A step may differ from the first by a tenth of it. Only what rounding the texts to
    // double may add to that difference is not counted: half a spacing of doubles at each of
    // the times involved (1.1e-13 s near 1000 s).
    const double dFirstStep = vecTimes[1] - vecTimes[0];
    const double dFirstRounding = (doubleSpacing(vecTimes[0]) + doubleSpacing(vecTimes[1])) / 2.0;
    bool bVaried = false;
    for (std::size_t i = 2; i < n && !bVaried; ++i) {
        const double dStep = vecTimes[i] - vecTimes[i - 1];
        const double dRounding = dFirstRounding + (doubleSpacing(vecTimes[i - 1]) + doubleSpacing(vecTimes[i])) / 2.0;
        bVaried = std::max(0.0, std::fabs(dStep - dFirstStep) - dRounding) > dFirstStep / 10.0;
    }
    if (!bVaried) {
        // The mean step of the times as written, handed on in single precision.
        takeSamples(result, vecValues,
                    static_cast<float>((vecTimes[n - 1] - vecTimes[0]) / static_cast<double>(n - 1)), strPath);
        return;
    }
    // Steps that vary beyond that are evenly sampled where an even record explains them within
    // the rounding of their printed decimals, as the import reads them (256 Hz printed to three
    // decimals: steps of 0.004 s and 0.003 s), and that rounding cannot hide a whole sample
    // (100 Hz printed to two decimals with a line left out): the step is the even record's.
    const EvenRecord even = evenRecordOfPrintedTimes([&text](const std::function<void(std::string_view)>& fnTime) {
        CLineCursor again(*text);
        std::string_view lineAgain;
        while (again.next(lineAgain)) {
            const std::string_view pairAgain = textline::trimmed(lineAgain);
            if (!pairAgain.empty())
                fnTime(pairAgain);
        }
    });
    if (!even.bExplained) {
        result.addMessage(OpMessage::Target::Messages, kStrAccelStepVaried, loadString(kStrAccelStepVaried));
        return;
    }
    takeSamples(result, vecValues, static_cast<float>(even.dStep), strPath);
}

void readRawSamples(CAccelFileSamples& result, const QString& strPath, const RawStepQuestion& fnAskStep)
{
    const std::optional<CTextLines> text = openOrReport(result, strPath);
    if (!text)
        return;
    std::vector<float> vecValues;
    CLineCursor cursor(*text);
    std::string_view line;
    while (cursor.next(line)) {
        const std::string_view item = textline::trimmed(line);
        if (item.empty())
            continue;
        float fValue = 0.0f;
        std::size_t nUsed = 0;
        if (!scanLeadingFloat(item, fValue, nUsed))
            return;
        vecValues.push_back(fValue);
    }
    if (vecValues.size() < 2 || !fnAskStep)
        return;
    const std::optional<double> step = fnAskStep(static_cast<int>(vecValues.size()));
    if (!step)
        return;
    takeSamples(result, vecValues, static_cast<float>(*step), strPath);
}

} // namespace

CAccelFileSamples readAccelerogramFileSamples(int nFileType, const QString& strPath, const RawStepQuestion& fnAskRawStep)
{
    CAccelFileSamples result;
    switch (nFileType) {
    case AccelImportQuestions::kSingleAcceleration:
        readSingleAccelerationSamples(result, strPath);
        break;
    case AccelImportQuestions::kTimeAcceleration:
        readTimeAccelerationSamples(result, strPath);
        break;
    case AccelImportQuestions::kRawFormat:
        readRawSamples(result, strPath, fnAskRawStep);
        break;
    default:
        break;
    }
    return result;
}
