#include "io/time_acceleration_format.h"

#include "core/finite_values.h"
#include "core/record.h"
#include "core/record_units.h"
#include "core/round_trip_text.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "core/written_times.h"
#include "io/accel_import_strings.h"
#include "io/accelerogram_record.h"
#include "io/accelerogram_text_import.h"
#include "io/float_scanner.h"
#include "io/message_format.h"
#include "io/number_text.h"
#include "io/spectrum_import_strings.h"
#include "io/spectrum_text_import.h"
#include "io/text_lines.h"
#include "io/time_column_text.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

bool isEndMarker(char c)
{
    return c == '-' || c == '+' || c == '*' || c == '\\' || c == '|' || c == '/';
}

// The refusal of times that do not increase. Where the file's own text does increase, the
// single-precision times the program holds no longer tell the two apart (near 200 000 s they
// are 0.0156 s apart): the message says so, rather than blaming the file.
QString nonIncreasingTimeMessage(const QString& strPath, const AccelerogramData& data,
                                 const AccelerogramData::TimeNotAfter& notAfter)
{
    const std::size_t i = notAfter.nSample;
    const int nLine = i < data.lines.size() ? data.lines[i] : static_cast<int>(i) + 1;
    if (notAfter.bWrittenIncreases)
        return formatStringId(kStrTimeTooCloseForFloat, strPath, nLine, notAfter.dWritten, floatSpacing(data.times[i]));
    return formatStringId(kStrTimeNotIncreasing, strPath, nLine);
}

// Whether the text after a line's pair holds what the pair leaves unread: text run on to the
// second number without a blank (a number that a letter cut short, or the rest of a line whose
// line end was lost), a further value, or a value at its end (the pair of a line joined to
// this one by a lost line end). A remark after a blank that neither starts nor ends with a
// number is passed over: the line starts with its two numbers.
bool timeAccelerationLineRunsOn(std::string_view rest)
{
    const std::string_view text = textline::trimmed(rest);
    if (text.empty())
        return false;
    // "inf" or "nan" beyond the pair is a value too, though not one the program can hold.
    float fFirst = 0.0f;
    std::size_t nFirst = 0;
    if (!textline::isSpace(rest.front()) || readLeadingFloat(text, fFirst, nFirst) != numtext::NumberRead::NotANumber)
        return true;
    std::size_t nLast = text.size();
    while (nLast > 0 && !textline::isSpace(text[nLast - 1]))
        --nLast;
    float fValue = 0.0f;
    return numtext::readWholeFloat(text.substr(nLast), fValue) != numtext::NumberRead::NotANumber;
}

// Where an even record explains times whose variation as written the tolerance would refuse,
// the record holds that even record's times (a file that rounds the times of 256 Hz to three
// decimals reads as 0.004, 0.008, 0.012, 0.016, 0.02, 0.023), unless single precision holds the
// times read evenly already. They start where the file does when an even record can, and take
// the step of the whole file (CEvenRecordTally).
void makeTimesEven(AccelerogramData& data)
{
    const EvenRecord& even = data.writtenTimes.even;
    if (!even.bExplained || evenRecordOfFloats(data.times.data(), data.times.size()).bExplained)
        return;
    std::optional<std::vector<float>> times = evenRecordTimes(data.times.size(), even.dStart, even.dStep);
    if (!times) {
        // Times single precision cannot hold apart: the step is judged as written.
        data.writtenTimes.even.bExplained = false;
        data.writtenTimes.stats = data.writtenTimes.written;
        return;
    }
    data.times = std::move(*times);
    data.bTimesMadeEven = true;
}

// How the import judges a column of times written with fnAppend (the text of time i), the
// stored times being pTimes: the step it measures, and whether it accepts the times and reads
// them back as the stored ones (each text read as the stored float, and not replaced by the times
// of an even record its printed decimals explain unless those are the same floats).
struct ExportTimesJudged {
    TimeStepStats stats;
    bool bReadsBack = false;
};

