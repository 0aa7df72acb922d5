#pragma once
// A minimal owning array of doubles for operations that collect an unknown number of values
// (velocity and displacement spectra, removal of valleys). Callers fill it with consecutive
// indices 0, 1, 2, ... and keep their own count of the values stored.
#include <memory>

class CDoubleArray {
public:
    // n slots of 0.0; a negative n gives an empty array.
    explicit CDoubleArray(int n);
    ~CDoubleArray();

    CDoubleArray(const CDoubleArray&) = delete;
    CDoubleArray& operator=(const CDoubleArray&) = delete;

    // Below nCount the value goes into slot nIndex. At or beyond nCount the array grows by
    // 100 slots and the value goes into the first new slot (old nCount), whatever nIndex was:
    // callers only ever ask for the next index. Grown slots beyond it hold 0.0.
    // Throws std::out_of_range for a negative index.
    void setAt(int nIndex, double dValue);

    // Keeps, in order, only the values >= dThreshold; when some are dropped the array shrinks
    // to exactly the kept values, otherwise it stays as it is.
    void removeBelow(double dThreshold);

    int count() const { return nCount; }
    // Slot nIndex; throws std::out_of_range outside 0 .. count() - 1.
    double at(int nIndex) const;
    const double* data() const { return pData.get(); }

private:
    int nCount = 0;
    std::unique_ptr<double[]> pData;
};
