#include "commands/document_file_dialogs.h"

QStringList qtNameFilters(const QString& strFilterText)
{
    const QStringList parts = strFilterText.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString strText = parts[i].trimmed();
        if (strText.isEmpty())
            break;
        // Qt reads the patterns from the parenthesised end of the text; the string tables
        // separate them with ";", which Qt does not.
        const qsizetype nParen = strText.lastIndexOf(QLatin1Char('('));
        if (nParen > 0)
            strText = strText.left(nParen).trimmed();
        QStringList patterns;
        for (const QString& strPart : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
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
        filters << strText + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}