ExportTimesJudged judgedAsImported(const float* pTimes, std::size_t nCount, double dTolerance,
                                   const std::function<void(std::string&, std::size_t)>& fnAppend)
{
    CWrittenTimes written;
    bool bSameFloats = true;
    std::string strText;
    for (std::size_t i = 0; i < nCount; ++i) {
        strText.clear();
        fnAppend(strText, i);
        float fTime = 0.0f;
        double dTime = 0.0;
        std::size_t nUsed = 0;
        if (readLeadingFloat(strText, fTime, dTime, nUsed) != numtext::NumberRead::Number || nUsed != strText.size() ||
            fTime != pTimes[i])
            bSameFloats = false;
        written.add(dTime);
    }
    const TimeTextReplay fnTexts = [&](const std::function<void(std::string_view)>& fnTime) {
        std::string strAgain;
        for (std::size_t i = 0; i < nCount; ++i) {
            strAgain.clear();
            fnAppend(strAgain, i);
            fnTime(strAgain);
        }
    };
    AccelerogramData data;
    data.times.assign(pTimes, pTimes + nCount);
    data.writtenTimes = written.judge(dTolerance, fnTexts);
    makeTimesEven(data);
    ExportTimesJudged judged;
    judged.stats = data.writtenTimes.stats;
    const bool bAccepted = !judged.stats.bIrregular && judged.stats.maxDeviationPercent <= dTolerance;
    judged.bReadsBack = bSameFloats && bAccepted && std::equal(data.times.begin(), data.times.end(), pTimes);
    return judged;
}

// The part of the tolerance the evenest values of an export are searched down to, leaving the
// rounding of the import's measure room.
constexpr double kEvenestEnough = 0.999;

// The times of a curve as the Time - Acceleration export writes them, chosen so that its import
// reads them back as the record holds them, under the tolerance set now; each choice is judged
// as the import judges it (judgedAsImported), in this order:
// - the column's own texts (CTimeColumnText: even times as the decimals they are, others near
//   their line);
// - each time's own text, which gives back a file whose times single precision held as printed;
// - the even record the times are even on within single precision (evenRecordTimeValues), for
//   a record of even times whose line runs on the ends of their roundings;
// - the evenest values (evenestTimeValues): the stored floats leave the times of a file whose
//   step varied within the tolerance up to half a spacing of single precision either way (near
//   10 000 s half a step of 0.001 s), so that their own texts can vary by more than the file
//   did, while values within those roundings vary by no more.
// None reads back: the refusal gives the least variation found.

class CExportTimes {
public:
    CExportTimes(const float* pStoredTimes, std::size_t nCount) : pTimes(pStoredTimes), column(pStoredTimes, nCount)
    {
        const double dTolerance = CSettings::instance().importAccelThreshold();
        const ExportTimesJudged own = judgedAsImported(
            pStoredTimes, nCount, dTolerance, [this](std::string& strOut, std::size_t i) { column.append(strOut, i); });
        judged = own;
        if (own.bReadsBack)
            return;
        // Each time's own text: a file whose times single precision holds as they were printed
        // is written as it was ("%.4f" from 123.456 s at 514 Hz).
        const ExportTimesJudged stored =
            judgedAsImported(pStoredTimes, nCount, dTolerance, [pStoredTimes](std::string& strOut, std::size_t i) {
                appendGeneralOrRoundTrip(strOut, pStoredTimes[i]);
            });
        if (stored.bReadsBack) {
            judged = stored;
            bStoredTexts = true;
            return;
        }
        // The line of an even record, then the evenest values: each written as the number it is.
        const ExportTimesJudged onLine = judgedAsImportedValues(pStoredTimes, nCount, dTolerance,
                                                                evenRecordTimeValues(pStoredTimes, nCount));
        if (onLine.bReadsBack)
            return;
        // Values whose variation is within the tolerance are read as written: the search for
        // the evenest ends there.
        const std::vector<double> evenest = evenestTimeValues(pStoredTimes, nCount, dTolerance * kEvenestEnough);
        const ExportTimesJudged evenestJudged =
            judgedAsImportedValues(pStoredTimes, nCount, dTolerance, std::vector<long double>(evenest.begin(), evenest.end()));
        if (!evenestJudged.bReadsBack && evenestJudged.stats.maxDeviationPercent < judged.stats.maxDeviationPercent)
            // Refused either way: the message gives the least variation the export found.
            judged.stats = evenestJudged.stats;
    }

    void append(std::string& strOut, std::size_t i) const
    {
        if (bStoredTexts)
            appendGeneralOrRoundTrip(strOut, pTimes[i]);
        else if (values.empty())
            column.append(strOut, i);
        else
            appendValueText(strOut, values[i]);
    }
    [[nodiscard]] bool readsBack() const { return judged.bReadsBack; }
    [[nodiscard]] const TimeStepStats& stats() const { return judged.stats; }

private:
    // The value's shortest text: that of its double where it is one, else one that reads back
    // as the long double.
    static void appendValueText(std::string& strOut, long double dValue)
    {
        char buffer[64];
        const auto dNarrow = static_cast<double>(dValue);
        const auto result = static_cast<long double>(dNarrow) == dValue
                                ? std::to_chars(buffer, buffer + sizeof buffer, dNarrow)
                                : std::to_chars(buffer, buffer + sizeof buffer, dValue);
        strOut.append(buffer, result.ptr);
    }

