/*
 * Implements the synthesis command and the host services that the synthesis window calls back
 * into. The frame handler forwards to synthesize, which opens at most one window through
 * SynthesisDialogs and gives it this object as its SynthesisHost. The window later asks for
 * prototypes and targets, and on save passes its choices and snapshot to saveSynthesisResults.
 * Each saved item becomes a derived record named after its source curve, found by record id on the
 * current or a stored page, or rebuilt from the name kept when the targets were collected.
 */
#include "commands/synthesis_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "commands/operation_commands.h"
#include "core/page_list.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "generation/synthesis_session.h"
#include "ops/picked_curves.h"

#include <cstddef>
#include <utility>

namespace {

// The record with this id on the current page (the document's chain) or on a stored page.
const CRecord* findRecordOnPages(const CTremorDoc& doc, CPageList& pages, std::uint64_t nId)
{
    // The current page is searched first; the loop skips the active page's stored state, since
    // that page is the document's chain already searched.
    if (const CRecord* pRecord = findRecordById(doc.pFirstRecord, nId))
        return pRecord;
    for (int i = 0; i < pages.count(); ++i)
        if (const CPageState* pState = pages.pageState(i); pState != nullptr && i != pages.activePage())
            if (const CRecord* pRecord = findRecordById(pState->firstRecord(), nId))
                return pRecord;
    return nullptr;
}

// The curve a result is named after: the live record when it still has the curve, otherwise a
// record of one curve carrying the name kept when the targets were collected.
struct ResultSource {
    const CRecord* pRecord = nullptr;
    int nCurve = -1;
    std::unique_ptr<CRecord> pStandIn;
};

ResultSource resultSource(const CTremorDoc& doc, CPageList& pages, const SynthesisSaveItem& item, int nKind,
                          float fDamping)
{
    ResultSource source;
    const CRecord* pRecord = findRecordOnPages(doc, pages, item.source.nRecordId);
    // The live curve is used only when its record still exists, the curve index is still in range
    // and the record is still of the wanted kind; otherwise an owned one-curve record is built.
    if (pRecord != nullptr && item.source.nCurve >= 0 && item.source.nCurve < pRecord->nCurveCount &&
        pRecord->nKind == nKind) {
        source.pRecord = pRecord;
        source.nCurve = item.source.nCurve;
        return source;
    }
    source.pStandIn = std::make_unique<CRecord>(nKind);
    source.pStandIn->allocate(1, 2);
    // When allocation leaves no curve, the result has a null record and curve -1 while still
    // owning the empty record.
    if (source.pStandIn->nCurveCount < 1)
        return source;
    source.pStandIn->curveNames[0] = item.strSourceName;
    source.pStandIn->pDamping[0] = fDamping;
    source.pRecord = source.pStandIn.get();
    source.nCurve = 0;
    return source;
}

} // namespace

bool synthesisEnabled(const CTremorDoc& doc)
{
    return spectrumOperationsEnabled(doc) && !shownCurves(doc.pFirstRecord, CRecord::kSpectra).empty();
}

CSynthesisCommands::CSynthesisCommands(FrameHost& frameHost, CTremorDoc& document, SynthesisDialogs& synthesisDialogs,
                                       SynthesisCommandSources commandSources)
    : frame(frameHost), doc(document), dialogs(synthesisDialogs), sources(std::move(commandSources))
{
}

void CSynthesisCommands::synthesize()
{
    // This guard runs before the window check, so without plotted spectra and a record even an
    // already open window is not shown.
    if (!spectrumOperationsEnabled(doc))
        return;
    if (dialogs.isWindowOpen()) {
        dialogs.showWindow();
        return;
    }
    dialogs.openWindow(*this);
}

void CSynthesisCommands::onCloseSynthesis()
{
    dialogs.destroyWindow();
}

