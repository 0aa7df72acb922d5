/* oscresp: spectral ordinates of an accelerogram, one per call.
 *
 * Usable from C and C++. Every argument is passed by pointer, as the program's callers hand
 * them over: 32-bit ints, doubles, and the first element of a caller-owned array of doubles
 * that the routines only read.
 *
 * Each ordinate integrates the exact response of a damped linear oscillator (natural frequency
 * *f in Hz, damping ratio *zeta as a fraction, not percent) to a ground acceleration that
 * varies linearly between the *n samples acc[0..n-1], taken *dt seconds apart. The oscillator
 * is at rest at the first sample, so a non-zero first sample acts as a suddenly applied
 * acceleration. Each sample interval is split into k = max(1, ceil(pfrac*f*dt)) equal
 * sub-steps (capped at nsmax when nsmax > 0, and never above 4096), at whose ends the peak is
 * taken. Results are in the units of the samples.
 *
 * Results of SP_PSA, SP_SA and SP_PSA_Z:
 *   - 0 when a pointer is null, *n < 1, *f or *dt is not a positive finite number, or *zeta
 *     is negative or not finite;
 *   - *n == 1: |acc[0]| for SP_SA, 0 for SP_PSA and SP_PSA_Z;
 *   - NaN when a sample is not finite or the response overflows.
 *
 * Threads: SP_STEP stores its three values as one atomic word that every later call reads,
 * from any thread; there is no other state, so the ordinates may be computed from many
 * threads at once (for instance from an OpenMP loop after one SP_STEP). Being process-wide,
 * the settings of one caller reach every other caller too: C++ callers that may run beside
 * another user of different settings pass theirs to oscOrdinate (osc_ordinate.h) or
 * COscillatorBank (oscillator_bank.h), which give the same results bit for bit. */
#ifndef OSCRESP_OSCRESP_H
#define OSCRESP_OSCRESP_H

#ifdef __cplusplus
extern "C" {
#endif

/* Sets, for every later call in the process, the sub-steps per natural period (*pfrac; <= 0
 * means 20), the most sub-steps per sample interval (*nsmax; <= 0 means no cap) and the
 * natural periods of free vibration that SP_PSA_Z follows after the record's end (*nmmax;
 * <= 0 means one). Values above 2097151 are taken as 2097151. A null pointer leaves the
 * settings unchanged. Until the first call the settings are pfrac 20, nsmax -1, nmmax -1. */
void SP_STEP(const int* pfrac, const int* nsmax, const int* nmmax);

/* Pseudo-spectral acceleration: omega^2 * max|u| over the record, u the displacement of the
 * mass relative to the ground, omega = 2*pi*f. */
double SP_PSA(const int* n, const double* dt, const double* acc, const double* f, const double* zeta);

/* Spectral acceleration: max|u'' + a| over the record, the peak absolute acceleration of the
 * mass. */
double SP_SA(const int* n, const double* dt, const double* acc, const double* f, const double* zeta);

/* As SP_PSA, with the free vibration after the record's end (the ground at rest) followed
 * for nmmax natural periods, so that a peak after the end is caught. The free vibration is
 * taken in the record's sub-steps, or, where that would need more than 2^20 of them (a very
 * low frequency or a huge nmmax), in 2^20 equal longer ones. */
double SP_PSA_Z(const int* n, const double* dt, const double* acc, const double* f, const double* zeta);

#ifdef __cplusplus
}
#endif

#endif /* OSCRESP_OSCRESP_H */
