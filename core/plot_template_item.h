#pragma once
// One curve's style in a plot template: its pen, its marker and optionally its comment.
// Item n of a template styles the n-th curve a page shows.
#include "core/color.h"

#include <QString>

// A pen as the painters use it: colour (0x00BBGGRR), width in pixels and dash style
// (0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot).
struct CTemplatePen {
    COLORREF colour = 0;
    int width = 1;
    int style = 0;

    friend bool operator==(const CTemplatePen&, const CTemplatePen&) = default;
};

// A marker: style (0 none, 1 cross, 2 diamond, 3 square, 4 triangle, 5 circle, 6 hourglass;
// other values draw nothing), half its extent in pixels and its two colours.
struct CTemplateMarker {
    int style = 0;
    int size = 3;
    COLORREF borderColour = 0;
    COLORREF backgroundColour = 0;

    friend bool operator==(const CTemplateMarker&, const CTemplateMarker&) = default;
};

struct CPlotTemplateItem {
    CTemplatePen pen;
    CTemplateMarker marker;
    // The comment is given to the curve when the template is applied.
    bool bCommentEnable = false;
    QString strComment;

    friend bool operator==(const CPlotTemplateItem&, const CPlotTemplateItem&) = default;
};
