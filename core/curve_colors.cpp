/*
 * Styles new curves from a nine-colour cycle, driven by one index that is either process-wide
 * (nCurveColorIndex) or passed in. cycleColor and cycleMarkerStyle both derive from that index, so
 * each index value gives one colour and marker pair. assignCurveColors walks the index, and when a
 * pFirst chain is given it restyles a record while one of its pairs already appears in that chain.
 * colorFromName maps the colour names of VM spectra files to RGB.
 */
#include "core/curve_colors.h"

#include "core/record.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<COLORREF, 9> kCycle{
    makeRgb(255, 0, 0),
    makeRgb(0, 0, 255),
    makeRgb(0, 255, 0),
    makeRgb(145, 0, 185),
    makeRgb(250, 185, 0),
    makeRgb(0, 185, 145),
    makeRgb(120, 0, 0),
    makeRgb(0, 120, 0),
    makeRgb(0, 0, 120),
};
constexpr int kMarkerStyles = 6;
// Consecutive restyles of one record before the last assignment is kept anyway.
constexpr int kMaxRetries = 24;

int nCurveColorIndex = 0;

// Floored division and modulo, so that a negative index still lands in the tables.
int floorDiv(int a, int b)
{
    const int q = a / b;
    // This is floored rather than truncated division. For example, -1 / 9 truncates to 0, but
    // because the signs differ and the remainder is nonzero it gives -1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int floorMod(int a, int b)
{
    const int r = a % b;
    // For example, floorMod(-1, 9) is 8, so cycleColor(-1) is the last colour and
    // cycleMarkerStyle(-1) is 5.
    return r < 0 ? r + b : r;
}

// The curves whose style arrays exist; equal to nCurveCount for every allocated record.
int styledCurveCount(const CRecord& rec)
{
    // The smallest of the four array sizes bounds the loops, so indexing never leaves a shorter
    // array even when nCurveCount is larger. A negative count gives 0.
    const auto nArrays = std::min({rec.pLineColor.size(), rec.pMarkerStyle.size(), rec.pMarkerBorder.size(),
                                   rec.pMarkerBackground.size()});
    return std::max(0, std::min(rec.nCurveCount, static_cast<int>(nArrays)));
}

bool chainUsesStyleOf(const CRecord& record, const CRecord* pFirst)
{
    const int nNew = styledCurveCount(record);
    for (const CRecord* pRec = pFirst; pRec; pRec = pRec->pNext) {
        const int nOld = styledCurveCount(*pRec);
        for (int j = 0; j < nOld; ++j) {
            for (int i = 0; i < nNew; ++i) {
                // Only the line colour and marker style are compared; the border and background
                // are not.
                if (pRec->pLineColor[j] == record.pLineColor[i] && pRec->pMarkerStyle[j] == record.pMarkerStyle[i])
                    return true;
            }
        }
    }
    return false;
}

struct NamedColor {
    std::string_view lower, capital, upper;
    COLORREF clr;
    // A further upper-case spelling that files use; empty for most names.
    std::string_view upperVariant = {};
};

// Files written for older readers spell maroon in upper case "MARRON"; others, and the
// VM files of today, "MAROON". Both mean maroon.
constexpr std::array<NamedColor, 14> kNamedColors{{
    {"red", "Red", "RED", makeRgb(255, 0, 0)},
    {"maroon", "Maroon", "MAROON", makeRgb(128, 0, 0), "MARRON"},
    {"green", "Green", "GREEN", makeRgb(0, 128, 0)},
    {"lime", "Lime", "LIME", makeRgb(0, 255, 0)},
    {"blue", "Blue", "BLUE", makeRgb(0, 0, 255)},
    {"navy", "Navy", "NAVY", makeRgb(0, 0, 128)},
    {"purple", "Purple", "PURPLE", makeRgb(128, 0, 128)},
    {"fuchsia", "Fuchsia", "FUCHSIA", makeRgb(255, 0, 255)},
    {"gray", "Gray", "GRAY", makeRgb(128, 128, 128)},
    {"olive", "Olive", "OLIVE", makeRgb(128, 128, 0)},
    {"yellow", "Yellow", "YELLOW", makeRgb(255, 255, 0)},
    {"teal", "Teal", "TEAL", makeRgb(0, 128, 128)},
    {"aqua", "Aqua", "AQUA", makeRgb(0, 255, 255)},
    {"black", "Black", "BLACK", makeRgb(0, 0, 0)},
}};
constexpr COLORREF kUnknownNameColor = makeRgb(75, 150, 255);

} // namespace

COLORREF cycleColor(int k)
{
    return kCycle[static_cast<std::size_t>(floorMod(k, static_cast<int>(kCycle.size())))];
}

int cycleMarkerStyle(int k)
{
    return floorMod(floorDiv(k, static_cast<int>(kCycle.size())), kMarkerStyles);
}

void assignCurveColors(CRecord& record, const CRecord* pFirst, int& nColorIndex)
{
    const int nCurves = styledCurveCount(record);
    // Each retry continues from the already advanced index. A two-curve record that clashes at
    // index 9 is restyled from index 11.
    for (int nRetry = 0;; ++nRetry) {
        for (int i = 0; i < nCurves; ++i) {
            const COLORREF clr = cycleColor(nColorIndex);
            record.pMarkerStyle[i] = cycleMarkerStyle(nColorIndex);
            record.pLineColor[i] = clr;
            record.pMarkerBorder[i] = clr;
            record.pMarkerBackground[i] = clr;
            ++nColorIndex;
        }
        // Attempts run for nRetry 0 through 24 at most. A record with no styled curves leaves the
        // index unchanged and never clashes.
        if (!pFirst || nRetry >= kMaxRetries || !chainUsesStyleOf(record, pFirst))
            return;
    }
}

void assignCurveColors(CRecord& record, const CRecord* pFirst)
{
    assignCurveColors(record, pFirst, nCurveColorIndex);
}

void resetCurveColorIndex()
{
    nCurveColorIndex = 0;
}

void advanceCurveColorIndex(int n)
{
    nCurveColorIndex += n;
}

int curveColorIndex()
{
    return nCurveColorIndex;
}

COLORREF colorFromName(std::string_view name)
{
    for (const NamedColor& named : kNamedColors) {
        // The extra spelling is tested only for entries that have one.
        if (name == named.lower || name == named.capital || name == named.upper ||
            (!named.upperVariant.empty() && name == named.upperVariant))
            return named.clr;
    }
    return kUnknownNameColor;
}
