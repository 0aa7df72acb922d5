/* numaux: the Fourier amplitude spectrum of a record and its band-limited (sinc) resampling.
 *
 * Usable from C and C++. Every argument is passed by address, as the program's callers hand
 * them over: 32-bit ints and double-precision samples. Both entries are re-entrant and may run
 * on several threads at once. */
#ifndef NUMAUX_NUMAUX_H
#define NUMAUX_NUMAUX_H

#ifdef __cplusplus
extern "C" {
#endif

/* The Fourier amplitude spectrum of the *n samples a, in place.
 *
 * The samples are zero-padded, in a buffer of the routine's own, to the next power of two
 * N >= *n; on return *n = N, *m = N/2 + 1 (never more than the original count) and a[k], for
 * k < *m, is the amplitude of frequency k / (N dt), dt being the caller's time step:
 * c_k |DFT_k| / n_original with c = 1 at k = 0 and k = N/2 and 2 elsewhere, so that a sinusoid
 * of amplitude A on a bin gives A and a constant c gives c at k = 0. The amplitudes keep the
 * samples' unit. *n < 2 gives *m = 0 and leaves *n and a as they are; so does a record above
 * 2^30 samples or a working buffer that cannot be had. A null n or m does nothing; a null a
 * gives *m = 0. */
void SP_FAS(int* n, int* m, double* a);

/* Resamples the *nOld samples at the head of buf onto *nNew points over the same period, in
 * place, by band-limited interpolation: the record is taken as one period of a periodic
 * signal, its discrete Fourier transform is zero-padded to *nNew bins (for even *nOld the
 * Nyquist bin is split evenly between its positive and negative frequency) and transformed
 * back, scaled by nNew / nOld. New point k lies at time k * nOld / nNew in units of the old
 * step, so every (nNew / nOld)-th new point reproduces an old one when the ratio is whole.
 *
 * buf holds at least *nNew values; its first *nNew are written. *nNew = *nOld copies nothing.
 * Nothing is done for *nOld < 1, *nNew < *nOld or a null argument. There is no result code:
 * when its working memory (about 16 (nOld + nNew) bytes) cannot be had it throws
 * std::bad_alloc to a C++ caller and leaves buf unchanged. */
void _SP_SINT(const int* nOld, const int* nNew, double* buf);

#ifdef __cplusplus
}
#endif

#endif /* NUMAUX_NUMAUX_H */