    // judgedAsImported of the values' texts; those are the times written where they read back.
    ExportTimesJudged judgedAsImportedValues(const float* pStored, std::size_t nCount, double dTolerance,
                                             std::vector<long double> candidate)
    {
        if (candidate.empty())
            return {};
        const ExportTimesJudged result = judgedAsImported(
            pStored, nCount, dTolerance,
            [&candidate](std::string& strOut, std::size_t i) { appendValueText(strOut, candidate[i]); });
        if (result.bReadsBack) {
            judged = result;
            values = std::move(candidate);
        }
        return result;
    }

    const float* pTimes = nullptr;
    CTimeColumnText column;
    bool bStoredTexts = false;
    std::vector<long double> values;
    ExportTimesJudged judged;
};

} // namespace

namespace detail {

std::string_view stripEndMarkers(std::string_view line)
{
    std::string_view text = textline::trimmed(line);
    std::size_t nEnd = text.size();
    while (nEnd > 0 && isEndMarker(text[nEnd - 1]))
        --nEnd;
    return textline::trimmed(text.substr(0, nEnd));
}

} // namespace detail

bool readTimeAcceleration(CTremorDoc& doc, const CTextLines& text, AccelerogramData& data)
{
    data = AccelerogramData();
    const auto nLines = static_cast<std::size_t>(std::count(text.bytes().begin(), text.bytes().end(), '\n')) + 1;
    data.times.reserve(nLines);
    data.values.reserve(nLines);
    data.lines.reserve(nLines);
    CLineCursor cursor(text);
    std::string_view line;
    int nExtraValuesLine = 0;
    double dWrittenBefore = 0.0;
    CWrittenTimes written;
    while (cursor.next(line)) {
        const std::string_view pair = detail::stripEndMarkers(line);
        if (pair.empty())
            continue;
        float fTime = 0.0f;
        double dTime = 0.0;
        float fValue = 0.0f;
        std::size_t nFirst = 0;
        std::size_t nSecond = 0;
        const numtext::NumberRead timeRead = readLeadingFloat(pair, fTime, dTime, nFirst);
        const numtext::NumberRead valueRead = timeRead == numtext::NumberRead::Number
                                                  ? readLeadingFloat(pair.substr(nFirst), fValue, nSecond)
                                                  : timeRead;
        if (valueRead == numtext::NumberRead::NotFinite) {
            doc.flushMessage(formatStringId(kStrLineNotFinite, text.sourceName(), cursor.lineNumber()));
            return false;
        }
        if (valueRead != numtext::NumberRead::Number)
            return false;
        if (nExtraValuesLine == 0 && timeAccelerationLineRunsOn(pair.substr(nFirst + nSecond)))
            nExtraValuesLine = cursor.lineNumber();
        if (!data.firstTimeNotAfter && !data.times.empty() && !(fTime > data.times.back()))
            data.firstTimeNotAfter =
                AccelerogramData::TimeNotAfter{data.times.size(), dTime, dTime > dWrittenBefore};
        dWrittenBefore = dTime;
        written.add(dTime);
        data.times.push_back(fTime);
        data.values.push_back(fValue);
        data.lines.push_back(cursor.lineNumber());
    }
    if (data.size() < 2) {
        doc.flushMessage(formatStringId(kStrFewerThanTwoSamples, text.sourceName()));
        return false;
    }
    if (nExtraValuesLine > 0)
        doc.flushMessage(formatStringId(kStrExtraValuesIgnored, text.sourceName(), nExtraValuesLine));
    // The texts of the times again, read only where the times as written vary beyond the
    // tolerance: every line that is not empty holds a pair, the time first, up to the first
    // blank or tab, a comma its decimal point.
    const TimeTextReplay fnTexts = [&text](const std::function<void(std::string_view)>& fnTime) {
        CLineCursor again(text);
        std::string_view lineAgain;
        std::string strTime;
        while (again.nextAsWritten(lineAgain)) {
            const std::string_view pairAgain = detail::stripEndMarkers(lineAgain);
            if (pairAgain.empty())
                continue;
            std::size_t nTime = 0;
            while (nTime < pairAgain.size() && !textline::isSpace(pairAgain[nTime]))
                ++nTime;
            const std::string_view time = pairAgain.substr(0, nTime);
            if (time.find(',') == std::string_view::npos) {
                fnTime(time);
                continue;
            }
            strTime.assign(time);
            std::replace(strTime.begin(), strTime.end(), ',', '.');
            fnTime(strTime);
        }
    };
    data.writtenTimes = written.judge(CSettings::instance().importAccelThreshold(), fnTexts);
    makeTimesEven(data);
    return true;
}

