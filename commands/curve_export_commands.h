#pragma once
// The Export submenus of the project tree's context menus: "Kelvar file DAT", "VARNIK-M",
// "VarniK RS", "Korund RS Single" and "Solvia single" for spectra, "Kelvar (TH  file)" and
// "Time - Acceleration" for accelerograms, and the accelerogram export that asks its file type
// first (no menu item). They write the curves of the items chosen when the menu opened (the
// frame's copy of the tree's items) through the export procedures of io/, one file per curve
// or, for VARNIK-M, one VM file, and empty the chosen items afterwards. A text export takes a
// curve whose own item is chosen; VARNIK-M also the curves of a chosen folder item.
class AccelExportQuestions;
class CTremorDoc;
class FrameHost;
struct RecordTreeAccess;

// Registers the eight commands on frame.frameCommands(). The dialogs start in the folder of the
// project file. The document, the questions and what the access refers to must outlive the
// frame's commands; of the access only the chosen items are used.
void registerCurveExportCommands(FrameHost& frame, CTremorDoc& doc, const RecordTreeAccess& tree,
                                 AccelExportQuestions& questions);
