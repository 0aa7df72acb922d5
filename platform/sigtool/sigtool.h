/* sigtool: integration of an accelerogram to velocity and displacement, low-cut or high-cut
 * filtering in the frequency domain, and decimation.
 *
 * Usable from C and C++. Every argument is passed by address, as the program's callers hand
 * them over: 32-bit ints, single-precision samples and parameters. Times are in seconds,
 * frequencies in Hz; the samples keep the caller's unit. Every entry is re-entrant and may run
 * on several threads at once. */
#ifndef SIGTOOL_SIGTOOL_H
#define SIGTOOL_SIGTOOL_H

#ifdef __cplusplus
extern "C" {
#endif

/* Integrates the *n accelerations a (time step *dt) to velocity v and displacement d, with the
 * acceleration linear between samples and v = d = 0 at the first sample:
 *   v[i+1] = v[i] + dt (a[i] + a[i+1]) / 2,
 *   d[i+1] = d[i] + dt v[i] + dt^2 (2 a[i] + a[i+1]) / 6,
 * accumulated in double precision. The first *n values of v are written when *wantV is not 0,
 * of d when *wantD is not 0; v is not touched otherwise, nor d. v is the acceleration's unit
 * times seconds, d times seconds squared. *n < 1, or a null n, dt, a, wantV or wantD, writes
 * nothing; a requested array that is null is skipped. No result code. */
void INTG_VU(const int* n, const float* dt, const float* a, float* v, float* d, const int* wantV, const int* wantD);

/* Filters the *nIn samples in (time step *dt) in the frequency domain with a zero-phase gain.
 *
 * A cut frequency that is not above 0 switches its side off: *lowCut > 0 applies the low cut
 * 1 / (1 + (lowCut / f)^8) (gain 0 at f = 0), *highCut > 0 the high cut
 * 1 / (1 + (f / highCut)^8); each side's gain is raised to its own pass count, so the gain at
 * a cut frequency is 0.5^passes.
 *
 * The result is the record with round(*tPrep / *dt) samples before it (the prefix pulse) and
 * round(*tPost / *dt) after it (the tail), filtered. The filter's response reaches further:
 * the record is filtered padded on each side by the reach of each side in use, ceil(passes
 * *xpad / (cut *dt)) samples (*xpad periods of the cut per pass, as the generator pads its
 * low cut; at most the result's length), or the prefix and tail where they are longer; the
 * transform length is the next power of two not below the padded length.
 *
 * With the low cut on, the result follows the filter's whole response and ends at rest:
 * integrated as INTG_VU integrates, from rest at its first sample, its velocity and displacement
 * are those of the whole response (integrated from rest where it has died away, in the middle
 * of the padding thrown away) between two pulses, and 0 at its last sample (to the rounding of
 * the samples). Each pulse starts and ends at 0: the first, over the prefix or 2 s when the
 * prefix is shorter (none included), takes the result from rest to the whole response's motion;
 * the second, over the tail or 2 s when the tail is shorter, takes that motion to rest. A pulse
 * longer than the prefix or tail lies over the record's first or last samples too (at most the
 * whole result but its last sample; on a short result the two overlap). A high cut alone adds no
 * pulse: it keeps the record's own low frequencies.
 *
 * A pulse must not stand out of the record: where it lies, the result's acceleration stays within
 * the filtered record's peak and its velocity within the whole response's peak over the result.
 * Pulses of those lengths that do not stay within carry more motion than they can, as for a cut
 * below the record's content, whose response reaches far beyond the record and, padded no
 * further than the result's length, has not died away. The record is then filtered again,
 * padded beyond the prefix and the tail by its reach or the result's length where longer (at
 * most 8 times the result's length, and a transform of 2^22 values), and each pulse is made a
 * tenth longer at a time until it stays within; when none shorter than the result does, the one
 * that stands out least is taken. When bringing the filtered record to rest by one pulse over
 * the whole result but its last sample stands out less still, the result is that: the record is
 * then no longer joined to the response outside it (two pulses of that length would add up to
 * the same one).
 *
 * On entry *nOut is the capacity of out; on success out holds the result, *nOut its length
 * (round(tPrep/dt) + nIn + round(tPost/dt)) and *err 0. On failure out and *nOut are unchanged
 * and *err is:
 *   1  *nIn < 4
 *   2  *dt not a finite number above 0
 *   3  neither cut frequency above 0
 *   4  *lowPasses or *highPasses outside 1 to 8
 *   5  *xpad not above 0
 *   6  *tPrep or *tPost below 0 or not finite
 *   7  the result's length exceeds the capacity *nOut
 *   8  a null argument (with err itself null nothing is done)
 *   9  the working memory cannot be had (a transform above 2^30 values included) */
void FLTR(const float* lowCut, const int* lowPasses, const float* highCut, const int* highPasses, const float* xpad,
          const float* tPrep, const float* tPost, const int* nIn, int* nOut, const float* dt, const float* in,
          float* out, int* err);

/* Keeps every *N-th of the *n samples in: out[k] = in[k * N] for k < (n - 1) / N + 1, out
 * having room for that many. *err is 0 on success, 1 for *n < 1, 2 for *N < 1, 3 for a null
 * argument (with err itself null nothing is done); out is not written on failure. */
void DECIMT(const int* n, const int* N, const float* in, float* out, int* err);

#ifdef __cplusplus
}
#endif

#endif /* SIGTOOL_SIGTOOL_H */
