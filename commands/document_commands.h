#pragma once
// The commands the document answers: their ids, the rule that enables (and checks) each, and
// the handlers of those built so far. The application registers CDocumentCommands with its
// command router as the document's owner; the project-file and import flows are in
// project_commands.h and import_commands.h, the link and calculation commands here.
//
// The operation-dialog commands (Modify Spectrum, Fourier spectra, the RG 1.61 spectra, the
// accelerogram operations and the export) show a window, so the application installs their
// handlers (setOperationHandler); one without a handler stays disabled whatever its rule says.
#include "commands/command_ids.h"
#include "commands/import_commands.h"
#include "core/command_state.h"
#include "core/curve_ref.h"

#include <QString>

#include <functional>
#include <map>
#include <vector>

class AccelImportQuestions;
class CTremorDoc;
class DocumentFileDialogs;
class FrequencyRangeQuestion;
struct ImportContext;


// The enabling rule of a document command over the document's chain and the project tree's
// selection, recomputed on every call. Commands without a rule of their own are enabled;
// PSD Calculation and Fourier Transform never are. Ids the document does not own: disabled.
CommandState documentCommandRule(const CTremorDoc& doc, int nCommandId, const CurveSelection& selection);

// "Convert links to absolute/relative path": every link not yet in the requested form (by the
// platform's rule of absolute paths, drive letters included) is rewritten against the
// project's folder. Each link that cannot be converted keeps its path and is reported with
// 61406; the project is marked modified when at least one link changed. Returns the failures.
std::vector<QString> convertLinksCommand(CTremorDoc& doc, bool bToAbsolute);

// "Reload records from links" (also after a project is opened): every linked record whose file
// exists is read again; a refusal writes 61243. A record whose file is missing gets one WARNING
// line and keeps what it holds: data loaded in this session stays, and a record read from a
// project without stored points stays zero. Then a full refresh. The modified flag is kept.
// Returns the number of records read again.
int reloadFromLinksCommand(ImportContext& context);

// "Show Active Spectra" (0) and "Show Active Time Series" (1): the plot kind, then the axes
// fitted to its curves and the view repainted.
void showActiveCommand(CTremorDoc& doc, int nDisplayMode);

// "Calculate...": the response spectra of every visible accelerogram curve (its active flag
// not looked at), with the frequency-range dialog for the first curve and again after a
// failure. No unit question: the records keep the units the calculation gave them. Returns the
// number of records added.
int calculateVisibleSpectraCommand(CTremorDoc& doc, AccelImportQuestions& questions, FrequencyRangeQuestion& range);

class CDocumentCommands {
public:
    CDocumentCommands(CTremorDoc& doc, AccelImportQuestions& questions, FrequencyRangeQuestion& range,
                      DocumentFileDialogs& dialogs);

    // Every id this owner answers, in no particular order.
    static std::vector<int> commandIds();
    bool owns(int nCommandId) const;
    // Whether the command's work is there: false for an operation-dialog command until its
    // handler is installed, for Paste without a clipboard source, for PSD Calculation and
    // Fourier Transform (never enabled) and for ids this owner does not own.
    bool hasHandler(int nCommandId) const;

    // The rule of the command, and disabled while it has no handler.
    CommandState state(int nCommandId) const;
    // Runs the command; false when it is not enabled or not this owner's.
    bool execute(int nCommandId);

    // The handler of an operation-dialog command, installed by the application that owns its dialog.
    void setOperationHandler(int nCommandId, std::function<void()> fnHandler);
    // The project tree's current selection (Export's rule and handler); empty without one.
    void setSelectionSource(std::function<CurveSelection()> fnSelection);
    // The clipboard's contents for Paste; Paste is disabled without a source.
    void setClipboardSource(std::function<ClipboardContents()> fnClipboard);

    // Connects the document's callbacks (open, save, VM import of a handed-in file, reload of
    // links) to these commands.
    void installDocumentHooks();

private:
    ImportCommandContext importContext();

    CTremorDoc& doc;
    AccelImportQuestions& questions;
    FrequencyRangeQuestion& range;
    DocumentFileDialogs& dialogs;
    std::map<int, std::function<void()>> operationHandlers;
    std::function<CurveSelection()> fnSelectionSource;
    std::function<ClipboardContents()> fnClipboardSource;
};
