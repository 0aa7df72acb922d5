/*
 * Splits breadcrumb paths into components and builds the text and path of each item, then works
 * out the bar's geometry. layoutCrumbs picks the first visible item and whether the overflow item
 * shows. crumbSpans turns that choice into x ranges, and crumbHitTest reads those ranges back, so
 * all three must be given the same widths, overflow width and spacing. gradientBands cuts a width
 * into colour bands, stepping each channel in 1/256 units.
 */
#include "core/crumb_path.h"

#include <algorithm>

namespace {

// The position of the next separator at or after nStart that is not one of a doubled pair.
qsizetype findSeparator(const QString& strPath, qsizetype nStart, const QString& strSeparator)
{
    const qsizetype nLength = strSeparator.size();
    for (;;) {
        const qsizetype nAt = strPath.indexOf(strSeparator, nStart);
        if (nAt < 0)
            return -1;
        // A doubled separator is skipped whole. For example, with "/" in "a//b/c" the first match
        // at 1 is followed by "/", so the search resumes at 3 and returns 4.
        if (strPath.size() >= nAt + 2 * nLength && QStringView(strPath).mid(nAt + nLength, nLength) == strSeparator) {
            nStart = nAt + 2 * nLength;
            continue;
        }
        return nAt;
    }
}

QString unescapeSeparators(QString strText, const QString& strSeparator)
{
    return strText.replace(strSeparator + strSeparator, strSeparator);
}

} // namespace

QStringList splitCrumbPath(const QString& strPath, const QString& strSeparator)
{
    QStringList components;
    if (strSeparator.isEmpty()) {
        if (!strPath.isEmpty())
            components.append(strPath);
        return components;
    }
    QString strRest = strPath;
    while (!strRest.isEmpty()) {
        // The search starts at 0 each time because strRest is cut just past every separator found.
        const qsizetype nAt = findSeparator(strRest, 0, strSeparator);
        if (nAt < 0) {
            components.append(unescapeSeparators(strRest, strSeparator));
            break;
        }
        const QString strComponent = unescapeSeparators(strRest.left(nAt), strSeparator);
        strRest = strRest.mid(nAt + strSeparator.size());
        // An empty component is dropped, such as the one before the separator in "/a". A trailing
        // separator ends the loop with an empty rest.
        if (!strComponent.isEmpty())
            components.append(strComponent);
    }
    return components;
}

QString crumbDisplayText(const QString& strText, const QString& strSeparator, int nSeparatorMode)
{
    if (nSeparatorMode == kCrumbSeparatorBefore)
        return strSeparator + strText;
    if (nSeparatorMode == kCrumbSeparatorAfter)
        return strText + strSeparator;
    return strText;
}

QString crumbItemPath(const QStringList& texts, int nIndex, const QString& strSeparator)
{
    // An index outside the list, such as -1 or 5 with three texts, takes every item. With an empty
    // list nLast is -1 and the path stays empty.
    const qsizetype nLast = nIndex >= 0 && nIndex < texts.size() ? nIndex : texts.size() - 1;
    QString strPath;
    for (qsizetype i = 0; i <= nLast; ++i)
        strPath += texts[i] + strSeparator;
    return strPath;
}

CrumbLayout layoutCrumbs(const std::vector<int>& widths, int nRoomWidth, int nOverflowWidth, int nSpacing)
{
    CrumbLayout layout;
    if (widths.empty())
        return layout;
    long long nTotal = 0;
    for (const int nWidth : widths)
        nTotal += nWidth;
    // The sum is built in long long so that many wide items or a large spacing cannot overflow
    // int. widths.size() - 1 cannot wrap because the list is not empty here.
    nTotal += static_cast<long long>(nSpacing) * static_cast<long long>(widths.size() - 1);
    // When everything fits, the default layout is returned: first visible item 0 and no overflow
    // item.
    if (nTotal <= nRoomWidth)
        return layout;
    // This is the room left beside the overflow item and its spacing. For example, widths {50, 60,
    // 70}, spacing 5, overflow 20 and bar 150 give a total of 190, so nRoom is 125. The run starts
    // with 70, and adding 5 + 60 makes 135, which exceeds 125, so nFirst stays 2.
    const long long nRoom = static_cast<long long>(nRoomWidth) - nOverflowWidth - nSpacing;
    int nFirst = static_cast<int>(widths.size()) - 1;
    // The last item is counted first and unconditionally, so it is shown even when it alone
    // exceeds nRoom.
    long long nUsed = widths.back();
    while (nFirst > 0 && nUsed + nSpacing + widths[nFirst - 1] <= nRoom) {
        nUsed += nSpacing + widths[nFirst - 1];
        --nFirst;
    }
    layout.nFirstVisible = nFirst;
    // If the loop reached item 0, nothing is hidden and no overflow item is drawn.
    layout.bOverflowShown = nFirst > 0;
    return layout;
}

