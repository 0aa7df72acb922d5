#include "ui/qt_name_filters.h"

namespace {

QString labelFromPatterns(QString strText, const QString& strPatterns)
{
    // Qt reads the patterns from the parenthesised end of the text; the string tables
    // separate them with ";", which Qt does not.
    const qsizetype nParen = strText.lastIndexOf(QLatin1Char('('));
    if (nParen > 0)
        strText = strText.left(nParen).trimmed();
    QStringList patterns;
    for (const QString& strPart : strPatterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString strPattern = strPart.trimmed();
        if (strPattern.isEmpty())
            continue;
        // "*.*" of the platform lists every file, also those without a dot.
        if (strPattern == QStringLiteral("*.*"))
            strPattern = QStringLiteral("*");
        patterns << strPattern;
        if (strPattern.toUpper() != strPattern)
            patterns << strPattern.toUpper();
    }
    return strText + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString labelAsWritten(const QString& strText, const QString& strPatterns)
{
    if (strText.contains(u'('))
        return strText;
    return strText + QStringLiteral(" (") + QString(strPatterns).replace(u';', u' ') + u')';
}

} // namespace

QStringList qtNameFilters(const QString& strFilterText, NameFilterLabel eLabel)
{
    const QStringList parts = strFilterText.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString strText = eLabel == NameFilterLabel::FromPatterns ? parts[i].trimmed() : parts[i];
        if (strText.isEmpty())
            break;
        filters << (eLabel == NameFilterLabel::FromPatterns ? labelFromPatterns(strText, parts[i + 1])
                                                             : labelAsWritten(strText, parts[i + 1]));
    }
    return filters;
}