bool readIncreasingTimeAcceleration(CTremorDoc& doc, const CTextLines& text, AccelerogramData& data,
                                    const QString& strPath)
{
    if (!readTimeAcceleration(doc, text, data))
        return false;
    if (data.firstTimeNotAfter) {
        doc.flushMessage(nonIncreasingTimeMessage(strPath, data, *data.firstTimeNotAfter));
        return false;
    }
    return true;
}

ImportResult importTimeAccelerationFile(ImportContext& context, const QString& strPath)
{
    CTremorDoc& doc = context.doc;
    // The step is judged on the times as the file writes them, not as floats hold them: near
    // 600 s a float spacing is 12 % of a step of 0.0005 s, and a gap within it would pass. Times
    // that vary beyond the tolerance as written are evenly sampled where an even record explains
    // them within the rounding of their printed decimals and that rounding cannot hide a whole
    // sample (CWrittenTimes); others are measured by the variation of their steps.
    TimeStepStats stats;
    TimeStepStats written;
    bool bMadeEven = false;
    const auto fnRead = [&](const CTextLines& text, AccelerogramData& data) {
        if (!readIncreasingTimeAcceleration(doc, text, data, strPath))
            return false;
        stats = data.writtenTimes.stats;
        written = data.writtenTimes.written;
        bMadeEven = data.bTimesMadeEven;
        return true;
    };
    const auto fnCheckStep = [&](const CRecord& record) -> std::optional<QString> {
        const double dTolerance = CSettings::instance().importAccelThreshold();
        if (stats.bIrregular || stats.maxDeviationPercent > dTolerance) {
            doc.flushMessage(formatStringId(kStrStepVariationExceeds, record.strShortName, dTolerance, stats.meanStep,
                                            stats.maxDeviationPercent));
            return std::nullopt;
        }
        if (bMadeEven)
            doc.flushMessage(formatStringId(kStrTimesReadAsEvenRecord, record.strShortName, written.maxDeviationPercent,
                                            stats.meanStep));
        return stats.text();
    };
    return importAccelerogramText(context, strPath, fnRead, fnCheckStep);
}

QString timeAccelerationCurveText(const CRecord& record, int nCurve)
{
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return {};
    const auto k = static_cast<std::size_t>(nCurve);
    const std::vector<float>& x = record.ppX[k];
    const std::vector<float>& y = record.ppY[k];
    const auto n = static_cast<std::size_t>(
        std::clamp(record.pNumPoints[k], 0, static_cast<int>(std::min(x.size(), y.size()))));
    // Values as "%g" where its six digits read back as the stored float, else the digits that
    // do; times as the import reads them back (CExportTimes).
    const CExportTimes times(x.data(), n);
    std::string strText;
    strText.reserve(n * 24);
    for (std::size_t i = 0; i < n; ++i) {
        times.append(strText, i);
        strText += '\t';
        appendGeneralOrRoundTrip(strText, y[i]);
        strText += '\n';
    }
    return QString::fromLatin1(strText);
}

QString timeAccelerationExportRefusal(const CRecord& record, int nCurve)
{
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return {};
    const auto k = static_cast<std::size_t>(nCurve);
    const std::vector<float>& x = record.ppX[k];
    const int n = std::clamp(record.pNumPoints[k], 0, static_cast<int>(std::min(x.size(), record.ppY[k].size())));
    const QString strName = record.curveName(nCurve);
    if (n < 2)
        return formatStringId(kStrTimeAccExportTooFewSamples, strName, n);
    // The writer's times read back as the stored floats: the import checks these.
    for (std::size_t i = 1; i < static_cast<std::size_t>(n); ++i) {
        if (!(x[i] > x[i - 1])) {
            std::string strTime;
            appendGeneralOrRoundTrip(strTime, x[i]);
            return formatStringId(kStrTimeAccExportTimeRepeats, strName, static_cast<int>(i) + 1,
                                  QString::fromLatin1(strTime));
        }
    }
    // The times the writer writes, judged as the import judges them: the file is written only
    // where the import accepts it and reads back every time as the record holds it.
    const CExportTimes times(x.data(), static_cast<std::size_t>(n));
    if (!times.readsBack()) {
        const TimeStepStats& stats = times.stats();
        return formatStringId(kStrTimeAccExportStepVaries, strName, stats.maxDeviationPercent, stats.meanStep,
                              static_cast<double>(CSettings::instance().importAccelThreshold()));
    }
    return {};
}
