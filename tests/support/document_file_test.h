#pragma once
// The base of the tests that read and write files for a document: the interface and the
// settings in English, the Messages pane captured, files in a temporary folder of the test's
// own. A fixture built on it keeps its document (and whatever the document points to) as its
// own members.
#include "console_capture.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

class DocumentFileTest : public ::testing::Test {
protected:
    // A fixture's own SetUp calls this first.
    void SetUp() override;

    QString filePath(const QString& strName) const;
    // Writes the bytes to strName in the test's folder; the file's path.
    QString writeFile(const QString& strName, const QByteArray& bytes);

    ConsoleCapture console;
    QTemporaryDir tempDir;
};

} // namespace testsupport
