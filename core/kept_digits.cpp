/*
 * Chooses a printf conversion per value so that small values keep kKeptSignificantDigits
 * significant digits; keptDigitsText formats one value with it, and keptDigitsFormat rewrites each
 * matching conversion of a format in turn.
 */
#include "core/kept_digits.h"

#include <cmath>

QString keptDigitsConversion(double dValue, int nDecimals)
{
    const QString strFixed = QStringLiteral("%.") + QString::number(nDecimals) + u'f';
    if (dValue == 0.0 || !std::isfinite(dValue))
        return strFixed;
    // The decimal place of the leading digit: 0 for 1 .. 9.99, -2 for 0.01 .. 0.0999.
    const int nLeading = static_cast<int>(std::floor(std::log10(std::fabs(dValue))));
    // Decimals that make the third significant digit the last shown: 0.065 has nLeading -2, so 3 -
    // 1 + 2 = 4 and "%.4f" gives "0.0650"; for 123.4 nNeeded is 0 and the given decimals stay.
    const int nNeeded = kKeptSignificantDigits - 1 - nLeading;
    if (nNeeded <= nDecimals)
        return strFixed;
    if (nNeeded > kMostKeptDecimals)
        return QStringLiteral("%.") + QString::number(kKeptSignificantDigits) + u'g';
    return QStringLiteral("%.") + QString::number(nNeeded) + u'f';
}

QString keptDigitsText(double dValue, int nDecimals)
{
    return QString::asprintf(keptDigitsConversion(dValue, nDecimals).toLatin1().constData(), dValue);
}

QString keptDigitsFormat(const QString& strFormat, const QString& strConversion, std::initializer_list<double> values)
{
    if (strConversion.isEmpty())
        return strFormat;
    // A bare "%f" means six decimals as in printf; otherwise the digits between "%." and the final
    // letter are read, so "%.1f" gives 1.
    const int nDecimals = strConversion == QStringLiteral("%f")
                              ? 6
                              : strConversion.mid(2, strConversion.size() - 3).toInt();
    QString strResult;
    qsizetype nFrom = 0;
    for (const double dValue : values) {
        const qsizetype nAt = strFormat.indexOf(strConversion, nFrom);
        if (nAt < 0)
            break;
        strResult += strFormat.mid(nFrom, nAt - nFrom) + keptDigitsConversion(dValue, nDecimals);
        nFrom = nAt + strConversion.size();
    }
    return strResult + strFormat.mid(nFrom);
}
