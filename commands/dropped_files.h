#pragma once
// Files dropped from the desktop onto the main window. Only a drop of exactly one file whose
// name holds ".trp" (any letter case) after its first character is taken up; anything else is
// passed over without a word. A taken file is opened as a project only when it is one: a name
// ending in ".trp" or ".trpx" (any letter case) and a regular file that begins as such a
// project does (the binary signature "Tremor", or an XML document whose root is "project").
// That is checked before the open asks to save a modified project, so a wrong file neither
// asks nor changes anything; it gets a message instead. The file is opened under its own path:
// only the extension test ignores letter case.
#include <QString>
#include <QStringList>

class CTremorDoc;

enum class DropAction {
    Ignore,      // not one file, or no project name: nothing happens
    OpenProject, // opened through the document's project open (save question first)
    NotAProject  // a project name but not a project: refused with a message
};

struct DropDecision {
    DropAction action = DropAction::Ignore;
    QString strPath;
};

// Local paths of the dropped files, in drop order.
DropDecision decideDroppedFiles(const QStringList& paths);

// Whether the file begins as a project of the kind its extension names (".trp" binary,
// ".trpx" XML); false for any other name, a folder or a file that cannot be read.
bool isProjectFile(const QString& strPath);

// Decides and acts: OpenProject goes through CTremorDoc::openProjectFile with the path as
// dropped; NotAProject is reported to the user (the document's questions, else the Messages
// pane) and changes nothing. Returns what was done.
DropAction openDroppedFiles(CTremorDoc& doc, const QStringList& paths);
