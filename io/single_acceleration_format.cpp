#include "io/single_acceleration_format.h"

#include "core/finite_values.h"
#include "core/record.h"
#include "core/round_trip_text.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/accel_import_strings.h"
#include "io/accelerogram_record.h"
#include "io/accelerogram_text_import.h"
#include "io/float_scanner.h"
#include "io/message_format.h"
#include "io/number_text.h"
#include "io/spectrum_import_strings.h"
#include "io/spectrum_text_import.h"
#include "io/text_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Samples read beyond the header's count before the reading gives up: the count mismatch is
// reported only for files that end within this margin.
constexpr int kSpareSamples = 10;

} // namespace

// 0.0005 for a record from 100 s at 0.0005 s, whose first two floats lie 0.00050354 s apart;
// 0.0033333334 for 1/300 s over 30 000 samples, where "%g"'s 0.00333333 would end the times
// 1e-4 s early.
ThHeaderStep thHeaderStep(float fFirst, float fLast, int n)
{
    if (n < 2)
        return {"0", 0.0};
    const double dStep = (static_cast<double>(fLast) - fFirst) / (n - 1);
    const double dKept = (floatSpacing(fFirst) + floatSpacing(fLast)) / 2.0;
    const auto nCount = static_cast<std::size_t>(n);
    const bool bStepFits = evenTimesFitFloat(nCount, dStep);
    // Seventeen significant digits read back as the double itself.
    constexpr int kMostDigits = 17;
    ThHeaderStep header;
    for (int nDigits = 1; nDigits <= kMostDigits; ++nDigits) {
        char buffer[64];
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, dStep, std::chars_format::general, nDigits);
        header.strText.assign(buffer, result.ptr);
        std::size_t nUsed = 0;
        header.dStep = numtext::parseLeadingDouble(header.strText, nUsed);
        if (nUsed == 0)
            break;
        if (std::fabs(header.dStep - dStep) * (n - 1) <= dKept &&
            (evenTimesFitFloat(nCount, header.dStep) || !bStepFits))
            return header;
    }
    // A step that no text reads back (not finite): "%g" of it, which the export refuses.
    header.strText.clear();
    numtext::appendG(header.strText, dStep);
    header.dStep = dStep;
    return header;
}

namespace {

// The header step of a curve's first n times.
ThHeaderStep thCurveHeaderStep(const std::vector<float>& x, int n)
{
    return n >= 2 ? thHeaderStep(x.front(), x[static_cast<std::size_t>(n - 1)], n) : thHeaderStep(0.0f, 0.0f, n);
}

} // namespace

bool readSingleAcceleration(CTremorDoc& doc, const CTextLines& text, AccelerogramData& data)
{
    return readSingleAcceleration(text, data, [&doc](unsigned, const QString& strText) { doc.flushMessage(strText); });
}

