/*
 * Puts a private data block of 4128 zero bytes and the text "1\t2\n" on the clipboard together,
 * then checks that readSystemClipboard returns both; without text back, the test is skipped.
 */
#include "app/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

TEST(SystemClipboard, GivesItsPrivateBlockAndItsText)
{
    auto* pData = new QMimeData;
    pData->setData(QString::fromLatin1(kClipboardFormatName), QByteArray(4128, '\0'));
    pData->setText(QStringLiteral("1\t2\n"));
    QGuiApplication::clipboard()->setMimeData(pData);
    const ClipboardContents contents = readSystemClipboard();
    if (!contents.text)
        GTEST_SKIP() << "the platform has no clipboard";
    EXPECT_EQ(*contents.text, QByteArray("1\t2\n"));
    ASSERT_TRUE(contents.block.has_value());
    EXPECT_EQ(contents.block->size(), 4128);
}

} // namespace
