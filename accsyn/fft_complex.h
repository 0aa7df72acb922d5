#pragma once

#include <vector>

// Complex forward transform of the convolution lengths of Bluestein's algorithm:
// Z(u) = Σj z(j)·e^(-2πi·j·u/m), unscaled. Complex values are pairs of doubles, real part
// first. The inverse is obtained from it by exchanging real and imaginary parts.
//
// A plan of length m is its factor list (radices 2, 3, 4, 5, 6) and its twiddle table of m
// complex entries: every factor but the last owns (ip-1) blocks of ido entries, block u
// holding (1, 0) and then w(u·l1·i) = (cos 2πe/m, sin 2πe/m), e = u·l1·i, i = 1 .. ido-1,
// where l1 is the product of the factors before it and ido = m/(l1·ip).

namespace accsyn {

// At most this many factors; a longer list is refused.
inline constexpr int kMaxFftFactors = 16;

// Factor list of m >= 1: radices 4, 6, 2, 3, 5 are divided out in that order and listed as
// 2, 4, 3, 5, 6 (each by multiplicity); a cofactor that remains above 1 is appended as one
// last factor that no pass accepts. Throws InternalError when the list would exceed
// kMaxFftFactors places.
void complexFactorize(int m, std::vector<int>& factors);

// Fills table (resized to 2m doubles) for m and its factor list. scratch is resized to at
// least m+1 integers and used to remember where each exponent was stored.
void complexTwiddles(int m, const std::vector<int>& factors, std::vector<double>& table,
                     std::vector<int>& scratch);

// Transforms the m complex values in the array a points to. Every pass reads one array and
// writes the other, and a and b are exchanged after each pass: on return a points to the
// result, which is the array b pointed to on entry when the factor count is odd. Throws
// InternalError("IP > 6") for a factor outside 2 .. 6.
void complexForward(int m, const std::vector<int>& factors, const double* table, double*& a, double*& b);

// One pass of radix ip: CH(i, k, u) = conj(t(u, i))·Σj e^(-2πi·j·u/ip)·CC(i, j, k), with input
// CC(i, j, k) = complex element i + ido·(j + ip·k) and output CH(i, k, u) = element
// i + ido·(k + l1·u). nRow = 2·ido is the length of one row in doubles; wa is the factor's
// twiddle region (not read when ido = 1).
void complexPass2(int nRow, int l1, const double* cc, double* ch, const double* wa);
void complexPass3(int nRow, int l1, const double* cc, double* ch, const double* wa);
void complexPass4(int nRow, int l1, const double* cc, double* ch, const double* wa);
void complexPass5(int nRow, int l1, const double* cc, double* ch, const double* wa);
void complexPass6(int nRow, int l1, const double* cc, double* ch, const double* wa);

} // namespace accsyn
