#pragma once
// The rules of the export folder dialog (CChooseExportFolder) without a window: what the list
// of files shows for each export kind, the caption, the folder shown first, the subfolder
// menu of a breadcrumb item and the conversion of a typed path.
#include <QString>
#include <QStringList>

#include <vector>

// Export kinds the curve exports pass to the dialog.
constexpr int kExportKindDat = 1;
constexpr int kExportKindVarnikRs = 2;
constexpr int kExportKindKorundRs = 3;
constexpr int kExportKindSolvia = 4;
constexpr int kExportKindAccelTh = 5;
constexpr int kExportKindAccelTimeAcceleration = 6;

constexpr unsigned kStrExportFolderCaption = 25704;      // "Select folder to export spectra..."
constexpr unsigned kStrExportAccelFolderCaption = 61325; // "Select folder to export accelerograms..."
constexpr unsigned kStrExportedSpectraLabel = 25701;     // "Exported spectra:"
constexpr unsigned kStrNewFolderButton = 25702;
constexpr unsigned kStrExportButton = 25703;
constexpr unsigned kStrNewFolderName = 61236;            // "\New folder"

// Command ids of the subfolder menu: at most 1001 entries.
constexpr int kFirstSubfolderCommand = 36000;
constexpr int kLastSubfolderCommand = 37000;

// The extension the export gives each file: ".DAT", ".RS", ".RS", ".TRP-POS", ".TH", ".dat"
// for kinds 1 to 6; empty for any other kind.
QString exportKindExtension(int nKind);
// The caption's string id: 61325 for the accelerogram kinds 5 and 6, else 25704.
unsigned exportFolderCaptionId(int nKind);
// The list's lines: the names of the files the export writes (exportedCurveFileName), in
// order; the names alone for an unknown kind.
QStringList exportFileListLines(int nKind, const QStringList& fileNames);

// The folder shown first: the part of the initial path (a file path) before its last "/",
// or, without one, before its last "\"; the current folder when the path is empty or has
// neither.
QString initialExportFolder(const QString& strInitialPath, const QString& strCurrentFolder);

struct SubfolderEntry {
    int nCommandId = 0;
    QString strName;
    QString strPath; // the folder listed, as the breadcrumb item gave it
};
// The subfolders of strPath ("." and ".." never), in the order the file system gives them,
// with command ids from 36000; at most 1001.
std::vector<SubfolderEntry> listSubfolders(const QString& strPath);
// The folder a subfolder entry stands for: its path and its name.
QString subfolderTarget(const SubfolderEntry& entry);

// A path typed into the breadcrumb bar with every "\" made "/" (paths typed as on Windows);
// nReplaced counts the replacements.
QString convertEnteredPath(const QString& strText, int& nReplaced);

// The breadcrumb items of a folder: "/" first for an absolute path, then its components. The
// path of an item (components joined with "/" behind them) made a folder path again.
QStringList folderCrumbComponents(const QString& strFolder);
QString folderFromCrumbPath(const QString& strItemPath);