bool readSingleAcceleration(const CTextLines& text, AccelerogramData& data,
                            const std::function<void(unsigned nStringId, const QString& strText)>& fnReport)
{
    const std::string_view bytes = text.bytes();
    if (textline::isBlank(bytes)) {
        fnReport(kStrNoSamples, formatStringId(kStrNoSamples, text.sourceName()));
        return false;
    }
    CLineCursor cursor(text);
    std::string_view header;
    if (!cursor.next(header))
        return false;
    numtext::CScanCursor scan(header);
    int nCount = 0;
    double dStep = 0.0;
    if (!scan.readInt(nCount) || !scan.readDouble(dStep)) {
        // A step that is no finite number ("nan", "inf", beyond the double range) is damage
        // to name; a first line without a count and a step is no TH file, and says nothing.
        if (scan.metNotFinite())
            fnReport(kStrLineNotFinite, formatStringId(kStrLineNotFinite, text.sourceName(), 1));
        return false;
    }

    const std::size_t nHeaderEnd = bytes.find('\n');
    const std::string_view rest = nHeaderEnd == std::string_view::npos ? std::string_view() : bytes.substr(nHeaderEnd + 1);
    // A count of zero would make an accelerogram without points; a negative one cannot be met.
    if (nCount <= 0) {
        fnReport(kStrInvalidFormat, loadString(kStrInvalidFormat));
        return false;
    }
    // One sample stands at time 0 whatever the step: the writer gives a curve of one point the
    // step 0, as it has no first step.
    const bool bStepUnused = nCount == 1 && dStep == 0.0;
    if (!isUsableAccelStep(dStep) && !bStepUnused) {
        fnReport(kStrStepNotPositive, formatStringId(kStrStepNotPositive, text.sourceName()));
        return false;
    }
    // The header (line 1) gives the times: a step that puts them beyond the float range would
    // make infinite times, which no record holds.
    if (!evenTimesFitFloat(static_cast<std::size_t>(nCount), dStep)) {
        fnReport(kStrLineStepBeyondFloat, formatStringId(kStrLineStepBeyondFloat, text.sourceName(), 1, dStep, nCount));
        return false;
    }

    // A file cut short still reports how much of its count it held, however large the count:
    // only the buffer is limited, by what the rest of the file can hold (a sample and its
    // separator take at least two bytes).
    const long long nLimit = static_cast<long long>(nCount) + kSpareSamples;
    std::vector<float> values;
    values.reserve(std::min(static_cast<std::size_t>(nCount), rest.size() / 2 + 1));
    CFloatScanner scanner(rest);
    float fValue = 0.0f;
    while (static_cast<long long>(values.size()) < nLimit && scanner.next(fValue))
        values.push_back(fValue);
    const auto nRead = static_cast<long long>(values.size());
    if (scanner.stop() == CFloatScanner::Stop::NotFinite) {
        // The header is line 1; the failed read stopped at the value's line.
        const std::string_view readPart = rest.substr(0, scanner.position());
        const auto nLine = 2 + std::count(readPart.begin(), readPart.end(), '\n');
        fnReport(kStrLineNotFinite, formatStringId(kStrLineNotFinite, text.sourceName(), static_cast<int>(nLine)));
        return false;
    }
    if (nRead >= nLimit || scanner.stop() == CFloatScanner::Stop::NotANumber)
        return false;
    if (nRead != nCount) {
        fnReport(kStrReadCountMismatch, formatStringId(kStrReadCountMismatch, static_cast<int>(nRead), nCount));
        return false;
    }
    // Nor may a step too small for single precision at the times it reaches give two samples
    // one time. Looked at once the samples are all there: a count the file does not hold is
    // reported as such.
    if (checkEvenTimes(static_cast<std::size_t>(nCount), dStep) != EvenTimesFit::Fit) {
        fnReport(kStrLineStepTimesRepeat, formatStringId(kStrLineStepTimesRepeat, text.sourceName(), 1, dStep, nCount));
        return false;
    }
    data.values = std::move(values);
    data.times = evenTimes(data.values.size(), dStep);
    data.lines.clear();
    return true;
}

ImportResult importSingleAccelerationFile(ImportContext& context, const QString& strPath)
{
    return importAccelerogramText(context, strPath, [&context](const CTextLines& text, AccelerogramData& data) {
        return readSingleAcceleration(context.doc, text, data);
    });
}

QString thExportRefusal(const CRecord& record, int nCurve)
{
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return {};
    const auto k = static_cast<std::size_t>(nCurve);
    const std::vector<float>& x = record.ppX[k];
    const int n = std::clamp(record.pNumPoints[k], 0, static_cast<int>(std::min(x.size(), record.ppY[k].size())));
    const QString strName = record.curveName(nCurve);
    if (n == 0)
        return formatStringId(kStrThExportNoSamples, strName);
    // A single sample is written with the step 0, which its reader takes.
    if (n == 1)
        return {};
    // The step as thCurveText writes it and the header's reader reads it back.
    const double dStep = thCurveHeaderStep(x, n).dStep;
    if (!(dStep > 0.0))
        return formatStringId(kStrThExportStepNotPositive, strName, dStep);
    if (!fitsFloat(dStep))
        return formatStringId(kStrThExportStepBeyondFloat, strName, dStep);
    switch (checkEvenTimes(static_cast<std::size_t>(n), dStep)) {
    case EvenTimesFit::Fit: return {};
    case EvenTimesFit::BeyondFloat: return formatStringId(kStrThExportTimesBeyondFloat, strName, dStep, n);
    case EvenTimesFit::NotIncreasing: return formatStringId(kStrThExportTimesRepeat, strName, dStep, n);
    }
    return {};
}

QString thCurveText(const CRecord& record, int nCurve)
{
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return {};
    const auto k = static_cast<std::size_t>(nCurve);
    const std::vector<float>& x = record.ppX[k];
    const std::vector<float>& y = record.ppY[k];
    const int n = std::clamp(record.pNumPoints[k], 0, static_cast<int>(std::min(x.size(), y.size())));
    std::string strText;
    strText.reserve(static_cast<std::size_t>(n) * 14 + 48);
    numtext::appendInt(strText, n);
    strText += ' ';
    strText += thCurveHeaderStep(x, n).strText;
    strText += '\n';
    // "%g" where its six digits read back as the stored float, else the digits that do: the
    // samples come back as the record holds them.
    for (int i = 0; i < n; ++i) {
        appendGeneralOrRoundTrip(strText, y[static_cast<std::size_t>(i)]);
        strText += '\n';
    }
    return QString::fromLatin1(strText);
}
