#include "ops/spectrum_from_accelerogram.h"

#include "core/added_records.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/accel_import_flow.h"
#include "io/accel_import_questions.h"
#include "io/accel_import_strings.h"
#include "io/accelerogram_record.h"
#include "io/float_scanner.h"
#include "io/import_context.h"
#include "io/import_result.h"
#include "io/message_format.h"
#include "io/number_text.h"
#include "io/single_acceleration_format.h"
#include "io/spectrum_import_strings.h"
#include "io/text_lines.h"
#include "ops/response_spectra_strings.h"
#include "ops/response_spectrum.h"

#include <cmath>
#include <vector>

namespace {

// How far a second reader got: the flow needs to know whether the frequency-range dialog was
// offered.
enum class SecondRead { Refused, CalculationFailed, Done };

int resultCode(SecondRead outcome)
{
    return outcome == SecondRead::Done ? kSpectrumDone : kSpectrumFailed;
}

struct SecondReadContext {
    CTremorDoc& doc;
    UserQuestions& questions;
    FrequencyRangeQuestion& range;
    bool bAskSettings;
    int nThreads;
};

std::optional<CTextLines> openOrReport(UserQuestions& questions, const QString& strPath)
{
    std::optional<CTextLines> text = CTextLines::load(strPath);
    if (!text)
        questions.showMessage(loadString(kStrErrorOpeningFile), loadString(kStrCaptionError), UserQuestions::Icon::Error);
    return text;
}

// Steps 3 and 4 common to the second readers: normalise, calculate, report a failure.
SecondRead calculate(const SecondReadContext& context, const std::vector<float>& vecValues, float fDt,
                     const QString& strPath)
{
    const std::optional<CAccelerogramSamples> samples =
        normaliseAccelerogram(vecValues.data(), static_cast<int>(vecValues.size()), fDt, strPath);
    // Samples that cannot be normalised, or a step that is not a positive number, never reach
    // the frequency-range dialog.
    if (!samples || !(fDt > 0.0f) || !std::isfinite(fDt)) {
        context.doc.flushMessage(loadString(kStrSpectrumCalculationFailed));
        return SecondRead::Refused;
    }
    if (calculateResponseSpectra(context.doc, context.questions, context.range, *samples, context.bAskSettings,
                                 context.nThreads) == kSpectrumFailed) {
        context.doc.flushMessage(loadString(kStrSpectrumCalculationFailed));
        return SecondRead::CalculationFailed;
    }
    return SecondRead::Done;
}

SecondRead readSingleAccelerationAgain(const SecondReadContext& context, const QString& strPath)
{
    const std::optional<CTextLines> text = openOrReport(context.questions, strPath);
    if (!text)
        return SecondRead::Refused;
    AccelerogramData data;
    if (!readSingleAcceleration(context.doc, *text, data))
        return SecondRead::Refused;
    // The header as "%d%f" reads it: the step in single precision.
    CLineCursor cursor(*text);
    std::string_view header;
    int nCount = 0;
    double dStep = 0.0;
    cursor.next(header);
    numtext::CScanCursor scan(header);
    if (!scan.readInt(nCount) || !scan.readDouble(dStep))
        return SecondRead::Refused;
    return calculate(context, data.values, static_cast<float>(dStep), strPath);
}

SecondRead readTimeAccelerationAgain(const SecondReadContext& context, const QString& strPath)
{
    const std::optional<CTextLines> text = openOrReport(context.questions, strPath);
    if (!text)
        return SecondRead::Refused;
    std::vector<float> vecTimes;
    std::vector<float> vecValues;
    CLineCursor cursor(*text);
    std::string_view line;
    while (cursor.next(line)) {
        const std::string_view pair = textline::trimmed(line);
        if (pair.empty())
            continue;
        float fTime = 0.0f;
        float fValue = 0.0f;
        std::size_t nFirst = 0;
        std::size_t nSecond = 0;
        if (!scanLeadingFloat(pair, fTime, nFirst) || !scanLeadingFloat(pair.substr(nFirst), fValue, nSecond))
            return SecondRead::Refused;
        vecTimes.push_back(fTime);
        vecValues.push_back(fValue);
    }
    // Fewer than two pairs have no step; the import reader has said so for this file.
    const std::size_t n = vecTimes.size();
    if (n < 2)
        return SecondRead::Refused;
    const float fFirstStep = vecTimes[1] - vecTimes[0];
    for (std::size_t i = 2; i < n; ++i) {
        if (std::fabs((vecTimes[i] - vecTimes[i - 1]) - fFirstStep) > fFirstStep / 10.0f) {
            context.doc.flushMessage(loadString(kStrAccelStepVaried));
            return SecondRead::Refused;
        }
    }
    const float fStep = (vecTimes[n - 1] - vecTimes[0]) / static_cast<float>(n - 1);
    const SecondRead outcome = calculate(context, vecValues, fStep, strPath);
    if (outcome == SecondRead::Done)
        context.doc.SetModifiedFlag(true);
    return outcome;
}

SecondRead readRawAgain(const SecondReadContext& context, const QString& strPath, std::optional<float> fStep)
{
    const std::optional<CTextLines> text = openOrReport(context.questions, strPath);
    if (!text)
        return SecondRead::Refused;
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
            return SecondRead::Refused;
        vecValues.push_back(fValue);
    }
    if (vecValues.size() < 2 || !fStep)
        return SecondRead::Refused;
    return calculate(context, vecValues, *fStep, strPath);
}

