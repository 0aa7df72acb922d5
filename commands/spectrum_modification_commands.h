#pragma once
// The frame's commands "Remove “Valleys”..." and "Modify Spectrum..." of the Spectrum menu, and
// what their dialogs call to put the new spectra into the document.
#include "core/curve_ref.h"

#include <vector>

class CDocumentCommands;
class CTremorDoc;
class FrameHost;
struct CSpectrumModificationParams;
struct CValleyRemovalParams;

// The dialogs of these commands; each is true when it ended with OK (it has added what it made
// to the document).
class SpectrumModificationDialogs {
public:
    virtual ~SpectrumModificationDialogs() = default;
    virtual bool removeValleys() = 0;
    virtual bool modifySpectrum() = 0;
};

// "Create" of the valley removal: the picked curves with their narrow valleys filled
// (makeValleyFreeSpectra) into the document, its warnings shown. Returns the number of records
// added.
int addValleyFreeSpectra(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked, const CValleyRemovalParams& params);

// "Create" of the modification by a reference: the picked curves times or divided by the
// reference (makeModifiedSpectra) into the document, its warnings shown; the colour index moves
// on by one more after each record, as it always has. The document is marked modified when a
// record was added. Returns the number of records added.
int addModifiedSpectra(CTremorDoc& doc, const std::vector<CurveRef>& vecPicked,
                       const CSpectrumModificationParams& params);

// Registers cmd::kRemoveValleys on the frame's owner (a single run enabled by
// spectrumOperationsEnabled: after OK the document is marked modified and everything is
// refreshed) and the handler of the document's cmd::kModifySpectrum on docCommands (enabled by
// the document's rule: after OK everything is refreshed). Everything passed must outlive the
// frame's commands.
void registerSpectrumModificationCommands(FrameHost& frame, CTremorDoc& doc, SpectrumModificationDialogs& dialogs,
                                          CDocumentCommands& docCommands);
