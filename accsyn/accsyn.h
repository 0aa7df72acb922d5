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

/* Every entry point is exported with default visibility; everything else in the library stays
 * hidden. */
#if defined(__GNUC__)
#define ACCSYN_API __attribute__((visibility("default")))
#else
#define ACCSYN_API
#endif

/* Units: frequencies in Hz, times in s, damping as a fraction of critical (5 % is 0.05),
 * spectral accelerations in any unit (used unchanged, the ZPA in the same unit).
 *
 * Caller-owned arrays:
 *   target spectrum   nA points: fA ascending, vA;
 *   working grid      nT points: fT, tT (target on the grid), cT (computed on the grid);
 *   envelope samples  nE points: t, e;
 *   output record     nOut samples: acc (and vel, disp for ASY_A2VD);
 *   env               seven envelope parameters: [0] shape 1, 2 or 3 (a real, truncated),
 *                     [1] T1, [2] T2, [3] POWER, [4] ALPHA, [5] EPS, [6] NU;
 *   flags             bit 0: ZPA correction wanted, bit 1: low-cut (high-pass) filter wanted.
 *
 * Every function ending in err stores there 0 or the address of the library's error record
 * (the first failed check: the offending value is clamped and written back, values checked
 * after it keep what was passed). The functions without err report nothing and rely on the
 * checks the caller ran before.
 *
 * Hostile input. No function reads or writes outside the arrays it is given, as long as each
 * array holds the count given for it; a count of no elements (0 or negative) is never read.
 *   - Counts: a target needs nA >= 5 points (code 0 where there is an err argument). A
 *     working grid or check scale holds at most 1048576 (2^20) points: the checks never let
 *     neighbouring points be closer than 0.125 % and no grid starts below 0.1 Hz, so even up
 *     to the largest double a grid they allow stays below 571 000 points. ASY_CHK_GEN refuses
 *     nT outside [1, 2^20] (code 9). A record's series hold at most 2^26 samples (code 8), and
 *     the duration is at most 671088 s, the longest record at the longest time step (code 1 of
 *     ASY_CHK_ENV).
 *   - Values: NaN and infinities are out of every range of the checks and are clamped and
 *     reported like any value out of range; the silent adjustments turn them into the value
 *     they adjust to. A working grid whose first frequency is not finite and positive is
 *     refused by ASY_CHK_GEN (code 9), a duration that is not finite there with code 8.
 *   - Memory the library cannot obtain is reported with code -1.
 *   - The functions without err write nothing at all when a count is out of range or a value
 *     they read is not finite (ASY_SET_TRS, ASY_SET_ENV, ASY_A2VD, ASY_INFO), and ASY_GEN_ACC
 *     also when iterations is negative or total + iterations would overflow.
 *
 * Calling order of a generation:
 *   ASY_SET_LANG; ASY_SET_PAR; ASY_SET_TRS; ASY_VERSION; ASY_SET_ENV;
 *   ASY_CHK_TRS then ASY_SET_TRS, ASY_CHK_ENV then ASY_SET_ENV (each page's Apply);
 *   ASY_CHK_GEN (new record) then ASY_GEN_ACC, ASY_A2VD, ASY_INFO (repeatable);
 *   ASY_GET_SCALE / ASY_SET_SCALE; ASY_NEW_SEED; ASY_CLEAR when done. */

/* Language of every later message: 1 Russian, 0 English (the INFO texts are Russian for any
 * value other than 0). */
ACCSYN_API void ASY_SET_LANG(const int32_t* lang);

/* Reads ACCSYN.INI (current directory, then the folder of the running program), validates
 * the target (rounding damp, fA and vA in place to six significant digits when nA >= 5) and,
 * on success, writes the recommended value into every output and makes the check scale the
 * working grid. On an error (code 0) no output is written. */
ACCSYN_API void ASY_SET_PAR(const int32_t* nA, double* damp, double* fA, double* vA, int32_t* nT,
                            double* fmin, double* fmax, int32_t* interp, double* Td, double* env,
                            double* dt, double* cutoff, double* fftPeriod, double* zpa,
                            double* lowCut, int32_t* flags, int32_t* seed, int32_t* iterations,
                            ASY_ERROR** err);

/* Checks the target page against the target. Codes: 1 damping, 2 number of points, 3 minimum
 * frequency, 4 maximum frequency, 0 a target ASY_SET_PAR would refuse (nA below 5, frequencies
 * out of order or range). Then, silently, cutoff >= fmin and lowCut <= fmin (not finite: fmin). */
ACCSYN_API void ASY_CHK_TRS(const int32_t* nA, const double* damp, const double* fA, int32_t* nT,
                            double* fmin, double* fmax, double* cutoff, double* lowCut,
                            ASY_ERROR** err);

