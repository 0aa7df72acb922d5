/*
 * Runs accelerogram generation from a selected spectrum curve and saves its results into the
 * project. generate passes each selected spectrum curve to generateFor. That refuses while a
 * window exists or the curve is no acceleration; otherwise it destroys any hidden window, starts a
 * session on the curve's points and hands it to a new window with this object as listener. It also
 * keeps a copy of the target curve. On save, onSaveGenerationResults checks the result arrays,
 * asks what to keep, finds the target through targetRecord, adds the chosen records and refreshes
 * everything. Every window and question goes through GenerateDialogs.
 */
#include "commands/generate_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "commands/generate_strings.h"
#include "commands/operation_commands.h"
#include "core/page_list.h"
#include "core/page_transfer.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "generation/generation_session.h"
#include "io/message_format.h"
#include "ops/velocity_displacement_spectrum.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>
#include <vector>

namespace {

// The points of curve nCurve that both of its arrays hold.
int usablePointCount(const CRecord& record, int nCurve)
{
    const auto n = static_cast<std::size_t>(nCurve);
    // A curve index beyond any of the three per-curve arrays gives 0, as does a negative one,
    // which the cast to size_t makes huge.
    if (n >= record.pNumPoints.size() || n >= record.ppX.size() || n >= record.ppY.size())
        return 0;
    const auto nHeld = static_cast<int>(std::min(record.ppX[n].size(), record.ppY[n].size()));
    // The stated count is clamped to the shorter array: a stated 120 with arrays of 100 and 110
    // points gives 100, and a negative count gives 0.
    return std::clamp(record.pNumPoints[n], 0, nHeld);
}

// A record of that one curve of the source, with the source's own fields; null when the source
// has no such curve. The caller owns it.
std::unique_ptr<CRecord> curveCopy(const CRecord& source, int nCurve)
{
    // The raw record from newRecordFromCurves is adopted at once, so it is freed on every path.
    return std::unique_ptr<CRecord>(newRecordFromCurves(source, std::set<int>{nCurve}));
}

bool holds(const std::vector<double>& values, std::int32_t nCount)
{
    // Callers test nCount for being positive first, so the cast keeps its value.
    return values.size() >= static_cast<std::size_t>(nCount);
}

} // namespace

int GenerationSaveChoices::historyCount() const
{
    // Each ticked box adds one: acceleration and displacement ticked give 2.
    return static_cast<int>(bAcceleration) + static_cast<int>(bVelocity) + static_cast<int>(bDisplacement);
}

QString generationPageName(const QString& strCurveName)
{
    return formatStringId(kStrResultsPageName, strCurveName);
}

CGenerateCommands::CGenerateCommands(FrameHost& frameHost, CTremorDoc& document, GenerateDialogs& generateDialogs,
                                     GenerateCommandSources commandSources, GenerationLibrary& generationLibrary)
    : frame(frameHost), doc(document), dialogs(generateDialogs), sources(std::move(commandSources)),
      library(generationLibrary)
{
}

CGenerateCommands::~CGenerateCommands() = default;

bool CGenerateCommands::generateEnabled() const
{
    // A missing selectedItems source disables the command just as an empty selection does.
    return spectrumOperationsEnabled(doc) && sources.selectedItems && !sources.selectedItems().empty();
}

void CGenerateCommands::generate()
{
    // The enabling test is repeated here without the empty-selection part; an empty list simply
    // ends the loop.
    if (!spectrumOperationsEnabled(doc) || !sources.selectedItems)
        return;
    for (const TreeItemRef& item : sources.selectedItems()) {
        // A folder item stands for no curve of its own.
        if (item.isFolder())
            continue;
        // Items whose record is gone, or whose record holds no spectra, are passed over.
        const CRecord* pRecord = recordOfItem(doc.pFirstRecord, item);
        if (pRecord == nullptr || pRecord->nKind != CRecord::kSpectra)
            continue;
        // False comes only from an existing window, so the loop stops there; a curve refused for
        // its quantity or for a failed init goes on to the next item.
        if (!generateFor(*pRecord, item.nCurve))
            return;
    }
}

