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

class CRecord;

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

// True when the record has a link (a path and a link type above 0) and the linked file, its
// path made absolute against the project's folder, exists.
bool linkFileExists(const CRecord& record, const QString& strProjectPath);

// For a linked record (a path and a link type above 0) whose file has gone: every abscissa and
// ordinate of its first curve, up to that curve's point count, becomes 0. Other curves, and
// records without a link, are left as they are.
void zeroLinkedData(CRecord& record);
