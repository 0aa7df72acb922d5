/*
 * Registers the export commands on the frame's command owner: one handler per row of a table of
 * text formats, plus the accelerogram export and the VM export. Each handler reads the chosen tree
 * items through the tree access, hands their curves and the project's path to an io export
 * procedure, ignores that procedure's result and then empties the chosen items.
 */
#include "commands/curve_export_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "commands/record_commands.h"
#include "core/tree_item_ref.h"
#include "core/tremor_doc.h"
#include "io/accel_export.h"
#include "io/curve_text_export.h"
#include "io/dat_spectrum_format.h"
#include "io/korund_rs_format.h"
#include "io/single_acceleration_format.h"
#include "io/solvia_export.h"
#include "io/time_acceleration_format.h"
#include "io/varnik_rs_format.h"
#include "io/vm_export.h"

#include <algorithm>
#include <iterator>

namespace {

// The exports of one file per curve: command, export kind and the writer of its format.
struct TextExport {
    unsigned nId;
    int nKind;
    QString (*writer)(const CRecord& record, int nCurve);
};

// Each row becomes its own command handler, so a new one-file-per-curve format needs only a row:
// the command id, the kind passed to exportCurvesToTextFiles and the writer that formats one curve
// of a record.
constexpr TextExport kTextExports[] = {
    {cmd::kExportKelvarDat, kExportDat, datCurveText},
    {cmd::kExportVarnikRs, kExportVarnikRs, varnikCurveText},
    {cmd::kExportKorundRs, kExportKorundRs, korundCurveText},
    {cmd::kExportSolvia, kExportSolvia, solviaCurveText},
    {cmd::kExportKelvarTh, kExportTh, thCurveText},
    {cmd::kExportTimeAcceleration, kExportTimeAcceleration, timeAccelerationCurveText},
};

} // namespace

void registerCurveExportCommands(FrameHost& frame, CTremorDoc& doc, const RecordTreeAccess& tree,
                                 AccelExportQuestions& questions)
{
    // The access's functions are copied into the lambdas by value; a missing chosenItems function
    // yields an empty list, and a missing setChosenItems makes clearing do nothing.
    const auto chosen = [fnChosen = tree.chosenItems] { return fnChosen ? fnChosen() : TreeItemList{}; };
    const auto clearChosen = [fnSetChosen = tree.setChosenItems] {
        if (fnSetChosen)
            fnSetChosen({});
    };
    CommandOwner& owner = frame.frameCommands();
    for (const TextExport& exportKind : kTextExports) {
        // exportKind is captured by value because the loop variable no longer exists when the
        // command runs; the id the router passes in is not used.
        owner.registerHandler(exportKind.nId, [&doc, &questions, exportKind, chosen, clearChosen](unsigned) {
            // The count passed last is that of the chosen items, not of the curves found among
            // them.
            const TreeItemList items = chosen();
            (void)exportCurvesToTextFiles(doc.pFirstRecord, curvesOfCurveItems(doc.pFirstRecord, items),
                                          exportKind.nKind, exportKind.writer, questions, doc.GetPathName(),
                                          items.size());
            clearChosen();
        });
    }
    owner.registerHandler(cmd::kExportRawAccelerogram, [&doc, &questions, chosen, clearChosen](unsigned) {
        const TreeItemList items = chosen();
        (void)exportAccelerograms(doc.pFirstRecord, curvesOfCurveItems(doc.pFirstRecord, items), questions,
                                  doc.GetPathName(), items.size());
        clearChosen();
    });
    owner.registerHandler(cmd::kExportVarnikM, [&doc, &questions, chosen, clearChosen](unsigned) {
        // Unlike the other exports, VARNIK-M with nothing chosen returns early and leaves the
        // chosen items as they are; otherwise it gathers curves with curvesOfTreeItems rather than
        // curvesOfCurveItems.
        const TreeItemList items = chosen();
        if (items.empty())
            return;
        (void)exportVmFile(doc.pFirstRecord, curvesOfTreeItems(doc.pFirstRecord, items), questions, doc.GetPathName());
        clearChosen();
    });
}
