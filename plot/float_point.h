#pragma once
// A data point of a plot in single precision, as records store their values: the abscissa
// (Hz or s) and the ordinate (in the base unit of the curve's quantity unless a caller says
// otherwise). Used by the marked points, the plot view, its painters and the point-table
// editor.
struct CFloatPoint {
    float x = 0.0f;
    float y = 0.0f;

    constexpr CFloatPoint() = default;
    constexpr CFloatPoint(float fX, float fY) : x(fX), y(fY) {}
    constexpr CFloatPoint(int nX, int nY) : x(static_cast<float>(nX)), y(static_cast<float>(nY)) {}
    constexpr CFloatPoint(double dX, double dY) : x(static_cast<float>(dX)), y(static_cast<float>(dY)) {}

    friend constexpr bool operator==(const CFloatPoint&, const CFloatPoint&) = default;
};
