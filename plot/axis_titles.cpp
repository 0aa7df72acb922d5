/*
 * Lays out axis titles as rows of GraphTickLabel boxes. ordinateTitleLines tries three forms in
 * order: the whole title on one line, then the two parts that titleParts splits at the comma, then
 * one line cut by elidedTitle. titleBlock turns the chosen lines into boxes, and titleBlockBox and
 * titleMeets let callers measure a block and test it against other items.
 */
#include "plot/axis_titles.h"

#include <QFontMetrics>

#include <algorithm>

QStringList titleParts(const QString& strTitle)
{
    // The search starts at index 1, so a comma in the first place splits nothing: ",Hz" gives no
    // parts.
    const qsizetype nComma = strTitle.indexOf(QLatin1Char(','), 1);
    if (nComma < 0)
        return {};
    const QString strRest = strTitle.mid(nComma + 1).trimmed();
    if (strRest.isEmpty())
        return {};
    // The comma stays on the first part: in "Frequency, Hz" it sits at index 9, giving
    // "Frequency," and "Hz".
    return {strTitle.left(nComma + 1), strRest};
}

QString elidedTitle(const QString& strText, int nRoom, const QFontMetrics& metrics)
{
    if (metrics.horizontalAdvance(strText) <= nRoom)
        return strText;
    const QString strElided = metrics.elidedText(strText, Qt::ElideRight, std::max(0, nRoom));
    // An ellipsis alone says nothing the reader could use, and one wider than the room is cut.
    if (strElided.size() <= 1 || metrics.horizontalAdvance(strElided) > nRoom)
        return {};
    return strElided;
}

std::vector<GraphTickLabel> titleBlock(const QStringList& lines, int x, int nTop, const QFontMetrics& metrics)
{
    std::vector<GraphTickLabel> block;
    int y = nTop;
    for (const QString& strLine : lines) {
        block.push_back({strLine, QRect(x, y, metrics.horizontalAdvance(strLine), metrics.height())});
        y += metrics.height();
    }
    return block;
}

QRect titleBlockBox(const std::vector<GraphTickLabel>& lines)
{
    QRect rcBox;
    for (const GraphTickLabel& line : lines)
        rcBox = rcBox.united(line.rcText);
    return rcBox;
}

bool titleMeets(const std::vector<GraphTickLabel>& lines, const QRect& rc)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const GraphTickLabel& line) { return line.rcText.intersects(rc); });
}

std::vector<GraphTickLabel> ordinateTitleLines(const QString& strTitle, int nAnchorX, int nTop, int nLeftEdge,
                                               int nRightEdge, int nSecondLineRight, const QFontMetrics& metrics)
{
    if (strTitle.isEmpty())
        return {};
    // Both edges are inclusive, so edges 10 and 59 give 50 px.
    const int nRoom = nRightEdge - nLeftEdge + 1;
    const int nWidth = metrics.horizontalAdvance(strTitle);
    if (nWidth <= nRoom)
        return titleBlock({strTitle}, std::max(nLeftEdge, std::min(nAnchorX, nRightEdge + 1 - nWidth)), nTop, metrics);
    const QStringList parts = titleParts(strTitle);
    // Only the first part must fit the room; the second is checked against nSecondLineRight
    // instead.
    if (!parts.isEmpty() && metrics.horizontalAdvance(parts[0]) <= nRoom &&
        nLeftEdge + metrics.horizontalAdvance(parts[1]) - 1 <= nSecondLineRight)
        return titleBlock(parts, nLeftEdge, nTop, metrics);
    const QString strElided = elidedTitle(strTitle, nRoom, metrics);
    if (strElided.isEmpty())
        return {};
    return titleBlock({strElided}, nLeftEdge, nTop, metrics);
}

int ordinateTitleSecondLineWidth(const std::vector<GraphTickLabel>& lines)
{
    return lines.size() >= 2 ? lines[1].rcText.width() : 0;
}
