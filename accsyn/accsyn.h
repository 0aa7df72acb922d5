/* Public interface of the accelerogram generator library libaccsyn.
 *
 * Usable from C and C++. Every entry point takes all its arguments by pointer (32-bit
 * integers, 64-bit doubles, or the first element of caller-owned arrays of them) and returns
 * nothing. Texts handed out by the library are NUL-terminated single-byte Windows-1251.
 * The library keeps its state in process-global variables and is not re-entrant: callers
 * must never call it from two threads at once. */
#ifndef ACCSYN_ACCSYN_H
#define ACCSYN_ACCSYN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The library's error record. A function with an error argument stores into it either 0 (no
 * complaint) or the address of the library's single record of this type. The record and its
 * text stay valid until the next call that reports a message; copy the text to keep it.
 *   text: the message of the first failed check, at most 255 bytes before its NUL, in the
 *         language chosen by ASY_SET_LANG (Windows-1251);
 *   code: the number of the failed check within the reporting function (0 for target and
 *         settings-file messages, -1 for an internal failure of the library). */
typedef struct ASY_ERROR {
    const char* text;
    int32_t code;
} ASY_ERROR;

#ifdef __cplusplus
}
#endif

#endif /* ACCSYN_ACCSYN_H */
