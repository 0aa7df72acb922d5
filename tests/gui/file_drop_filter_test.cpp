#include "app/file_drop_filter.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// A window whose drops are recorded instead of opened.
class FileDropFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        new CFileDropFilter(&window, [this](const QStringList& paths) { drops.push_back(paths); });
    }

    // Sends a drag-enter and, when it is accepted, a drop of the data; an accepted drop is
    // waited for until its paths are handed on, after the drop has returned.
    bool dragAndDrop(const QMimeData& data)
    {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        if (!enter.isAccepted())
            return false;
        const std::size_t nBefore = drops.size();
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        EXPECT_EQ(drops.size(), nBefore) << "handed on only after the drop returns";
        if (drop.isAccepted())
            EXPECT_TRUE(QTest::qWaitFor([&] { return drops.size() > nBefore; }, 10000));
        else
            QCoreApplication::processEvents();
        return drop.isAccepted();
    }

    QWidget window;
    std::vector<QStringList> drops;
};

TEST_F(FileDropFilterTest, LocalFilesAreHandedOnAsPathsAfterTheDrop)
{
    EXPECT_TRUE(window.acceptDrops());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/Plant.TRPX")),
                  QUrl::fromLocalFile(QStringLiteral("/data/b c.trp"))});

    EXPECT_TRUE(dragAndDrop(data));

    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], (QStringList{QStringLiteral("/data/Plant.TRPX"), QStringLiteral("/data/b c.trp")}));
}

TEST_F(FileDropFilterTest, TextAndRemoteAddressesAreNotAccepted)
{
    QMimeData text;
    text.setText(QStringLiteral("/data/plant.trp"));
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.com/plant.trp"))});
    QMimeData mixed;
    mixed.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/plant.trp")), QUrl(QStringLiteral("sftp://h/x.trp"))});

    EXPECT_FALSE(dragAndDrop(text));
    EXPECT_FALSE(dragAndDrop(remote));
    EXPECT_FALSE(dragAndDrop(mixed));
    EXPECT_TRUE(drops.empty());
}

} // namespace
