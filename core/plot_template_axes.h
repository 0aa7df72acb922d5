#pragma once
// The axis part of a plot template: the two logarithmic switches, the four limits (in the
// records' base units, as the document's axis ranges) and the two axis titles.
#include <QString>

struct CPlotTemplateAxes {
    bool logX = false;
    bool logY = false;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    QString captionX;
    QString captionY;

    CPlotTemplateAxes() = default;
    CPlotTemplateAxes(bool bLogX, bool bLogY) : logX(bLogX), logY(bLogY) {}

    friend bool operator==(const CPlotTemplateAxes&, const CPlotTemplateAxes&) = default;
};