bool CGenerateCommands::generateFor(const CRecord& record, int nCurve)
{
    // An existing window blocks a new one. The message appears only when that window serves
    // another curve, and the window is brought forward either way.
    if (dialogs.isWindowOpen()) {
        if (!dialogs.isWindowForSpectrum(record, nCurve))
            dialogs.showMessage(loadString(kStrOtherSpectrumRunning));
        dialogs.showWindow();
        return false;
    }
    // The generator fits an acceleration: a velocity or displacement spectrum would be taken,
    // and shown in the window, as one.
    const auto nAt = static_cast<std::size_t>(nCurve);
    // A curve index beyond pQuantity skips this check.
    if (nAt < record.pQuantity.size() && record.pQuantity[nAt] != kQuantityAcceleration) {
        dialogs.showMessage(formatStringId(kStrTargetNotAcceleration, record.curveName(nCurve)));
        return true;
    }
    // Destroys a window the user only hid, which isWindowOpen no longer counts, before the new one
    // is made.
    onCloseGeneration();

    auto pSession = std::make_unique<CGenerationSession>(record, nCurve, library);
    // This object receives the session's progress, save and close calls.
    pSession->addListener(this);
    const auto n = static_cast<std::size_t>(nCurve);
    const int nCount = usablePointCount(record, nCurve);
    // The damping array may be shorter than the curve count; -1 is then passed.
    const float fDamping = n < record.pDamping.size() ? record.pDamping[n] : -1.0f;
    // nCount > 0 guarantees that both arrays hold at least nCount values, since usablePointCount
    // clamps to them; with no usable points, null arrays go to init.
    if (!pSession->init(nCount, fDamping, nCount > 0 ? record.ppX[n].data() : nullptr,
                        nCount > 0 ? record.ppY[n].data() : nullptr)) {
        dialogs.showMessage(pSession->lastErrorText());
        return true;
    }
    // The copy and its id and index are taken only after init succeeded, and they replace those of
    // any earlier window.
    pTargetCopy = curveCopy(record, nCurve);
    nTargetRecordId = record.nId;
    nTargetCurve = nCurve;
    // Ownership of the session passes to the window.
    dialogs.openWindow(std::move(pSession), *this);
    return true;
}

void CGenerateCommands::onCloseGeneration()
{
    dialogs.destroyWindow();
}

const CRecord* CGenerateCommands::targetRecord(std::uint64_t nRecordId, int& nCurve) const
{
    // The document's chain is searched first; the stored pages are searched only while nothing has
    // been found.
    const CRecord* pRecord = findRecordById(doc.pFirstRecord, nRecordId);
    CPageList& pages = frame.pageList();
    // The current page's entry may be older than the document's chain: the chain is searched
    // instead.
    for (int i = 0; pRecord == nullptr && i < pages.count(); ++i)
        if (const CPageState* pState = pages.pageState(i); pState != nullptr && i != pages.activePage())
            pRecord = findRecordById(pState->firstRecord(), nRecordId);
    // A record that is found but holds too few curves for the index falls through to the copy.
    if (pRecord != nullptr && nCurve >= 0 && nCurve < pRecord->nCurveCount)
        return pRecord;
    // The copy serves only the exact id and curve the window opened with. Its one curve sits at
    // index 0, so the caller's index is rewritten: record 7, curve 3, gone from every page,
    // returns the copy with nCurve set to 0.
    if (pTargetCopy != nullptr && nRecordId == nTargetRecordId && nCurve == nTargetCurve) {
        nCurve = 0;
        return pTargetCopy.get();
    }
    return nullptr;
}

void CGenerateCommands::addTargetCopy(const CRecord& target, int nCurve)
{
    // Nothing is added when the target has no such curve.
    const std::unique_ptr<CRecord> pCurve = curveCopy(target, nCurve);
    if (pCurve == nullptr)
        return;
    // The current page is stored first: an entry stored earlier may no longer hold the
    // document's chain (its first record removed since).
    CPageList& pages = frame.pageList();
    pages.storeCurrentPage(doc, doc.pPlotState);
    CPageState* pState = pages.pageState(pages.activePage());
    // Without a state for the active page, nothing is added and the page stays as just stored.
    if (pState == nullptr)
        return;
    // A record of the one target curve, copied whole: the whole record when it has that one
    // curve, else the target curve alone, its name made unique among the page's curves.
    (void)pState->addRecordCopy(*pCurve, nullptr);
    // The frame is marked busy only while the page's records are restored into the document.
    doc.setFrameBusy(true);
    pState->restoreTo(doc, doc.pPlotState);
    doc.setFrameBusy(false);
}