std::vector<CAccelerogramPrototype> CSynthesisCommands::collectAccelerograms()
{
    return ::collectAccelerograms(frame.pageList(), doc.pFirstRecord);
}

SynthesisTargets CSynthesisCommands::collectTargetSpectra()
{
    return collectSynthesisTargets(doc.pFirstRecord);
}

void CSynthesisCommands::saveSynthesisResults(const SynthesisSaveChoices& choices, const SynthesisSnapshot& results)
{
    // The page is added before any record is made; without an addPage callback a request for a new
    // tab is ignored.
    if (choices.bNewTab && sources.addPage)
        sources.addPage(choices.strTabName);
    const QString strPrefix = QString::fromLatin1(kSynthesisResultPrefix);
    for (const SynthesisSaveItem& item : choices.items) {
        if (!item.bTicked)
            continue;
        if (item.nKind == SynthesisSaveItem::kAccelerogram) {
            const std::size_t nCount = results.vecOutput.size();
            if (nCount == 0)
                continue;
            // Time is accumulated from 0 in steps of fTimeStep: with a step of 0.01 and three
            // samples the axis is 0, 0.01, 0.02.
            std::vector<double> vecTime(nCount);
            std::vector<double> vecAcceleration(nCount);
            double dTime = 0.0;
            for (std::size_t i = 0; i < nCount; ++i) {
                vecTime[i] = dTime;
                dTime += results.fTimeStep;
                vecAcceleration[i] = results.vecOutput[i];
            }
            // A rebuilt accelerogram record gets -1 as its damping.
            const ResultSource source = resultSource(doc, frame.pageList(), item, CRecord::kAccelerograms, -1.0f);
            doc.addDerivedTimeSeries(static_cast<int>(nCount), vecTime.data(), vecAcceleration.data(), nullptr,
                                     nullptr, source.pRecord, source.nCurve, strPrefix);
            continue;
        }
        // Spectrum items point at a result by index; an index outside the snapshot's results is
        // skipped instead of saved.
        if (item.nResult < 0 || item.nResult >= static_cast<int>(results.results.size()))
            continue;
        const SynthesisCurve& curve = results.results[static_cast<std::size_t>(item.nResult)];
        // Only paired points are kept: 100 frequencies with 98 ordinates save 98 points.
        const std::size_t nCount = std::min(curve.vecX.size(), curve.vecY.size());
        if (nCount == 0)
            continue;
        const std::vector<double> vecFrequency(curve.vecX.begin(), curve.vecX.begin() + nCount);
        const std::vector<double> vecOrdinate(curve.vecY.begin(), curve.vecY.begin() + nCount);
        const ResultSource source = resultSource(doc, frame.pageList(), item, CRecord::kSpectra, curve.fDamping);
        doc.addDerivedSpectrum(static_cast<int>(nCount), vecFrequency.data(), vecOrdinate.data(), source.pRecord,
                               source.nCurve, strPrefix);
    }
    // The document is marked modified and the frame updated after the loop, even when no item was
    // saved.
    doc.SetModifiedFlag(true);
    (void)frame.allUpdate(1);
}

std::unique_ptr<CSynthesisCommands> registerSynthesisCommands(FrameHost& frame, CTremorDoc& doc,
                                                              SynthesisDialogs& dialogs, SynthesisCommandSources sources)
{
    auto pCommands = std::make_unique<CSynthesisCommands>(frame, doc, dialogs, std::move(sources));
    // The handler keeps only this raw pointer, so the returned object must stay alive for as long
    // as the frame's commands can fire.
    CSynthesisCommands* pHandler = pCommands.get();
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandler(cmd::kSynthesizeAccelerogram, [pHandler](unsigned) { pHandler->synthesize(); });
    owner.registerStateRule(cmd::kSynthesizeAccelerogram, cmd::kSynthesizeAccelerogram,
                            [&doc](unsigned, CommandState& state) { state.bEnabled = synthesisEnabled(doc); });
    return pCommands;
}
