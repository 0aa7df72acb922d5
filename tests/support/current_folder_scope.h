#pragma once
// The process's current folder set to another while the scope lives, as the shell's folder a
// program is started from; the previous folder comes back when it ends. The program itself
// never changes its folder: only tests of how it takes relative paths use this.
#include <QDir>
#include <QString>

#include <gtest/gtest.h>

namespace testsupport {

class CCurrentFolderScope {
public:
    explicit CCurrentFolderScope(const QString& strFolder) : strPrevious(QDir::currentPath())
    {
        EXPECT_TRUE(QDir::setCurrent(strFolder)) << strFolder.toStdString();
    }
    ~CCurrentFolderScope() { QDir::setCurrent(strPrevious); }
    CCurrentFolderScope(const CCurrentFolderScope&) = delete;
    CCurrentFolderScope& operator=(const CCurrentFolderScope&) = delete;

private:
    QString strPrevious;
};

} // namespace testsupport
