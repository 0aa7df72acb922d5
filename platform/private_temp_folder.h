#pragma once
// The program's folder for short-lived files (report images, clipboard files, lock files).
//
// A folder of the current user under the system temporary folder (QDir::tempPath, which
// follows TMPDIR), mode 0700: "<temp>/tremor-qs-<uid>". The folder is accepted only when it
// is a real directory (not a symbolic link) owned by this user with no access for others; a
// folder of that name that fails the check (another user made it first) is left alone and
// this process uses a fresh folder "<temp>/tremor-qs-<uid>-XXXXXX" made by mkdtemp instead.
#include <QString>

// The folder's absolute path without a closing "/"; created when missing. Empty when no
// usable folder can be had (no temporary folder, no space, no permission). Safe to call from
// any thread; the folder is checked again on every call, so one removed by a cleaner is made
// anew.
QString privateTempFolder();

namespace detail {
// The same under a given base folder instead of the system temporary folder (tests).
QString privateTempFolderUnder(const QString& strBase);
} // namespace detail