void CGenerateCommands::onSaveGenerationResults(const CGeneratedSpectrum& spectrum,
                                                const CGeneratedTimeHistory& history, std::uint64_t nRecordId,
                                                int nCurve)
{
    // Sizes are checked before any question, so a bad result asks nothing and changes nothing.
    if (spectrum.nCount < 1 || history.nCount < 1) {
        dialogs.showMessage(loadString(kStrResultSizeNotPositive));
        return;
    }
    // The add calls read nCount values from each array's data(), so each array must hold at least
    // that many: an nCount of 500 with 499 time values is refused.
    if (!holds(spectrum.vecFrequencies, spectrum.nCount) || !holds(spectrum.vecValues, spectrum.nCount) ||
        !holds(history.vecTime, history.nCount) || !holds(history.vecAcceleration, history.nCount) ||
        !holds(history.vecVelocity, history.nCount) || !holds(history.vecDisplacement, history.nCount)) {
        dialogs.showMessage(loadString(kStrResultArrayMissing));
        return;
    }

    // targetRecord may rewrite the index to 0 for the copy, so each lookup starts again from
    // nCurve.
    int nTargetIndex = nCurve;
    const CRecord* pTarget = targetRecord(nRecordId, nTargetIndex);
    const std::optional<GenerationSaveChoices> choices =
        dialogs.askSaveChoices(pTarget != nullptr ? pTarget->curveName(nTargetIndex) : QString());
    // No choices means the user did not save, and nothing changes.
    if (!choices)
        return;
    // A new page is made only when the page commands are connected; otherwise the results go to
    // the current page.
    if (choices->bNewPage && sources.addPage)
        sources.addPage(choices->strPageName);

    // The page switch stores records away: the target is looked up again.
    nTargetIndex = nCurve;
    pTarget = targetRecord(nRecordId, nTargetIndex);
    const QString strPrefix = QString::fromLatin1(kResultPrefix);
    // A target found neither on a page nor as the copy adds no target curve, and the derived
    // records then get a null target.
    if (choices->bTargetSpectra && pTarget != nullptr)
        addTargetCopy(*pTarget, nTargetIndex);
    if (choices->bCalculatedSpectra)
        doc.addDerivedSpectrum(spectrum.nCount, spectrum.vecFrequencies.data(), spectrum.vecValues.data(), pTarget,
                               nTargetIndex, strPrefix);
    // Unticked histories pass null arrays, so only the ticked ones are added; with none ticked the
    // call is skipped.
    if (choices->historyCount() > 0)
        doc.addDerivedTimeSeries(history.nCount, history.vecTime.data(),
                                 choices->bAcceleration ? history.vecAcceleration.data() : nullptr,
                                 choices->bVelocity ? history.vecVelocity.data() : nullptr,
                                 choices->bDisplacement ? history.vecDisplacement.data() : nullptr, pTarget,
                                 nTargetIndex, strPrefix);
    // The document is marked modified and rebuilt once, after all additions.
    doc.SetModifiedFlag(true);
    (void)frame.allUpdate(1);
    // The tree's kept state is applied after the rebuild has refilled the tree.
    if (sources.restoreTreeState)
        sources.restoreTreeState();
}

std::unique_ptr<CGenerateCommands> registerGenerateCommands(FrameHost& frame, CTremorDoc& doc, GenerateDialogs& dialogs,
                                                            GenerateCommandSources sources, GenerationLibrary& library)
{
    auto pCommands = std::make_unique<CGenerateCommands>(frame, doc, dialogs, std::move(sources), library);
    CGenerateCommands* pHandler = pCommands.get();
    CommandOwner& owner = frame.frameCommands();
    // The handlers capture a raw pointer, so the returned object must outlive these registrations.
    owner.registerHandler(cmd::kGenerateAccelerogram, [pHandler](unsigned) { pHandler->generate(); });
    owner.registerStateRule(cmd::kGenerateAccelerogram, cmd::kGenerateAccelerogram,
                            [pHandler](unsigned, CommandState& state) { state.bEnabled = pHandler->generateEnabled(); });
    return pCommands;
}
