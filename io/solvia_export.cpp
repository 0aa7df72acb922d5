/*
 * Builds the SOLVIA text of one curve in a single pass. The title is chosen by the curve's
 * quantity, then the damping line and one line per point are appended to a std::string. That
 * string is converted from Latin-1 and joined to the title at the end.
 */
#include "io/solvia_export.h"

#include "core/record.h"
#include "io/number_text.h"

#include <algorithm>
#include <string>

QString solviaCurveText(const CRecord& record, int nCurve)
{
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return {};
    const auto k = static_cast<std::size_t>(nCurve);
    QString strTitle;
    // Quantities 0 and 1 share the acceleration title. Any other quantity leaves strTitle empty,
    // so no title line is written.
    switch (record.pQuantity[k]) {
    case 0:
    case 1:
        strTitle = QStringLiteral("RSPECTRUM 1 TYPE=ACCELERATION AXES-SCALE=2 FACTOR=1.0 TITLESTRING='%1'\n");
        break;
    case 2:
        strTitle = QStringLiteral("RSPECTRUM 1 TYPE=DISPLACEMENT AXES-SCALE=2 FACTOR=1.0 TITLESTRING='%1'\n");
        break;
    default:
        break;
    }
    if (!strTitle.isEmpty())
        strTitle = strTitle.arg(record.curveName(nCurve));

    const float fDamping = record.pDamping[k];
    std::string strBody = "          ";
    // Halving and doubling happen in float before widening: a damping of 5 writes "2.5 5.0 10.0".
    numtext::appendFixed(strBody, static_cast<double>(fDamping * 0.5f), 1);
    strBody += ' ';
    numtext::appendFixed(strBody, static_cast<double>(fDamping), 1);
    strBody += ' ';
    numtext::appendFixed(strBody, static_cast<double>(fDamping * 2.0f), 1);
    strBody += '\n';

    // Clamped to the shorter of the X and Y arrays, so a stored count larger than the data reads
    // nothing beyond them. A negative count writes no points.
    const int n = std::clamp(record.pNumPoints[k], 0,
                             static_cast<int>(std::min(record.ppX[k].size(), record.ppY[k].size())));
    for (int i = 0; i < n; ++i) {
        const auto j = static_cast<std::size_t>(i);
        numtext::appendFixed(strBody, static_cast<double>(record.ppX[k][j]), 3);
        // The same ordinate is written once per damping column.
        for (int m = 0; m < 3; ++m) {
            strBody += ' ';
            numtext::appendFixed(strBody, static_cast<double>(record.ppY[k][j]), 8);
        }
        strBody += '\n';
    }
    return strTitle + QString::fromLatin1(strBody);
}
