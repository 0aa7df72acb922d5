/*
 * Backs the seismic margin command: its enabling test, the report writer, the gravity conversion
 * and runSeismicMargin, which the dialog calls on OK. runSeismicMargin converts the reference into
 * the base unit, assesses, and only on state 2 writes the report file and the console table before
 * adding the made records; any other state still passes results.made to addOperationResult and
 * returns false.
 */
#include "commands/seismic_margin_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "commands/operation_results.h"
#include "core/console_output.h"
#include "core/record.h"
#include "core/record_units.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "core/user_questions.h"
#include "io/atomic_save.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"
#include "ops/seismic_margin.h"
#include "ops/seismic_margin_report.h"
#include "ops/seismic_margin_strings.h"

bool seismicMarginEnabled(const CTremorDoc& doc)
{
    // An inactive curve counts as long as it is visible; an empty chain, or one whose curves are
    // all hidden, disables the command.
    for (const CRecord* pRecord = doc.pFirstRecord; pRecord != nullptr; pRecord = pRecord->pNext)
        for (int c = 0; c < pRecord->nCurveCount; ++c)
            if (pRecord->pVisible[static_cast<std::size_t>(c)] != 0)
                return true;
    return false;
}

bool writeSeismicMarginReport(const QString& strPath, const CSMAResults& results)
{
    return saveFileAtomically(strPath, seismicMarginReportBytes(results)) == SaveOutcome::Saved;
}

double gravityInBaseUnit(const CUnits& units)
{
    // nIndex is read only after findUnitByName succeeds. Example: a "g" factor of 0.10194 gives 1
    // / 0.10194, about 9.81 base units.
    int nIndex = -1;
    if (!units.isLoaded() || !findUnitByName(units.acceleration(), QStringLiteral("g"), nIndex))
        return 1.0;
    // A factor is how many of the unit make one base unit; the tables hold only factors above 0.
    return 1.0 / units.acceleration().factorAt(nIndex);
}

bool runSeismicMargin(CTremorDoc& doc, const std::vector<CurveRef>& vecSpectra, const CSeismicMarginParams& params,
                      const QString& strReportFile, UserQuestions* pQuestions)
{
    // A copy, so the caller's params keep their own dGravityInBaseUnit.
    CSeismicMarginParams inBaseUnit = params;
    inBaseUnit.dGravityInBaseUnit = gravityInBaseUnit(CSettings::instance().units);
    CSMAResults results = assessSeismicMargin(doc.pFirstRecord, vecSpectra, inBaseUnit);
    if (results.state != 2) {
        (void)addOperationResult(doc, results.made, pQuestions);
        return false;
    }
    // A failed write does not end the run: the table still reaches the console and the records are
    // still added.
    if (!strReportFile.isEmpty() && !writeSeismicMarginReport(strReportFile, results)) {
        consoleWrite(formatStringId(kStrSmaReportNotWritten, strReportFile));
        // The caller's questions take precedence; with neither available the failure appears only
        // on the console.
        UserQuestions* pAsked = pQuestions != nullptr ? pQuestions : doc.pQuestions;
        if (pAsked != nullptr)
            pAsked->showMessage(formatStringId(kStrSmaReportNotWrittenBox, strReportFile),
                                loadString(kStrCaptionError), UserQuestions::Icon::Error);
    }
    for (const QString& strLine : seismicMarginReportLines(results))
        consoleWrite(strLine);
    (void)addOperationResult(doc, results.made, pQuestions);
    return true;
}

void registerSeismicMarginCommands(FrameHost& frame, CTremorDoc& doc, SeismicMarginDialogs& dialogs)
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandler(cmd::kSeismicMargin, [&frame, &dialogs](unsigned) {
        if (dialogs.seismicMargin())
            (void)frame.refreshAll();
    });
    owner.registerStateRule(cmd::kSeismicMargin, cmd::kSeismicMargin,
                            [&doc](unsigned, CommandState& state) { state.bEnabled = seismicMarginEnabled(doc); });
}