// The step the user gave the import reader of a raw file: its record's times are i × step from
// 0, each the double product rounded to single precision, so the second time is the step as a
// single-precision number, just as the "Step:" field reads it.
std::optional<float> askedRawStep(const ImportResult& imported)
{
    const CRecord* pRecord = imported.pRecord;
    if (pRecord == nullptr || pRecord->nCurveCount < 1 || pRecord->pNumPoints[0] < 2)
        return std::nullopt;
    return pRecord->ppX[0][1] - pRecord->ppX[0][0];
}

} // namespace

int spectrumFromSingleAccelerationFile(CTremorDoc& doc, UserQuestions& questions, FrequencyRangeQuestion& range,
                                       const QString& strPath, bool bAskSettings, int nThreads)
{
    return resultCode(readSingleAccelerationAgain({doc, questions, range, bAskSettings, nThreads}, strPath));
}

int spectrumFromTimeAccelerationFile(CTremorDoc& doc, UserQuestions& questions, FrequencyRangeQuestion& range,
                                     const QString& strPath, bool bAskSettings, int nThreads)
{
    return resultCode(readTimeAccelerationAgain({doc, questions, range, bAskSettings, nThreads}, strPath));
}

int spectrumFromRawAccelerationFile(CTremorDoc& doc, UserQuestions& questions, FrequencyRangeQuestion& range,
                                    const QString& strPath, bool bAskSettings, std::optional<float> fStep,
                                    int nThreads)
{
    return resultCode(readRawAgain({doc, questions, range, bAskSettings, nThreads}, strPath, fStep));
}

CSpectrumFromAccelOutcome spectrumFromAccelerogramFiles(CTremorDoc& doc, AccelImportQuestions& questions,
                                                        FrequencyRangeQuestion& range, const QStringList& files,
                                                        int nThreads)
{
    CSpectrumFromAccelOutcome outcome;
    const std::optional<int> fileType =
        files.isEmpty() ? std::nullopt : questions.chooseAccelFileType(files.front(), false, doc.nInputAccelUnit);
    if (!fileType) {
        outcome.bCancelled = true;
        return outcome;
    }
    CAddedRecords added(doc.pFirstRecord);
    doc.setDeferUnitDefinition(true);
    ImportContext context{doc, questions, {}};
    bool bAskSettings = true;
    for (const QString& strPath : files) {
        doc.flushMessage(formatStringId(kStrImportAccelFromFile, strPath));
        const ImportResult imported = importAccelerogramFile(context, questions, *fileType, strPath);
        if (imported.pRecord != nullptr)
            doc.allUpdate(false);

        const SecondReadContext second{doc, questions, range, bAskSettings, nThreads};
        SecondRead result = SecondRead::Refused;
        switch (*fileType) {
        case AccelImportQuestions::kSingleAcceleration:
            result = readSingleAccelerationAgain(second, strPath);
            break;
        case AccelImportQuestions::kTimeAcceleration:
            result = readTimeAccelerationAgain(second, strPath);
            break;
        case AccelImportQuestions::kRawFormat:
            result = readRawAgain(second, strPath, askedRawStep(imported));
            break;
        default:
            break;
        }
        if (result == SecondRead::Done) {
            // The settings count as confirmed only once a calculation ran with them; after a
            // cancelled dialog the next file asks again.
            bAskSettings = false;
            ++outcome.nComputed;
            doc.allUpdate(false);
            doc.SetModifiedFlag(true);
        } else {
            doc.flushMessage(formatStringId(kStrFileLoadFailed, strPath));
        }
    }
    added.defineUnits(doc.pFirstRecord, questions, [](CRecord* pRecord) { CTremorDoc::updateRecordRanges(pRecord); });
    doc.setDeferUnitDefinition(false);
    return outcome;
}
