#pragma once
// The pixels that a solid, round-capped, aliased pen wider than one pixel covers along a
// segment between two pixel positions, exactly as the raster engine fills them, kept per pen
// width and segment offset (dx, dy) for short offsets across.
//
// The raster engine's picture of such a segment moves with it by whole pixels, so a segment
// stroked once, anywhere, gives its pixels at every place. Long records repeat the same few
// offsets thousands of times (a record of a million points drawn per pixel column has one
// vertical span and one link to the next column per column), and copying the pixels of an
// offset is far cheaper than stroking a wide line again: the stroker fills each wide line as a
// polygon, which for a long zigzag costs seconds.
//
// A shape is a list of column runs: in the column dx pixels right of the segment's first
// point, the rows from nTop to nBottom (relative to that point) are covered. The cache keeps
// the shapes of every offset it was asked for, up to a bound on their total size, and serves
// one thread (the painters run on the thread of the window).
#include <QImage>
#include <QPen>

#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

class CWideLineCache {
public:
    struct ColumnRun {
        std::int16_t nDx;
        std::int16_t nTop;
        std::int16_t nBottom;
    };
    using Shape = std::vector<ColumnRun>;

    // Widths above this are left to the painter: they are rare, and their shapes large. So
    // are offsets of more than kMaxDx columns or kMaxDy rows: the segments that repeat are a
    // long record's spans and links between neighbouring columns, while a long slanted segment
    // seldom comes again and would cost more to copy out of its scratch picture than to stroke.
    static constexpr int kMaxWidth = 64;
    static constexpr int kMaxDx = 16;
    static constexpr int kMaxDy = 4096;
    // The cache forgets every shape when the runs it keeps exceed this many (about 24 MB).
    static constexpr std::size_t kMaxRuns = std::size_t{4} << 20;

    // Whether the cache can stand in for the pen's strokes: round caps and joins, a whole
    // width from 2 to kMaxWidth (a dashed pen's dashes are strokes of their own).
    static bool serves(const QPen& pen);
    static bool servesOffset(int nDx, int nDy) { return std::abs(nDx) <= kMaxDx && std::abs(nDy) <= kMaxDy; }

    // The pixels the pen of width nWidth covers from a point to the point (nDx, nDy) pixels
    // away, relative to the first point; nWidth and the offset must be served.
    const Shape& shape(int nWidth, int nDx, int nDy);

    std::size_t runCount() const { return nRuns; }

private:
    Shape render(int nWidth, int nDx, int nDy);

    std::unordered_map<std::uint64_t, Shape> shapes;
    std::size_t nRuns = 0;
    QImage scratch;
};
