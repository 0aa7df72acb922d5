/*
 * Stores a banded matrix as one vector per diagonal and solves linear systems with it. The element
 * method maps (i, j) into those vectors, luDecompose overwrites them with the factors, and solve
 * runs forward and back substitution on the factors. Calling solve with bDecomposed true only
 * gives the solution after luDecompose has run on the same contents.
 */
#include "core/band_matrix.h"

#include <algorithm>
#include <stdexcept>

CBandMatrix::CBandMatrix(int n, int nUpper, int nLower)
{
    if (n < 0 || nUpper < 0 || nLower < 0)
        throw std::invalid_argument("CBandMatrix: negative size");
    // Every band gets n entries indexed by row, although band k uses only n - k of them.
    upper.assign(static_cast<std::size_t>(nUpper) + 1, std::vector<double>(static_cast<std::size_t>(n), 0.0));
    lower.assign(static_cast<std::size_t>(nLower) + 1, std::vector<double>(static_cast<std::size_t>(n), 0.0));
}

int CBandMatrix::dim() const
{
    return upper.empty() ? 0 : static_cast<int>(upper[0].size());
}

double& CBandMatrix::element(int i, int j)
{
    const int n = dim();
    if (i < 0 || j < 0 || i >= n || j >= n || j - i > upperBands() || i - j > lowerBands())
        throw std::out_of_range("CBandMatrix::element: outside the bands");
    // For example, with one upper band, element(2, 3) is upper[1][2] and element(3, 2) is
    // lower[1][3].
    return j >= i ? upper[j - i][i] : lower[i - j][i];
}

double CBandMatrix::element(int i, int j) const
{
    return const_cast<CBandMatrix*>(this)->element(i, j);
}

void CBandMatrix::luDecompose()
{
    const int n = dim();
    const int nUp = upperBands();
    const int nLow = lowerBands();
    for (int i = 0; i < n; ++i) {
        const double dInv = 1.0 / upper[0][i];
        lower[0][i] = dInv;
        const int jFirst = std::max(0, i - nLow);
        const int jLast = std::min(n - 1, i + nUp);
        for (int j = jFirst; j <= jLast; ++j)
            element(i, j) *= dInv;
        // The diagonal is set to exactly 1, because dInv times the diagonal may round to a
        // neighbouring value.
        upper[0][i] = 1.0;
    }
    for (int k = 0; k < n; ++k) {
        const int iLast = std::min(n - 1, k + nLow);
        for (int i = k + 1; i <= iLast; ++i) {
            const double x = -element(i, k) / element(k, k);
            element(i, k) = -x;
            const int jLast = std::min(n - 1, k + nUp);
            // Row i reaches at most k + nLow and column j starts at k + 1, so every update stays
            // inside the bands and never asks element for a position it would reject.
            for (int j = k + 1; j <= jLast; ++j)
                element(i, j) += x * element(k, j);
        }
    }
}

std::vector<double> CBandMatrix::solve(const std::vector<double>& b, bool bDecomposed)
{
    const int n = dim();
    if (static_cast<int>(b.size()) != n)
        throw std::invalid_argument("CBandMatrix::solve: right-hand side of the wrong size");
    if (!bDecomposed)
        luDecompose();
    const int nUp = upperBands();
    const int nLow = lowerBands();

    std::vector<double> y(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        double dSum = 0.0;
        for (int j = std::max(0, i - nLow); j < i; ++j)
            dSum += element(i, j) * y[j];
        // b is scaled by the stored reciprocal, just as its row was in the first pass; the lower
        // factor has a unit diagonal, so no division is needed here.
        y[i] = b[i] * lower[0][i] - dSum;
    }
    std::vector<double> x(static_cast<std::size_t>(n));
    for (int i = n - 1; i >= 0; --i) {
        double dSum = 0.0;
        const int jLast = std::min(n - 1, i + nUp);
        for (int j = i + 1; j <= jLast; ++j)
            dSum += element(i, j) * x[j];
        // The upper factor's diagonal may differ from 1 after elimination, so this step divides by
        // it.
        x[i] = (y[i] - dSum) / element(i, i);
    }
    return x;
}
