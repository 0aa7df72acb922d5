#pragma once
// The document's commands that live above core/ (project files, VM import, links, backups).
// The layers that build them install the functions; core/ never links upward. A function that
// is not installed is not called, and the document reports that the step did not run.
#include <QString>

#include <functional>

struct DocumentHooks {
    // Opens a project; an empty path means: take the file named by the document's message
    // text, else ask for one.
    std::function<void(const QString& strPath)> openProject;
    // Imports the spectra of the VM file named by the document's message text.
    std::function<void()> importSpectraVm;
    // Writes the project to the document's project path, by its extension.
    std::function<void()> fileSave;
    // Closes an open page-title editor, so that a title still being typed reaches its page
    // before the pages are written.
    std::function<void()> closePageTitleEditors;
    // The framework's save of a modified document; true when it is no longer modified.
    std::function<bool()> saveDocument;
    // Removes the project's autosave backup.
    std::function<void()> deleteBackup;
    // Re-reads every linked record from its file.
    std::function<void()> reloadFromLinks;
    // Adds a path to the recent-file list.
    std::function<void(const QString& strPath)> addToRecentFiles;
};
