#pragma once
// The import of VM files (the XML spectra files of the sibling program Kelvar): their spectra,
// each made a spectrum record, and their accelerograms, each made an accelerogram record. The
// file has the set layout (version "2" or "3": project / set / spectrums / spectrum and set /
// accels / accel with data and calc_spectrums) or, for any other version, the older layout
// project / RS / set / spec / val with acc and fr. Also the two commands that import a chosen
// VM file.
#include <QString>

#include <pugixml.hpp>

struct ImportContext;

struct VmImportSummary {
    // Spectrum records and accelerogram records added.
    int nSpectra = 0;
    int nAccelerograms = 0;
    // False when something of the file was not imported or not read as written: a read error,
    // a spectrum the check refused (and the spectra after it in its set), a pen width brought
    // into range, a spectrum whose points hold an item that is not a number or end unpaired,
    // an accelerogram without a usable step, point count or data or with too few values, an
    // attribute the format does not have or a number attribute that holds no number, sets
    // under an unknown version.
    bool bComplete = true;
};

// The spectra of the file, in document order, set by set. Each spectrum becomes a record of one
// curve (short name "set-spectrum" when its set holds two or more spectra, else the spectrum's
// name; the curve name made unique), is checked like every imported spectrum (a refusal ends
// its set), gets its duplicate points removed, the order of equal frequencies mended, its
// colour (by name, or the next automatic one; with a name also its pen width, a width outside
// 1 to 15 brought to the nearest with a WARNING, 0 or none read as 1 quietly, and its marker
// style from dash) and its unit from the unit attributes;
// "Spectrum %s added in the project." each. The units the file does not name are asked once
// for all such records, and may refuse one (its own ERROR line names it and its file): the
// "added" line of such a spectrum, and of every spectrum after it, waits until they are
// settled and is written only for a record that stayed. The accelerograms of the file follow
// when bFinish is true or when an accel without calc_spectrums has a name; with bFinish the
// frame is refreshed and the document marked modified. With the setting RemoveVMAfterLoad a
// file of version "3" is deleted afterwards, but only when all of it was imported (a file that
// cannot be deleted goes to the document's filesToDelete). The coincident-frequency choice is
// asked afresh.
// What could not be read is named in the Messages pane, element by element: an attribute whose
// name the format does not have (damage to a name leaves its value unread), a number attribute
// that holds no number, a spectrum whose points hold an item that is not a number (left out:
// its pairs would shift) or end with a value without its pair (dropped), the sets of a file
// whose version is neither "2" nor "3" (ERROR; they are not read), and, after its accelerograms,
// "When loading accelerograms from file: ... not all accelerograms loaded." when one of them
// could not be read.
VmImportSummary importVmSpectra(ImportContext& context, const QString& strPath, bool bFinish);

// The accelerograms of a file of version "2" or "3" (false, nothing added, for any other
// version or a file that cannot be read). Each accel with a time step above 0, at least one
// point and non-empty data becomes a record of num_points points (times j × time_step, the
// ordinates from data; fewer values than num_points count as a failure). With
// bFromSpectraImport the record is named by the accel's name unchanged and only failures are
// reported; otherwise an empty name falls back to the file's path and a summary is written
// ("Accelerogramms from file: %s added from projects.", "ERROR: File %s load failed." or "When
// loading accelerograms from file: ... not all accelerograms loaded.") in the Messages pane,
// whether or not the main frame has shown itself yet (the command line reads its files while
// the window is hidden), written once the units are settled, so that an accelerogram the unit
// takes beyond the float range (refused with its own line) counts as not loaded; the "added"
// line is held when the context holds such lines (announceAddedRecord). An accel
// without a usable time step, point count or data, or whose first num_points values are not
// all numbers, is not imported, counts as a failure and is named in a WARNING. Read for its
// accelerograms alone, a file it cannot take adds nothing and says "ERROR: File %s load
// failed." after its own message, if any (one that cannot be opened or is no XML); a file
// whose version is neither "2" nor "3" but that holds sets first names its version. Units as
// for the spectra. nAdded and bComplete are filled in when given.
bool importVmAccelerograms(ImportContext& context, const QString& strPath, bool bFromSpectraImport,
                           VmImportSummary* pSummary = nullptr);

// The commands "Import spectra from VM file" and "Import accelerogram from VM file" for a chosen
// file. bHandedIn: the file was opened through the framework (not chosen in the dialog); the
// project path then becomes the file's path with its ".vm" replaced by ".trp", so that Save
// writes a project beside it, and the document counts as unmodified afterwards. From the
// dialog the document is marked modified when records were added.
VmImportSummary importSpectraVmCommand(ImportContext& context, const QString& strPath, bool bHandedIn);
VmImportSummary importAccelerogramsVmCommand(ImportContext& context, const QString& strPath, bool bHandedIn);

namespace detail {
// The accelerograms of a loaded document (the spectra import reads its file once).
bool importVmAccelerogramsFrom(ImportContext& context, const pugi::xml_document& xml, const QString& strPath,
                               bool bFromSpectraImport, VmImportSummary& summary);
// The project path of a VM file opened as a project: a final ".vm" in any letter case becomes
// ".trp"; ".trp" is appended to any other name.
QString projectPathOfVmFile(const QString& strPath);
} // namespace detail
