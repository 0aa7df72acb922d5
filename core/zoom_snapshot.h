#pragma once
// One view of the zoom history: the document's eight axis ranges with the plot kind and the
// quantity on show when the view was taken. The ranges of the plot kind it was taken in are its
// view; Rollback brings a view back only into the plot kind and quantity it belongs to, so that
// the ranges of one quantity are never drawn over the curves of another. The fit switches in
// force while the view was shown come back with it: a zoom stays a zoom when the page is entered
// again or fitted, and a fitted view fits as it did.
#include <array>
#include <cstddef>

struct ZoomSnapshot {
    // fAxisFMinimum, fAxisFMaximum, fAxisAMinimum, fAxisAMaximum, then the same four of the
    // time-series plot.
    std::array<float, 8> ranges{};
    // The document's display mode: 0 spectra, 1 time series.
    int nDisplayMode = 0;
    // 0 acceleration, 1 velocity, 2 displacement.
    int nQuantity = 0;
    // Auto Zoom, abscissa, ordinate: the frame's fit switches while the view was shown.
    std::array<bool, 3> fitSwitches{true, true, true};

    // Range i in the order of `ranges`.
    float operator[](std::size_t i) const { return ranges[i]; }
    bool operator==(const ZoomSnapshot&) const = default;
};
