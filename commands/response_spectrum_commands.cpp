/*
 * Computes response spectra for one accelerogram or for a batch of curves and puts the resulting
 * records into the document. calculateResponseSpectra takes the "added" lines out of the result's
 * messages, lets addOperationResult append the records, and only then writes or holds those lines
 * for records still in the chain. calculateSpectraOfCurves runs it per curve reference while the
 * document defers units, then settles units or ranges only for the records past the chain's
 * earlier length.
 */
#include "commands/response_spectrum_commands.h"

#include "commands/frequency_range_question.h"
#include "commands/op_messages.h"
#include "commands/operation_results.h"
#include "core/added_records.h"
#include "core/record.h"
#include "core/record_units.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/held_added_lines.h"
#include "io/spectrum_import_strings.h"
#include "ops/response_spectra_strings.h"
#include "ops/response_spectrum.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace {

// Counts records along pNext; 0 for an empty chain. Taken before and after a batch, so the
// difference is the number of records added.
int chainLength(const CRecord* pFirst)
{
    int n = 0;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        ++n;
    return n;
}

} // namespace

int calculateResponseSpectra(CTremorDoc& doc, UserQuestions& questions, FrequencyRangeQuestion& range,
                             const CAccelerogramSamples& samples, bool bAskSettings, int nThreads,
                             CHeldAddedLines* pHeldAddedLines)
{
    if (!isUsableAccelerogram(samples))
        return kSpectrumFailed;
    if (bAskSettings && !range.defineFrequencyRange(doc.calcSettings, doc.pFirstRecord))
        return kSpectrumCancelled;
    CResponseSpectraParams params;
    params.settings = doc.calcSettings;
    params.nInputAccelUnit = doc.nInputAccelUnit;
    params.pFirst = doc.pFirstRecord;
    params.nThreads = nThreads;
    CResponseSpectraResult result = computeResponseSpectra(samples, params);
    // The units may refuse a record once it has joined: the line that calls it added waits for
    // them, until the record has joined here, or in the caller's held lines when the batch
    // settles the units at its end.
    std::vector<OpMessage> addedLines;
    // stable_partition keeps every other message in its original order at the front and moves the
    // "added" lines naming a record behind them; those are cut out, so addOperationResult never
    // prints them. An added line with record id 0 stays among the ordinary messages.
    const auto itAdded =
        std::stable_partition(result.messages.begin(), result.messages.end(), [](const OpMessage& message) {
            return !(message.nStringId == kStrSpectrumAdded && message.nAboutRecordId != 0);
        });
    std::move(itAdded, result.messages.end(), std::back_inserter(addedLines));
    result.messages.erase(itAdded, result.messages.end());
    (void)addOperationResult(doc, result, &questions, [&doc, &questions](CRecord& record) {
        // While a batch defers units this callback does nothing; otherwise each joined record gets
        // its units asked, and records the answer puts out of range are discarded.
        if (!doc.bDeferUnitDefinition)
            discardRecordsOutOfRange(doc, defineUnits(record, questions, nullptr));
    });
    CHeldAddedLines ownLines;
    CHeldAddedLines& heldLines = pHeldAddedLines != nullptr ? *pHeldAddedLines : ownLines;
    // A record discarded above is no longer found, so its added line is dropped.
    for (const OpMessage& line : addedLines)
        if (const CRecord* pRecord = findRecordById(doc.pFirstRecord, line.nAboutRecordId))
            heldLines.hold(*pRecord, opMessageText(line));
    // Only the local holder is written here; when a caller passed its own holder, ownLines
    // received nothing and the caller's batch writes the held lines later.
    ownLines.writeKept(doc);
    return result.nResult;
}

int calculateSpectraOfCurves(CTremorDoc& doc, UserQuestions& questions, FrequencyRangeQuestion& range,
                             const std::vector<CurveRef>& vecCurves, int nThreads, bool bDefineUnits)
{
    CAddedRecords added(doc);
    const int nLengthBefore = chainLength(doc.pFirstRecord);
    doc.setDeferUnitDefinition(true);
    // Cleared after the first curve that succeeds, so later curves reuse the settings confirmed
    // then without the dialog.
    bool bAskSettings = true;
    for (const CurveRef& ref : vecCurves) {
        const CRecord* pRecord = findRecordById(doc.pFirstRecord, ref.nRecordId);
        if (pRecord == nullptr || pRecord->nKind != CRecord::kAccelerograms || ref.nCurve < 0 ||
            ref.nCurve >= pRecord->nCurveCount)
            continue;
        const std::optional<CAccelerogramSamples> samples = accelerogramCurveSamples(*pRecord, ref.nCurve);
        const int nResult = samples ? calculateResponseSpectra(doc, questions, range, *samples, bAskSettings, nThreads)
                                    : kSpectrumFailed;
        // A cancelled dialog is no failure: nothing is said, and the next curve asks again.
        if (nResult == kSpectrumDone)
            bAskSettings = false;
        else if (nResult != kSpectrumCancelled)
            doc.flushMessage(loadString(kStrSpectrumCalculationFailed));
    }
    doc.setDeferUnitDefinition(false);
    if (bDefineUnits) {
        added.defineUnits(doc, questions, [](CRecord* pRecord) { CTremorDoc::updateRecordRanges(pRecord); });
    } else {
        // Without unit questions, only the records at index nLengthBefore and beyond, the ones
        // this batch appended, get their ranges updated.
        int nIndex = 0;
        for (CRecord* pRecord = doc.pFirstRecord; pRecord != nullptr; pRecord = pRecord->pNext, ++nIndex)
            if (nIndex >= nLengthBefore)
                CTremorDoc::updateRecordRanges(pRecord);
    }
    const int nAdded = chainLength(doc.pFirstRecord) - nLengthBefore;
    if (nAdded > 0)
        doc.SetModifiedFlag(true);
    doc.allUpdate(true);
    return nAdded;
}
