#pragma once
// A square banded matrix with an in-place LU decomposition without pivoting. It serves the
// cubic spline, whose tridiagonal matrix is diagonally dominant for strictly increasing nodes;
// a matrix that needs pivoting is outside its use.
#include <vector>

class CBandMatrix {
public:
    CBandMatrix() = default;
    // An n x n matrix of zeros with nUpper bands above and nLower bands below the diagonal.
    CBandMatrix(int n, int nUpper, int nLower);

    // n; 0 for an empty matrix.
    int dim() const;
    int upperBands() const { return static_cast<int>(upper.size()) - 1; }
    int lowerBands() const { return static_cast<int>(lower.size()) - 1; }

    // Element (i, j). Throws std::out_of_range when (i, j) lies outside the matrix or its bands.
    double& element(int i, int j);
    double element(int i, int j) const;

    // Replaces the matrix by its LU factors: row i is scaled by 1 / A(i, i) (the reciprocal is
    // kept for the forward substitution), then the lower band is eliminated column by column.
    // Precondition: no zero pivot arises (diagonal dominance is enough).
    void luDecompose();

    // The solution x of A x = b; decomposes first unless bDecomposed says that was done.
    // Throws std::invalid_argument when b does not have dim() entries.
    std::vector<double> solve(const std::vector<double>& b, bool bDecomposed = false);

private:
    // upper[k][i] = A(i, i + k), k = 0 the diagonal.
    std::vector<std::vector<double>> upper;
    // lower[k][i] = A(i, i - k) for k >= 1; lower[0][i] keeps 1 / A(i, i) after the decomposition.
    std::vector<std::vector<double>> lower;
};
