/*
 * Prepares each document file test: English for both the string tables and the settings, and a
 * check that the temporary folder exists. The path helpers resolve names within that folder.
 */
#include "document_file_test.h"

#include "test_files.h"

#include "core/settings.h"
#include "core/string_resources.h"

namespace testsupport {

void DocumentFileTest::SetUp()
{
    setInterfaceLanguage(kLanguageEnglish);
    CSettings::instance().setLanguageId(kLanguageEnglish);
    // A fatal failure here keeps the test body from running.
    ASSERT_TRUE(tempDir.isValid());
}

QString DocumentFileTest::filePath(const QString& strName) const
{
    return tempDir.filePath(strName);
}

QString DocumentFileTest::writeFile(const QString& strName, const QByteArray& bytes)
{
    return testsupport::writeFile(tempDir, strName, bytes);
}

} // namespace testsupport
