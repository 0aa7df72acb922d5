#pragma once
// The document's project-file commands as far as they choose and run the readers and writers:
// Open by path or by the name the framework left in the document's message text, Add project,
// Save by the extension of the project path and Save As. The file dialogs are the caller's:
// the functions ask for a path through ProjectFileDialogs, and an empty answer is Cancel.
//
// installProjectFileHandlers connects the document's callbacks (DocumentHooks::openProject,
// fileSave and saveDocument) to these functions.
#include <QString>

#include <functional>

class CTremorDoc;

struct ProjectFileDialogs {
    // The open-file dialog (filter "Tremor-QS project files (*.trp)|...", string 61244); the
    // chosen path, or empty for Cancel.
    std::function<QString()> chooseProjectToOpen;
    struct SaveChoice {
        QString strPath;
        // 1 binary project, 2 XML project.
        int nFilterIndex = 1;
    };
    // The save-file dialog proposing strInitialName; an empty path for Cancel.
    std::function<SaveChoice(const QString& strInitialName)> chooseProjectToSave;
};

// Open: a modified document with records is offered for saving first (Cancel stops). An empty
// path takes the document's message text, else asks. A path ending in ".trpx" or ".TRPX" is read
// as XML, any other as binary. A file refused outright leaves the open project as it was
// (binary: message 61367); a file read in part keeps what was read, without a project path.
// After a read the modified flag reflects what happened, links are reloaded and the per-curve
// ranges and axes are refitted.
void openProject(CTremorDoc& doc, QString strPath, const ProjectFileDialogs& dialogs);

// Add project: into a document without records and of one page, the file is opened. Otherwise
// the binary reader adds it (whatever its extension) as new pages after the existing ones; a file
// that cannot be read completely adds nothing and shows 61367. Leaves the document modified.
void addProject(CTremorDoc& doc, const QString& strPath, const ProjectFileDialogs& dialogs);

// Save: an empty project path goes to Save As. ".trpx"/".TRPX": the XML writer, then the
// autosave backup is deleted on success. Otherwise ".trp" is appended unless the path ends in it
// (any letter case) and the binary writer runs. False when nothing was saved.
bool saveProject(CTremorDoc& doc, const ProjectFileDialogs& dialogs);

// Save As: proposes the project path without ".trpx" and ".trp"; the chosen name gets ".trp"
// (filter 1) or ".trpx" (filter 2) unless it holds it already (in upper case); then Save, and the
// path joins the recent files. False on Cancel or a failed save.
bool saveProjectAs(CTremorDoc& doc, const ProjectFileDialogs& dialogs);

// Sets the document's openProject, fileSave and saveDocument callbacks; the document and the
// dialogs must outlive them.
void installProjectFileHandlers(CTremorDoc& doc, ProjectFileDialogs dialogs);
