#pragma once
// The file-type registration library. The program loads it at run time by its full path
// (platform/extension_registrar.h) and calls its one entry by name; a missing library or entry
// only leaves the file associations as they were.
//
// Strings are UTF-16 code units (char16_t), zero-terminated, as the caller's wide texts are.

#if defined(EXTREG_BUILDING)
#define EXTREG_API __attribute__((visibility("default")))
#else
#define EXTREG_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The name the program looks the entry up by.
#define EXTREG_ENTRY_NAME "register_application_for_extension_utf16"

// Registers the program at szProgramPath (absolute) as the handler of files ending in
// "." + szExtension for the current user: a MIME type "application/x-<program>-<extension>"
// in $XDG_DATA_HOME/mime/packages/<program>-<extension>.xml and the program's desktop entry
// $XDG_DATA_HOME/applications/<program>.desktop listing every type registered for it
// ($XDG_DATA_HOME defaults to ~/.local/share). <program> is the file name of the program,
// lower-cased, with every character other than a-z, 0-9 and "-" replaced by "-".
//
// szExtension: 1 to 32 characters of A-Z, a-z, 0-9, "_", "+", "-", without the dot; it is
// lower-cased. Each file is written beside its final name and renamed into place, and only when
// its content changes; after a change the desktop's caches are refreshed by running
// update-mime-database and update-desktop-database, when found on PATH (no shell), waiting for
// them. A failing cache refresh does not count as a failure.
//
// Returns 1 when both files hold the registration afterwards, 0 otherwise (null or invalid
// arguments, a path that is not absolute or holds a control character, no data folder, a
// file that cannot be written).
EXTREG_API int register_application_for_extension_utf16(const char16_t* szExtension, const char16_t* szProgramPath);

typedef int (*ExtregRegisterFunction)(const char16_t*, const char16_t*);

#ifdef __cplusplus
}
#endif
