/*
 * Checks the two whole-file readers and the text shown when a save fails. readWholeFile and
 * CTextLines::load must return a regular file's bytes exactly, line ends included. They must
 * refuse every kind of path that is not a regular file and read nothing from it. saveFailureText
 * is checked in English against a table of outcomes and system error numbers, then once in Russian
 * to show that the system's own error text goes into the translated message.
 */
#include "io/project_file_io.h"

#include "core/string_resources.h"
#include "io/text_lines.h"
#include "support/language_scope.h"
#include "support/test_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

TEST(ProjectFileIo, ReadersReadARegularFileWhole)
{
    QTemporaryDir dir;
    const QString strPath = testsupport::writeFile(dir, QStringLiteral("p.trp"), "Tremor\r\n2 3\r\n");

    QByteArray bytes;
    ASSERT_TRUE(readWholeFile(strPath, bytes));
    // The CR LF line ends come back untouched: neither reader converts them.
    EXPECT_EQ(bytes, QByteArray("Tremor\r\n2 3\r\n"));
    const std::optional<CTextLines> text = CTextLines::load(strPath);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->bytes(), std::string_view("Tremor\r\n2 3\r\n"));
}

// A FIFO would hold the reader for ever and a device would be read until memory runs out.
TEST(ProjectFileIo, ReadersRefuseEverythingButARegularFile)
{
    QTemporaryDir dir;
    for (const testsupport::NotAFile kind : testsupport::kAllNotAFiles) {
        SCOPED_TRACE(testsupport::notAFileName(kind));
        const QString strPath = testsupport::makeNotAFile(dir, QStringLiteral("p%1.trp").arg(static_cast<int>(kind)), kind);

        QByteArray bytes;
        EXPECT_FALSE(readWholeFile(strPath, bytes));
        // A refused read also leaves the output buffer empty.
        EXPECT_TRUE(bytes.isEmpty());
        EXPECT_FALSE(CTextLines::load(strPath).has_value());
    }
}

TEST(ProjectFileIo, OnlyTheSystemsLackOfSpaceIsCalledAFullDisk)
{
    testsupport::InterfaceLanguageScope english(kLanguageEnglish);
    const QString strPath = QStringLiteral("/p/s.trp");
    const std::string strFull = "Not enough space on the disk. Try to keep the project onto another disk.";
    struct SaveFailureCase {
        const char* pszName;
        SaveOutcome outcome;
        int nSystemError;
        std::string strReason;
    };
    // Only ENOSPC, EDQUOT and EFBIG give the full-disk sentence. Any other error gives the
    // system's text with a full stop, an error number of 0 falls back to the text of EIO, and
    // NotCreated gives its own sentence whatever the error number.
    const SaveFailureCase cases[] = {
        {"no space left", SaveOutcome::NotWritten, ENOSPC, strFull},
        {"quota exceeded", SaveOutcome::NotWritten, EDQUOT, strFull},
        {"file-size limit", SaveOutcome::NotWritten, EFBIG, strFull},
        {"input/output error", SaveOutcome::NotWritten, EIO, std::string(std::strerror(EIO)) + "."},
        {"rename refused", SaveOutcome::NotWritten, EACCES, std::string(std::strerror(EACCES)) + "."},
        {"read-only file system", SaveOutcome::NotWritten, EROFS, std::string(std::strerror(EROFS)) + "."},
        {"no reason given", SaveOutcome::NotWritten, 0, std::string(std::strerror(EIO)) + "."},
        {"not created", SaveOutcome::NotCreated, ENOSPC, "Unable to create file."},
    };
    for (const SaveFailureCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string strText = saveFailureText(strPath, c.outcome, c.nSystemError).toStdString();
        EXPECT_EQ(strText, "The project could not be saved to \"/p/s.trp\": " + c.strReason
                               + "\nThe previous file is left unchanged.");
    }
}

TEST(ProjectFileIo, TheSystemsTextStandsInTheRussianMessageToo)
{
    testsupport::InterfaceLanguageScope russian(kLanguageRussian);

    const QString strText = saveFailureText(QStringLiteral("/p/s.trp"), SaveOutcome::NotWritten, EIO);

    // The expected system text goes through fromLocal8Bit, the form in which the message is
    // expected to hold it.
    EXPECT_EQ(strText, QStringLiteral("Не удалось сохранить проект в \"/p/s.trp\": %1.\nПрежний файл не изменён.")
                           .arg(QString::fromLocal8Bit(std::strerror(EIO))));
}

} // namespace