CrumbSpans crumbSpans(const std::vector<int>& widths, const CrumbLayout& layout, int nLeft, int nOverflowWidth,
                      int nSpacing)
{
    CrumbSpans spans;
    spans.lefts.assign(widths.size(), -1);
    spans.rights.assign(widths.size(), -1);
    int x = nLeft;
    spans.nOverflowLeft = x;
    spans.nOverflowRight = x;
    // An overflow width below 1 reserves no space. The overflow span then stays empty, so a hit
    // test never lands on it.
    if (layout.bOverflowShown && nOverflowWidth >= 1) {
        spans.nOverflowRight = x + nOverflowWidth;
        x = spans.nOverflowRight + nSpacing;
    }
    // The max with 0 keeps a negative nFirstVisible from turning into a huge unsigned start.
    for (std::size_t i = static_cast<std::size_t>(std::max(layout.nFirstVisible, 0)); i < widths.size(); ++i) {
        spans.lefts[i] = x;
        spans.rights[i] = x + widths[i];
        x = spans.rights[i] + nSpacing;
    }
    return spans;
}

int crumbHitTest(const CrumbSpans& spans, const CrumbLayout& layout, int x)
{
    // A click on the overflow item answers with the deepest hidden item; for example, first
    // visible 2 gives 1.
    if (layout.bOverflowShown && spans.nOverflowRight > spans.nOverflowLeft && x >= spans.nOverflowLeft
        && x < spans.nOverflowRight)
        return layout.nFirstVisible - 1;
    for (std::size_t i = 0; i < spans.lefts.size(); ++i) {
        if (spans.lefts[i] >= 0 && x >= spans.lefts[i] && x < spans.rights[i])
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<GradientBand> gradientBands(unsigned uFrom, unsigned uTo, int nLeft, int nWidth)
{
    std::vector<GradientBand> bands;
    if (nWidth <= 0)
        return bands;
    const int nSteps = std::min(100, nWidth);
    // The remainder of the integer division goes to the last band. With width 250 there are 100
    // bands of 2 pixels, and the last one runs from offset 198 to 250.
    const int nBandWidth = nWidth / nSteps;
    int values[3];
    int increments[3];
    for (int c = 0; c < 3; ++c) {
        // Shifts of 16, 8 and 0 take red, green and blue from 0xRRGGBB.
        const int nShift = 16 - 8 * c;
        const int nFrom = static_cast<int>((uFrom >> nShift) & 0xFFu);
        const int nTo = static_cast<int>((uTo >> nShift) & 0xFFu);
        values[c] = nFrom * 256;
        // Values are kept times 256 so that small steps still add up. For red going from 0 to 255
        // over 100 steps, the increment is 652, and band 99 gets 64548 / 256 = 252.
        increments[c] = ((nTo - nFrom) * 256) / nSteps;
    }
    int x = nLeft;
    for (int i = 0; i < nSteps; ++i) {
        const int nEnd = i == nSteps - 1 ? nLeft + nWidth : x + nBandWidth;
        bands.push_back({x, nEnd, values[0] / 256, values[1] / 256, values[2] / 256});
        x = nEnd;
        for (int c = 0; c < 3; ++c)
            values[c] += increments[c];
    }
    return bands;
}
