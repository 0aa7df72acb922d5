#pragma once
// Link paths of records. A record imported as a link keeps the path of its source file, absolute
// or relative to the folder of the project file, and takes its values from that file whenever
// the project's links are reloaded.
//
// Projects are shared with copies of the program on Windows, so a link may be in Windows form:
// folders are split at both "\" and "/", and a path that begins with a drive letter ("D:\...")
// or with two backslashes (a network path) counts as absolute. Relative links are resolved
// against the project's folder by text; the process's current directory is never changed.
#include <QString>

#include <optional>
#include <vector>

class CRecord;
class CTremorDoc;

// True for a path that is absolute here (begins with "/") or in a Windows form: a drive letter,
// ":" and a separator ("D:\data\a.dat", "d:/a.dat"), or two backslashes ("\\server\share\a.dat").
bool isAbsoluteLinkPath(const QString& strPath);

// The folder of a project file: everything before its last "/" or "\"; empty when the path has
// neither.
QString projectFolderOf(const QString& strProjectPath);

// The link as an absolute path with "." and ".." folded away (".." at the root stays at the
// root). A relative link is resolved against the folder of strProjectPath, or against the
// process's current directory when that folder is empty (a project never saved). Folders are
// joined with "/", or with "\" for a path in Windows form. An empty link comes back empty.
QString absoluteLinkPath(const QString& strLink, const QString& strProjectPath);

// The link relative to the folder of strProjectPath, beginning "./" or "../" ("\" instead of
// "/" when the folder is in Windows form), as the project files store it. Empty (no value) when
// the project has no folder or the link lies on another root (another drive, or a Windows path
// against a folder of this system). A relative link is first made absolute against the same
// folder. Names of this system's paths compare exactly; those of Windows paths without regard
// to case, as Windows compares them.
std::optional<QString> relativeLinkPath(const QString& strLink, const QString& strProjectPath);

// The link as a project file at strToProject must hold it to name the file that it names in a
// project file at strFromProject (either may be empty: a project never saved, whose relative
// links start from the process's current directory). An empty or absolute link, and any link
// when both projects lie in the same folder, comes back unchanged. Otherwise the link relative
// to the new folder, with "\" between its names when the link had only "\" (a Windows project),
// or, where it has no relative form (no folder to start from, another root), the absolute path.
QString rebasedLinkPath(const QString& strLink, const QString& strFromProject, const QString& strToProject);

// Every record of the project: the document's chain (the current page's records) and the
// records of every other stored page of its page list.
std::vector<CRecord*> projectRecords(CTremorDoc& doc);

// Rebases the link of every record of the chain from pFirst that has one (a path and a link
// type above 0) from strFromProject to strToProject (rebasedLinkPath).
void rebaseRecordLinks(CRecord* pFirst, const QString& strFromProject, const QString& strToProject);
// The same for every record of the project (projectRecords).
void rebaseProjectLinks(CTremorDoc& doc, const QString& strFromProject, const QString& strToProject);

// True when the record has a link (a path and a link type above 0) and the linked file, its
// path made absolute against the project's folder, is a regular file (a folder, FIFO, device or
// socket in its place is no linked file).
bool linkFileExists(const CRecord& record, const QString& strProjectPath);

// For a linked record (a path and a link type above 0) whose file has gone: every abscissa and
// ordinate of its first curve, up to that curve's point count, becomes 0. Other curves, and
// records without a link, are left as they are.
void zeroLinkedData(CRecord& record);
