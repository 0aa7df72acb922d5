#pragma once
// "SMA..." of the Plugins menu: the seismic margin assessment's command, its enabling rule, and
// what its dialog calls on OK to write the report file, show the result table in the Messages
// pane and put the new records into the document.
#include "core/curve_ref.h"

#include <QString>

#include <vector>

class CTremorDoc;
class CUnits;
class FrameHost;
class UserQuestions;
struct CSMAResults;
struct CSeismicMarginParams;

// The dialog of the command.
class SeismicMarginDialogs {
public:
    virtual ~SeismicMarginDialogs() = default;
    // The seismic margin dialog; true when it ended with OK (the assessment is done).
    virtual bool seismicMargin() = 0;
};

// Enabled when some curve of the chain, of either kind, is visible.
[[nodiscard]] bool seismicMarginEnabled(const CTremorDoc& doc);

// Writes the report file atomically (seismicMarginReportBytes); false when it cannot be written
// (the previous file, if any, is left as it was).
[[nodiscard]] bool writeSeismicMarginReport(const QString& strPath, const CSMAResults& results);

// Base units of acceleration in one g: the reciprocal of the factor of the acceleration unit
// named "g" in the unit tables (9.81 m/s² with the delivered unit file). 1 when the tables are
// not loaded or hold no unit of that name: the built-in reference then stays plain numbers.
[[nodiscard]] double gravityInBaseUnit(const CUnits& units);

// OK of the seismic margin dialog: assesses the spectra vecSpectra of the document, the built-in
// reference brought into the base unit by gravityInBaseUnit of the program's unit tables (the
// dGravityInBaseUnit of params is not read). A refusal
// shows its message box (through pQuestions, else the document's questions) and returns false.
// Otherwise the report file is written when strReportFile is not empty (a failure gives an
// ERROR line naming the path and a message box, and nothing else changes), the result table
// goes to the Messages pane line by line, then the WARNING lines and the new records (clipped
// spectra, then the reference spectrum) join the end of the chain, which marks the document
// modified; true.
[[nodiscard]] bool runSeismicMargin(CTremorDoc& doc, const std::vector<CurveRef>& vecSpectra,
                                    const CSeismicMarginParams& params, const QString& strReportFile,
                                    UserQuestions* pQuestions = nullptr);

// Registers cmd::kSeismicMargin on the frame's owner: a run of the dialog, enabled by
// seismicMarginEnabled; after OK everything is refreshed (All update, mode 1). Everything
// passed must outlive the frame's commands.
void registerSeismicMarginCommands(FrameHost& frame, CTremorDoc& doc, SeismicMarginDialogs& dialogs);
