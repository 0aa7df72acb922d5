#pragma once
// What the save-loop program (save_loop_main.cpp) and the killed-save test share: the two
// projects the program saves over one another, and one save made the way the program makes it.
#include <QString>

#include <optional>

class CBackupManager;
class CTremorDoc;

namespace saveloop {

// Each project holds kRecords accelerograms of kPoints points. A and B differ in every value
// and every name, so that a file that mixes the two or was cut short equals neither.
constexpr int kRecords = 3;
constexpr int kPoints = 100000;

enum class Variant { A, B };

// Fills an empty document with the project of the variant.
void fillProject(CTremorDoc& doc, Variant variant);

// Binary and Xml: the Save command's writers, to a project file. Backup: the autosave's call,
// writeBackup into a backup store. Autosave: a copy of the program that starts on the store,
// restores the backup it offers and autosaves (save_loop_main.cpp); its saves are Backup's.
enum class Mode { Binary, Xml, Backup, Autosave };

// The program's first argument: "trp", "trpx", "backup" or "autosave".
QString modeName(Mode mode);
std::optional<Mode> modeNamed(const QString& strName);

// The lines the program writes: once its projects are built, before its first save, and after
// each save.
constexpr const char* kReadyLine = "ready\n";
constexpr const char* kSavedLine = "saved\n";

// One save of the document: to strProjectFile (Binary, Xml), or as its crash backup into the
// store (Backup, Autosave). True when the file is in place (and, for a backup, registered).
bool saveOnce(Mode mode, CTremorDoc& doc, const QString& strProjectFile, CBackupManager* pStore);

} // namespace saveloop
