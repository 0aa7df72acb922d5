/*
 * Returns the first of strName, strName(1), strName(2), … that isTaken refuses, counting from 1.
 */
#include "core/unique_name.h"

QString firstFreeNumberedName(const QString& strName, const std::function<bool(const QString&)>& isTaken)
{
    QString strCandidate = strName;
    for (int nCounter = 1; isTaken(strCandidate); ++nCounter)
        strCandidate = strName + u'(' + QString::number(nCounter) + u')';
    return strCandidate;
}
