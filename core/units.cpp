#include "core/units.h"

#include "platform/code_page.h"
#include "platform/regular_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace
{
// The folder of the running executable, with its trailing "/"; empty when unknown.
QString programFolderWithSlash()
{
    QString strFolder;
    if (QCoreApplication::instance() != nullptr)
        strFolder = QCoreApplication::applicationDirPath();
    else
        strFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
    if (strFolder.isEmpty())
        return {};
    return strFolder + QLatin1Char('/');
}

// The file's lines, each without its LF or CR LF; no lines when the file cannot be opened.
QStringList readAnsiLines(const QString& strPath)
{
    QStringList lines;
    QFile file(strPath);
    if (!openRegularFile(file))
        return lines;
    const QByteArray content = file.readAll();
    qsizetype nStart = 0;
    while (nStart < content.size())
    {
        qsizetype nEnd = content.indexOf('\n', nStart);
        const qsizetype nNext = nEnd < 0 ? content.size() : nEnd + 1;
        if (nEnd < 0)
            nEnd = content.size();
        qsizetype nLineEnd = nEnd;
        if (nLineEnd > nStart && content[nLineEnd - 1] == '\r')
            --nLineEnd;
        lines.append(fromAnsi(QByteArrayView(content).sliced(nStart, nLineEnd - nStart)));
        nStart = nNext;
    }
    return lines;
}

// The unit tag and the axis tag of each of the six groups.
constexpr QStringView kUnitFileTags[][2] = {
    {detail::AccelerationTags::strUnitTag, detail::AccelerationTags::strAxisTag},
    {detail::DisplacementTags::strUnitTag, detail::DisplacementTags::strAxisTag},
    {detail::VelocityTags::strUnitTag, detail::VelocityTags::strAxisTag},
    {detail::FrequencyTags::strUnitTag, detail::FrequencyTags::strAxisTag},
    {detail::PeriodTags::strUnitTag, detail::PeriodTags::strAxisTag},
    {detail::TimeTags::strUnitTag, detail::TimeTags::strAxisTag},
};

// What may stand before a tag that a comment names: a blank, the comment's ";", or a quote or
// bracket around the tag's name.
bool mayPrecedeNamedTag(QChar c)
{
    return QStringView(u" \t;\"'`([{<").contains(c);
}

// A comment in which a tag follows other text without a blank: the end of the line before the
// tag's line was lost, and the tag's line with it.
bool holdsGluedTag(const QString& strLine)
{
    for (const auto& tags : kUnitFileTags)
        for (QStringView strTag : tags)
            for (qsizetype n = strLine.indexOf(strTag); n >= 0; n = strLine.indexOf(strTag, n + 1))
                if (n > 0 && !mayPrecedeNamedTag(strLine[n - 1]))
                    return true;
    return false;
}

// Whether the grammar reads the whole line: false for a line it would pass over or skip, and for
// a comment that has swallowed a tagged line.
bool isWholeUnitFileLine(const QString& strLine)
{
    const QString strTrimmed = strLine.trimmed();
    if (strTrimmed.isEmpty())
        return true;
    bool bTagged = false;
    for (const auto& tags : kUnitFileTags) {
        CUnit unit;
        QString strEnglish, strRussian;
        if (CUnitGroup::isTaggedLine(strLine, tags[0])) {
            if (!CUnitGroup::readUnitLine(strLine, unit))
                return false;
            bTagged = true;
        } else if (CUnitGroup::isTaggedLine(strLine, tags[1])) {
            if (!CUnitGroup::readAxisLine(strLine, strEnglish, strRussian))
                return false;
            bTagged = true;
        }
    }
    if (bTagged)
        return true;
    return strTrimmed.startsWith(u';') && !holdsGluedTag(strLine);
}
} // namespace

bool CUnits::load(const QString& strPath)
{
    *this = CUnits();
    const QString strFile = strPath.isEmpty() ? defaultFilePath() : strPath;
    if (strFile.isEmpty())
        return false;
    try
    {
        const QStringList lines = readAnsiLines(strFile);
        // The grammar passes over these lines; they are noted so that the user learns of them.
        for (qsizetype i = 0; i < lines.size(); ++i)
        {
            if (!isWholeUnitFileLine(lines[i]))
                vecSkippedLines.push_back({static_cast<int>(i + 1), lines[i]});
        }
        for (CUnitGroup* pGroup : {static_cast<CUnitGroup*>(&accelerationUnits),
                                   static_cast<CUnitGroup*>(&displacementUnits),
                                   static_cast<CUnitGroup*>(&velocityUnits),
                                   static_cast<CUnitGroup*>(&frequencyUnits),
                                   static_cast<CUnitGroup*>(&periodUnits),
                                   static_cast<CUnitGroup*>(&timeUnits)})
        {
            if (!pGroup->loadFromLines(lines))
                return false;
        }
    }
    catch (const std::exception&)
    {
        return false;
    }
    bLoaded = true;
    return true;
}

double CUnits::factor(int nKind) const
{
    const CUnitGroup* pGroup = groupOfKind(nKind);
    return pGroup != nullptr ? pGroup->currentFactor() : 0.0;
}

int CUnits::currentIndex(int nKind) const
{
    const CUnitGroup* pGroup = groupOfKind(nKind);
    return pGroup != nullptr ? pGroup->currentIndex() : 0;
}

void CUnits::stepUnit(bool bBackward, int nKind)
{
    if (CUnitGroup* pGroup = groupOfKind(nKind))
        pGroup->step(!bBackward);
}

void CUnits::setCurrentUnit(int nIndex, int nKind)
{
    if (CUnitGroup* pGroup = groupOfKind(nKind))
        pGroup->setCurrentIndex(nIndex);
}

QString CUnits::defaultFilePath()
{
    const QString strFolder = programFolderWithSlash();
    return strFolder.isEmpty() ? QString() : strFolder + QStringLiteral("tremor_qs.ini");
}

CUnitGroup* CUnits::groupOfKind(int nKind)
{
    return const_cast<CUnitGroup*>(static_cast<const CUnits*>(this)->groupOfKind(nKind));
}

const CUnitGroup* CUnits::groupOfKind(int nKind) const
{
    switch (nKind)
    {
    case 0:
        return &accelerationUnits;
    case 1:
        return &velocityUnits;
    case 2:
        return &displacementUnits;
    default:
        return nullptr;
    }
}
