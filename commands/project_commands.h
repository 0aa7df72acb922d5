#pragma once
// The document's project-file commands: New, Open, Add project, Save and Save As, with their
// file dialogs asked through DocumentFileDialogs and their questions through the document's
// UserQuestions. They choose and run the project readers and writers of io/.
//
// Project extensions are compared without regard to letter case: a.Trpx is an XML project.
#include <QString>

class CTremorDoc;
class DocumentFileDialogs;

// The window title of the document's project: "%s - Tremor-QS %s" of the project path or,
// for a project without a file, of the document's title; "Untitled - Tremor-QS %s" when that
// is empty too.
QString documentWindowTitle(const CTremorDoc& doc);

// True for a path ending in ".trpx" (any letter case).
bool isXmlProjectFile(const QString& strPath);
// True for a path ending in ".trp" or ".trpx" (any letter case).
bool hasProjectExtension(const QString& strPath);

// Empties the document without asking: its records are freed, the pages go back to one empty
// page, the display mode, axis settings, curve colours, axis ranges, zoom history and
// remembered axis scales start afresh, the Messages pane is cleared and the project has no
// path ("Untitled"). Not modified afterwards.
void newDocument(CTremorDoc& doc);

// File "New": a modified document is offered for saving first (Cancel keeps it). False when
// the user kept the document.
bool newDocumentCommand(CTremorDoc& doc);

// File "Open..." and every other way of opening a project. A modified document is offered for
// saving first, whatever it holds (Cancel stops). An empty path takes the file named by the
// document's message text, else asks through the open dialog (Cancel changes nothing). The
// readers parse the whole file before anything changes: a file refused outright leaves the
// open project as it was, with 61367. Once the new project is in, the Messages pane holds only
// its lines. After a read the links are reloaded and the per-curve ranges and axes refitted.
// The message text is empty afterwards.
void openProjectCommand(CTremorDoc& doc, DocumentFileDialogs& dialogs, QString strPath = QString());

// File "Add project...": asks for a file. Into a document without records and of one page the
// file is opened. An XML project is refused with its own message; a binary project is read
// separately and its pages are added after the existing ones when its own section was read
// whole (a damaged pages block adds the pages before the damage, with its own message). The
// linked records of the added page that becomes current are then read from their files (their
// links start from the added project's folder), as an open reads them; the pages open before
// are left as they are. Success leaves the document modified; a failure (61367) leaves the
// project as it was.
void addProjectCommand(CTremorDoc& doc, DocumentFileDialogs& dialogs);

// File "Save": without a project path, Save As. A ".trpx" path is written as XML and the
// autosave backup deleted; any other path gets ".trp" unless it ends in it (any letter case)
// and is written as a binary project. True when the project is on disk.
bool saveProjectCommand(CTremorDoc& doc, DocumentFileDialogs& dialogs);

// File "Save As...": proposes the project path (or, for a project without one, the name a VM
// file handed in proposed) without ".trpx" and ".trp"; the dialog appends the suffix of the
// chosen type to a name typed without one. A name that still has no project extension, or
// that does not end in ".trpx" while the XML type is chosen, gets that suffix here, and when the file so named exists the user is asked before it is written
// over. Then Save; the path joins the recent files. False on Cancel or a failed save.
bool saveProjectAsCommand(CTremorDoc& doc, DocumentFileDialogs& dialogs);

// Connects the document's callbacks (open by path or message text, framework save, save of a
// modified document) to these commands. The document and the dialogs must outlive them.
void installProjectCommandHooks(CTremorDoc& doc, DocumentFileDialogs& dialogs);
