/*
 * Lines up the second column of curve labels in a list by padding each label's head, the text
 * before the marker, with blanks.
 */
#include "dialogs/curve_label_list.h"

#include "ops/chosen_curve_label.h"

#include <QFontMetrics>
#include <QListWidget>

#include <algorithm>

void fillCurveLabelList(QListWidget& list, const QStringList& labels)
{
    const QFontMetrics metrics(list.font());
    const QLatin1String marker(kCurveLabelMarker);
    int nWidest = 0;
    for (const QString& strText : labels)
        nWidest = std::max(nWidest, metrics.horizontalAdvance(strText.section(marker, 0, 0)) + metrics.averageCharWidth());
    list.clear();
    for (const QString& strText : labels) {
        const QString strHead = strText.section(marker, 0, 0);
        QString strPad = QStringLiteral(" ");
        // Each head gets at least one blank, then more until it reaches that width.
        while (metrics.horizontalAdvance(strHead + strPad) < nWidest)
            strPad += QLatin1Char(' ');
        QString strLine = strText;
        list.addItem(strLine.replace(marker, strPad));
    }
}
