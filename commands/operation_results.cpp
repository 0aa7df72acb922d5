#include "commands/operation_results.h"

#include "commands/op_messages.h"
#include "core/console_output.h"
#include "core/curve_colors.h"
#include "core/finite_values.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/spectrum_text_import.h"
#include "ops/op_result.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace {

// Each curve takes the style a record of that curve alone would take when it joined after the
// ones before it; only its line colour is kept. Those records are linked behind the chain while
// the colours are chosen, so that each is checked against the ones before it, then dropped.
void colourCurvesApart(CTremorDoc& doc, CRecord& record)
{
    CRecord** ppEnd = &doc.pFirstRecord;
    while (*ppEnd != nullptr)
        ppEnd = &(*ppEnd)->pNext;
    CRecord** ppLink = ppEnd;
    std::vector<std::unique_ptr<CRecord>> vecAlone;
    for (int c = 0; c < record.nCurveCount; ++c) {
        auto pAlone = std::make_unique<CRecord>(record.nKind);
        pAlone->allocate(1, 2);
        assignCurveColors(*pAlone, doc.pFirstRecord);
        record.pLineColor[static_cast<std::size_t>(c)] = pAlone->pLineColor[0];
        *ppLink = pAlone.get();
        ppLink = &pAlone->pNext;
        vecAlone.push_back(std::move(pAlone));
    }
    *ppEnd = nullptr;
}

// False when the record was refused where it joins (it has been deleted then).
bool joinRecord(CTremorDoc& doc, OpRecord& made)
{
    CRecord* pRecord = made.pRecord.release();
    if (!made.bKeepRanges && !made.bLineColourPerCurve && !made.bKeepStyle) {
        doc.addFinishedRecord(pRecord);
        return true;
    }
    if (!made.bKeepRanges)
        CTremorDoc::updateRecordRanges(pRecord);
    if (made.bLineColourPerCurve)
        colourCurvesApart(doc, *pRecord);
    else if (!made.bKeepStyle)
        assignCurveColors(*pRecord, doc.pFirstRecord);
    return appendToChain(doc, pRecord);
}

void showMessage(CTremorDoc& doc, const OpMessage& message, UserQuestions* pQuestions)
{
    UserQuestions* pAsked = pQuestions != nullptr ? pQuestions : doc.pQuestions;
    switch (message.target) {
    case OpMessage::Target::Messages:
        doc.flushMessage(opMessageText(message));
        break;
    case OpMessage::Target::MessageBox:
        if (pAsked != nullptr) {
            pAsked->showMessage(opMessageText(message), loadString(message.nCaptionId), message.icon);
            break;
        }
        [[fallthrough]];
    case OpMessage::Target::Console:
        consoleWrite(opMessageText(message));
        break;
    }
}

} // namespace

int addOperationResult(CTremorDoc& doc, OpResult& result, UserQuestions* pQuestions,
                       const std::function<void(CRecord& record)>& fnJoined)
{
    // Refused before any message is shown: a message about a record may come before it.
    std::vector<QString> vecRefusals;
    std::set<std::uint64_t> refusedIds;
    for (const OpRecord& made : result.records) {
        vecRefusals.push_back(notFiniteRefusal(*made.pRecord));
        if (!vecRefusals.back().isEmpty())
            refusedIds.insert(made.pRecord->nId);
    }
    std::size_t nShown = 0;
    const auto showUpTo = [&](int nMade) {
        for (; nShown < result.messages.size() && result.messages[nShown].nAfterRecords <= nMade; ++nShown)
            if (refusedIds.count(result.messages[nShown].nAboutRecordId) == 0)
                showMessage(doc, result.messages[nShown], pQuestions);
    };
    int nJoined = 0;
    for (std::size_t i = 0; i < result.records.size(); ++i) {
        showUpTo(static_cast<int>(i));
        if (!vecRefusals[i].isEmpty()) {
            doc.flushMessage(vecRefusals[i]);
            result.records[i].pRecord.reset();
            continue;
        }
        CRecord* pRecord = result.records[i].pRecord.get();
        if (!joinRecord(doc, result.records[i]))
            continue;
        ++nJoined;
        if (fnJoined)
            fnJoined(*pRecord);
    }
    showUpTo(std::numeric_limits<int>::max());
    result.records.clear();
    if (nJoined > 0)
        doc.SetModifiedFlag(true);
    return nJoined;
}