/* Fills the working grid: nT frequencies evenly spaced on a log scale from fmin to fmax, and
 * the target interpolated at them (interp 1 linear, otherwise log-log; 0 outside the target's
 * range). nT below 2 writes nothing. */
ACCSYN_API void ASY_SET_TRS(const int32_t* nA, const double* fA, const double* vA,
                            const int32_t* nT, const double* fmin, const double* fmax, double* fT,
                            double* tT, const int32_t* interp);

/* Checks the duration and the envelope. Codes: 1 duration (5 to 671088 s), 3 T1, 4 T2, 5 POWER,
 * 6 ALPHA, 7 EPS, 8 NU. Raises fftPeriod to Td silently (also one that is not finite). */
ACCSYN_API void ASY_CHK_ENV(double* Td, double* env, double* fftPeriod, ASY_ERROR** err);

/* Samples the envelope for display at t[i] = i * Td / (nE - 1), i = 0 .. nE - 1. */
ACCSYN_API void ASY_SET_ENV(const double* Td, const double* env, const int32_t* nE, double* t,
                            double* e);

/* Checks the generation page. Codes: 1 time step, 2 cut-off, 3 FFT period, 4 ZPA, 5 low-cut,
 * 6 seed, 7 iterations, 8 a record too long (or too short) to be generated or a duration that
 * is not finite, 9 a working grid of no points, more than 2^20, or whose first frequency is not
 * finite and positive (checked first; fT is not read then). When all pass,
 * prepares the buffers of a new record and returns its sample count in nOut. damp and tT are
 * not used. */
ACCSYN_API void ASY_CHK_GEN(const int32_t* nT, const double* damp, const double* fT,
                            const double* tT, const double* Td, double* dt, double* cutoff,
                            double* fftPeriod, double* zpa, double* lowCut, const int32_t* flags,
                            int32_t* seed, int32_t* iterations, int32_t* nOut, ASY_ERROR** err);

/* Generates: a new record from the target, the envelope and seed when total <= 0, then
 * `iterations` correction passes; adds iterations to total, copies the nOut samples into acc
 * and their response spectrum at fT into cT. zpa is used only with flags bit 0, lowCut only
 * with bit 1. Must follow a successful ASY_CHK_GEN with the same nT, Td, dt, fftPeriod and
 * low-cut setting; with other sizes, a value it reads that is not finite, negative iterations
 * or a total that would overflow it does nothing and leaves total, cT and acc untouched. Only
 * the first run of a record passes ASY_CHK_GEN: later runs may ask for more than 100 passes. */
ACCSYN_API void ASY_GEN_ACC(const int32_t* nT, const double* damp, const double* fT,
                            const double* tT, double* cT, const double* dt, const double* cutoff,
                            const double* zpa, const double* lowCut, const double* env,
                            const int32_t* flags, const int32_t* seed, const int32_t* iterations,
                            int32_t* total, const int32_t* nOut, double* acc);

/* Velocity and displacement of an acceleration linear within each step, from rest. */
ACCSYN_API void ASY_A2VD(const int32_t* n, const double* dt, const double* acc, double* vel,
                         double* disp);

/* Compares the record with the target and fills the seven slots of info: [0] point count n,
 * [1] frequencies, [2] target, [3] computed (addresses of n doubles), [4] deviations in percent,
 * [5] range text, [6] statistics text (three lines "name\tvalue" separated by line feeds).
 * On the working grid slots 1 to 3 are the caller's fT, tT, cT; on a user check scale the
 * record acc is evaluated there. The library's addresses stay valid until the next ASY_INFO,
 * ASY_SET_SCALE or ASY_CLEAR. */
ACCSYN_API void ASY_INFO(const int32_t* nT, const double* damp, const double* fT, const double* tT,
                         const double* cT, const int32_t* nOut, const double* dt, const double* acc,
                         intptr_t* info);

/* The check scale: mode (0 working grid) and v = [minimum Hz, maximum Hz, spacing %]. */
ACCSYN_API void ASY_GET_SCALE(int32_t* mode, double* v);

/* Sets the check scale: mode 0 the working grid; any other mode a user scale from v, checked
 * against the target. Codes: 1 minimum, 2 maximum, 3 spacing, 0 a target ASY_SET_PAR would
 * refuse (nA below 5, damping or points out of range). */
ACCSYN_API void ASY_SET_SCALE(const int32_t* mode, double* v, const int32_t* nA, const double* damp,
                              const double* fA, const double* vA, const int32_t* interp,
                              ASY_ERROR** err);

/* A new positive seed from the library's random stream. */
ACCSYN_API void ASY_NEW_SEED(int32_t* seed);

/* The library version: four integers. */
ACCSYN_API void ASY_VERSION(int32_t* ver);

/* Frees every array of the library; settings, language, references and random state stay. */
ACCSYN_API void ASY_CLEAR(void);

#ifdef __cplusplus
}
#endif

#endif /* ACCSYN_ACCSYN_H */
