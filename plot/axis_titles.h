#pragma once
// How an axis title is set where its room runs short, in the main window's plot and in the plot
// control of the dialogs alike: whole on one line where it fits; else split after its comma into
// two lines ("Frequency," over "Hz"), each whole where it fits; cut at the right with an ellipsis
// only where not even that fits. A title keeps clear of the axis lines, of the tick labels and
// of the other title; the caller says where each may stand.
#include "plot/graph_axes.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QFontMetrics;

// A title keeps this many pixels right of its ordinate axis line, whose arrow head reaches 2 px
// either side of it: 2 px stay free between the head and the first stroke.
constexpr int kTitleRightOfAxis = 5;

// {"Frequency,", "Hz"} of "Frequency, Hz": the title split after its first comma that follows a
// character, the blanks after the comma dropped. Empty when there is no such comma or nothing
// follows it.
QStringList titleParts(const QString& strTitle);

// strText as it fits nRoom pixels: whole when it does, else cut at the right with an ellipsis;
// empty when not even the ellipsis fits.
QString elidedTitle(const QString& strText, int nRoom, const QFontMetrics& metrics);

// Lines of text set one under another from row nTop, each starting at x (its box as wide as its
// advance and as high as the font's line).
std::vector<GraphTickLabel> titleBlock(const QStringList& lines, int x, int nTop, const QFontMetrics& metrics);
// The box around all lines; empty for none.
QRect titleBlockBox(const std::vector<GraphTickLabel>& lines);
// Whether one of the lines meets rc.
bool titleMeets(const std::vector<GraphTickLabel>& lines, const QRect& rc);

// The lines of an ordinate title set from row nTop down, between the columns nLeftEdge and
// nRightEdge (both inclusive): whole on one line starting at nAnchorX, moved left as far as it
// must, where it fits; else split from nLeftEdge, when its first part fits and its second ends at
// nSecondLineRight or left of it (the second line stands beside the ordinate axis: the caller
// moves the axis right of it); else one line from nLeftEdge, elided.
std::vector<GraphTickLabel> ordinateTitleLines(const QString& strTitle, int nAnchorX, int nTop, int nLeftEdge,
                                               int nRightEdge, int nSecondLineRight, const QFontMetrics& metrics);
// The width of an ordinate title's second line, which the ordinate axis stands right of; 0 for a
// title on one line.
int ordinateTitleSecondLineWidth(const std::vector<GraphTickLabel>& lines);
