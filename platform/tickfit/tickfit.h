/* tickfit: the ticks of a linear axis and the format of their labels.
 *
 * Usable from C and C++. Every argument is passed by pointer, as the program's callers hand
 * them over: 32-bit ints and doubles. A null pointer makes a call return without writing
 * anything. Both entries are re-entrant: they keep no state between calls.
 *
 * The ticks of an axis are the values k * step for every integer k from first to last; the step
 * is 1, 2 or 5 times a power of ten. */
#ifndef TICKFIT_TICKFIT_H
#define TICKFIT_TICKFIT_H

#ifdef __cplusplus
extern "C" {
#endif

/* Chooses the ticks of an axis over the data range [*min, *max].
 *
 * The ticks cover the range: first * step <= *min and last * step >= *max, up to the rounding
 * of one part in a million of a step. The tick count last - first + 1 lies in
 * [*minTicks, *maxTicks] whenever some step of the 1-2-5 series gives such a count; of those
 * steps the smallest is taken. Otherwise the smallest step whose count is at most *maxTicks,
 * else the one with the fewest ticks. Always last > first, and |first| and |last| are at most
 * 2^30, so that last - first fits in an int too: a step that would need larger multiples is
 * widened. A tick count below 2 is taken as 2, and *maxTicks below *minTicks as *minTicks.
 *
 * The range is replaced by a default one, [0, 1], when *min is the program's no-data value
 * 99999, when *min is above *max (the bounds of an empty curve set, +9e99 and -9e99), and when
 * either end is not finite. A range of one value v becomes [0, v] or [v, 0] ([0, 1] for zero).
 * Ends beyond +-1e300 are taken as +-1e300, so that every tick is a finite double; the step
 * lies between 1e-300 and 5e300. */
void NiceScale(const double* min, const double* max, const int* minTicks, const int* maxTicks, int* first, int* last,
               double* step);

/* Chooses how the labels of the ticks first..last of the step are printed: as "%.*f" with
 * *decimals digits of the tick value v when *exponent is 0, else as "%.*fE%+d" of
 * v * 10^-exponent with *decimals digits and the exponent.
 *
 * A power of ten is factored out when the labels would be long: when the largest magnitude of a
 * tick, M, is at least 1e5 or is below 1e-3 and not zero; *exponent is then floor(log10(M)), so
 * that the largest label reads 1.0 to 9.99... before its "E". *decimals is the fewest digits
 * (0 to 17) that print every tick exactly (to one part in a million of a step) and every two
 * neighbouring ticks differently; when no count of digits does, the fewest that print the
 * neighbours differently, else 17. At most the first 256 ticks and the last one are printed
 * to decide; the digits a tick needs repeat long before that.
 *
 * *width receives the number of characters of the longest of those labels, *notation 0 for
 * plain labels and 1 for labels with an exponent. A step that is not a positive finite number,
 * or last below first, gives plain labels without decimals and *width 1. */
void NiceFormat(const int* first, const int* last, const double* step, int* exponent, int* width, int* decimals,
                int* notation);

#ifdef __cplusplus
}
#endif

#endif /* TICKFIT_TICKFIT_H */
