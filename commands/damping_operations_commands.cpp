/*
 * Registers the frame's damping commands and supplies the functions the damping dialogs call to
 * add their spectra. Interpolation and frequency-dependent damping run their dialog through
 * runSingle; the dialogs' results go through interpolateDampings or makeFrequencyDependentSpectrum
 * and then addDampedSpectra, which drops declined doubtful records and hands the rest to
 * addOperationResult. Set damping collects the chosen curves, asks for a value, writes it,
 * switches the tree icons and repaints.
 */
#include "commands/damping_operations_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "commands/operation_results.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tree_item_ref.h"
#include "core/tremor_doc.h"
#include "io/spectrum_import_strings.h"
#include "ops/curve_damping.h"
#include "ops/damping_interpolation.h"
#include "ops/damping_operations_strings.h"
#include "ops/frequency_dependent_damping.h"

#include <cstddef>
#include <utility>

namespace {

// A single run: the dialog adds its records; after OK the document counts as modified and
// everything is refreshed.
void runSingle(FrameHost& frame, CTremorDoc& doc, const std::function<bool()>& fnDialog)
{
    // A false result (Cancel) leaves the modified flag and the views untouched.
    if (!fnDialog())
        return;
    doc.SetModifiedFlag(true);
    (void)frame.refreshAll();
}

void setDamping(FrameHost& frame, CTremorDoc& doc, DampingOperationsDialogs& dialogs,
                const OperationCommandSources& sources, TreeIcons* pIcons)
{
    // Without a chosenCurves source the list is empty; when dampingLabels gives no labels the
    // dialog is not shown, but the chosen items are still cleared at the end.
    const std::vector<CurveRef> vecCurves = sources.chosenCurves ? sources.chosenCurves() : std::vector<CurveRef>{};
    const QStringList labels = dampingLabels(doc.pFirstRecord, vecCurves);
    if (!labels.isEmpty()) {
        const std::optional<float> damping = dialogs.setDamping(labels);
        // The dialog refuses a value outside its range with its own message; one that comes
        // through all the same is not written.
        if (damping && isDampingInRange(*damping)) {
            (void)setCurveDampings(doc.pFirstRecord, vecCurves, *damping);
            if (pIcons != nullptr)
                for (const CurveRef& ref : vecCurves) {
                    const TreeItemRef item = TreeItemRef::curve(ref.nRecordId, ref.nCurve);
                    const int nIcon = pIcons->icon(item);
                    // Only icons 0 to 99 are passed to dampedCurveIcon; any other value is left as
                    // it is.
                    if (nIcon >= 0 && nIcon <= 99)
                        pIcons->setIcon(item, dampedCurveIcon(nIcon));
                }
            // The legend shows the dampings: without a repaint it would show the old one.
            frame.invalidate();
        }
        // OK counts as a change of the project whatever the value was.
        if (damping)
            doc.SetModifiedFlag(true);
    }
    // Runs on every path: no labels, Cancel, a refused value or a written one.
    if (sources.clearChosen)
        sources.clearChosen();
}

} // namespace

int addDampedSpectra(CTremorDoc& doc, DampedSpectra& spectra, const KeepDoubtfulSpectrum& fnKeepDoubtful)
{
    OpResult kept;
    // The messages and, below, the records are moved out, so after the call spectra holds neither.
    kept.messages = std::move(spectra.messages);
    for (std::size_t i = 0; i < spectra.records.size(); ++i) {
        // A record past the end of vecDoubtful counts as not doubtful.
        const bool bDoubtful = i < spectra.vecDoubtful.size() && spectra.vecDoubtful[i];
        // A doubtful record is skipped unless a callback exists and returns true. E.g. flags
        // {false, true} with a callback answering false add only the first record; with no
        // callback every doubtful one is skipped.
        if (bDoubtful && !(fnKeepDoubtful && fnKeepDoubtful()))
            continue;
        const CRecord& record = kept.addRecord(std::move(spectra.records[i].pRecord));
        kept.addZeroValueWarnings(record);
    }
    // Discards both the moved-from entries and the skipped records.
    spectra.records.clear();
    // The count returned is whatever addOperationResult reports for the kept records.
    return addOperationResult(doc, kept);
}

int addInterpolatedDampings(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked, const std::vector<int>& vecRatios,
                            const KeepDoubtfulSpectrum& fnKeepDoubtful)
{
    DampedSpectra spectra = interpolateDampings(doc.pFirstRecord, vecPicked, vecRatios);
    return addDampedSpectra(doc, spectra, fnKeepDoubtful);
}

int addFrequencyDependentSpectrum(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                                  const KeepDoubtfulSpectrum& fnKeepDoubtful)
{
    DampedSpectra spectra = makeFrequencyDependentSpectrum(doc.pFirstRecord, vecPicked);
    return addDampedSpectra(doc, spectra, fnKeepDoubtful);
}

void registerDampingOperationsCommands(FrameHost& frame, CTremorDoc& doc, DampingOperationsDialogs& dialogs,
                                       OperationCommandSources sources, TreeIcons* pIcons)
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandler(cmd::kInterpolateDamping, [&frame, &doc, &dialogs](unsigned) {
        runSingle(frame, doc, [&dialogs] { return dialogs.interpolateDamping(); });
    });
    owner.registerHandler(cmd::kFrequencyDependentDamping, [&frame, &doc, &dialogs](unsigned) {
        runSingle(frame, doc, [&dialogs] { return dialogs.frequencyDependentDamping(); });
    });
    // Both dialog commands share one enabling rule, registered with nId as both of its id
    // arguments.
    for (const unsigned nId : {cmd::kInterpolateDamping, cmd::kFrequencyDependentDamping})
        owner.registerStateRule(nId, nId, [&doc](unsigned, CommandState& state) {
            state.bEnabled = spectrumOperationsEnabled(doc);
        });
    // Set damping gets no state rule here; sources is copied into the handler and pIcons is kept
    // as a pointer, so a null one just skips the icon update.
    owner.registerHandler(cmd::kSetDamping, [&frame, &doc, &dialogs, sources, pIcons](unsigned) {
        setDamping(frame, doc, dialogs, sources, pIcons);
    });
}
