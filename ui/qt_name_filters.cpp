#include "ui/qt_name_filters.h"

#include <QRegularExpression>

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
    // Qt splits the bracketed patterns at blanks only: "(*.dat; *.th)" would give "*.dat;",
    // which lists no file. The brackets keep their patterns with semicolons as blanks.
    const qsizetype nParen = strText.lastIndexOf(u'(');
    if (nParen >= 0) {
        const QStringList patterns = strText.mid(nParen + 1).split(QRegularExpression(QStringLiteral("[;\\s)]+")),
                                                                  Qt::SkipEmptyParts);
        return strText.left(nParen) + u'(' + patterns.join(u' ') + u')';
    }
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
