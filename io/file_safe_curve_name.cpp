/*
 * Turns names into texts usable as file names. fileSafeCurveName looks up a record's curve name by
 * index and passes it to fileSafeName.
 */
#include "io/file_safe_curve_name.h"

#include "core/record.h"

QString fileSafeName(const QString& strName)
{
    static const QString strUnsafe = QStringLiteral("\\/:*?\"<>|");
    QString strSafe = strName;
    for (QChar& ch : strSafe)
        if (strUnsafe.contains(ch))
            ch = u'_';
    if (strSafe.isEmpty())
        return QStringLiteral("_");
    // "." becomes "_" and ".." becomes "__".
    if (strSafe == u"." || strSafe == u"..")
        return QString(strSafe.size(), u'_');
    return strSafe;
}

QString fileSafeCurveName(const CRecord& record, int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(record.curveNames.size()))
        return {};
    return fileSafeName(record.curveNames[static_cast<std::size_t>(nIndex)]);
}
