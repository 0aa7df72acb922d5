#pragma once
// A stable identity of a file, in the text form of a GUID in braces, the form the backup store
// uses for the names of its backup files.
//
// The identity is made from the file's device and inode numbers, so it stays with the file when
// it is renamed or moved within one file system, and two files that exist at the same time
// never share it. It changes when the file is replaced by another (a save that writes a new
// file and renames it into place gives a new inode) and when it moves to another file system;
// the device number of some file systems (network mounts, removable disks) can also differ
// after a reboot.
#include <QString>

// "{DDDDDDDD-DDDD-DDDD-IIII-IIIIIIIIIIII}": the 64-bit device number (D) and the 64-bit inode
// number (I) as 32 upper-case hexadecimal digits. Symbolic links are followed. Empty when the
// file cannot be reached (missing, no permission on a folder of its path).
QString objectIdOf(const QString& strPath);
