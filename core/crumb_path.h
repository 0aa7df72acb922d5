#pragma once
// The geometry and text rules of the breadcrumb bar (KtCrumbBar) without a window: splitting a
// path into components, the display text and path of an item, which items fit into the bar,
// which item a point hits, and the bands of a gradient background. The bar calls these; tests
// check them without a display.
#include <QString>
#include <QStringList>

#include <vector>

// Where display texts carry the separator.
constexpr int kCrumbSeparatorNone = 0;
constexpr int kCrumbSeparatorBefore = 1;
constexpr int kCrumbSeparatorAfter = 2;

// The components of a path, first (root) to last. Two separators in a row stand for one
// separator inside a component; empty components (leading, trailing or repeated separators)
// vanish. strSeparator may be longer than one character; an empty one gives the whole path as
// one component.
QStringList splitCrumbPath(const QString& strPath, const QString& strSeparator);

// The text drawn for a component: separator + text (mode 1), text + separator (mode 2), or
// the text alone (any other mode).
QString crumbDisplayText(const QString& strText, const QString& strSeparator, int nSeparatorMode);

// The path of item nIndex: the texts of the items up to and including it, each followed by
// the separator; all items when nIndex is outside the list.
QString crumbItemPath(const QStringList& texts, int nIndex, const QString& strSeparator);

// Which items a bar of nRoomWidth pixels shows: every item when they fit (with nSpacing between
// them); otherwise the overflow item and the longest run of items that ends with the last one
// and fits beside it. The last item is always shown, even when it alone is wider than the bar.
struct CrumbLayout {
    int nFirstVisible = 0;
    bool bOverflowShown = false;
};
CrumbLayout layoutCrumbs(const std::vector<int>& widths, int nRoomWidth, int nOverflowWidth, int nSpacing);

// The left and right x of each drawn item (items before the first visible one get none) and of
// the overflow item, starting at nLeft.
struct CrumbSpans {
    int nOverflowLeft = 0;
    int nOverflowRight = 0;  // equal to nOverflowLeft when no overflow item is drawn
    std::vector<int> lefts;  // one per item; -1 for an item that is not drawn
    std::vector<int> rights;
};
CrumbSpans crumbSpans(const std::vector<int>& widths, const CrumbLayout& layout, int nLeft, int nOverflowWidth,
                      int nSpacing);

// The item under horizontal position x: an item index; for the overflow item the item just
// before the first visible one (the deepest hidden component); -1 for none (left of the first
// item, in a spacing, right of the last item).
int crumbHitTest(const CrumbSpans& spans, const CrumbLayout& layout, int x);

// One band of a horizontal gradient: it covers x from nLeft to nRight (exclusive) and has the
// given colour channels.
struct GradientBand {
    int nLeft = 0;
    int nRight = 0;
    int nRed = 0;
    int nGreen = 0;
    int nBlue = 0;
};
// At most 100 bands from colour "from" at nLeft to colour "to" across nWidth pixels, in
// integer steps of 1/256 of a channel; the last band reaches the right edge. None for an
// empty width. Colours are 0xRRGGBB.
std::vector<GradientBand> gradientBands(unsigned uFrom, unsigned uTo, int nLeft, int nWidth);
