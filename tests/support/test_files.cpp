#include "test_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

QString writeFile(const QTemporaryDir& folder, const QString& strName, const QByteArray& bytes)
{
    const QString strPath = folder.filePath(strName);
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << strPath.toStdString();
    file.write(bytes);
    return strPath;
}

QByteArray readBytes(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testsupport
