// The string tables are split by topic; an id may stand in more than one table (texts shared by
// several dialogs), but then with the same texts, since the loader keeps only one of them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <map>

namespace {

struct Entry {
    QString strFile;
    int nLine = 0;
    QString strTexts;
};

TEST(StringTables, AnIdInSeveralTablesHasTheSameTexts)
{
    const QDir dir(QStringLiteral(TREMOR_SOURCE_DIR "/res/strings"));
    const QStringList files = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());

    std::map<unsigned, Entry> seen;
    for (const QString& strName : files) {
        QFile file(dir.filePath(strName));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << strName.toStdString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            QString strLine = lines[i];
            if (strLine.endsWith(u'\r'))
                strLine.chop(1);
            if (strLine.isEmpty() || strLine.startsWith(u'#'))
                continue;
            const qsizetype nTab = strLine.indexOf(u'\t');
            bool bOk = false;
            const unsigned nId = nTab > 0 ? strLine.left(nTab).toUInt(&bOk) : 0;
            EXPECT_TRUE(bOk) << strName.toStdString() << ":" << i + 1 << " has no numeric id";
            if (!bOk)
                continue;
            const Entry entry{strName, i + 1, strLine.mid(nTab + 1)};
            const auto [it, bInserted] = seen.emplace(nId, entry);
            if (!bInserted) {
                EXPECT_EQ(it->second.strTexts, entry.strTexts)
                    << "id " << nId << " differs between " << it->second.strFile.toStdString() << ":"
                    << it->second.nLine << " and " << strName.toStdString() << ":" << entry.nLine;
            }
        }
    }
}

} // namespace
