#include "app/file_drop_filter.h"

#include "frame_fixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// The action the target answers a drag of the data at pt with on entering, moving and dropping;
// IgnoreAction where it refuses it. As the window system does, the move comes with the answer
// to the entering.
std::vector<Qt::DropAction> fileDropAnswersOf(QObject& target, const QMimeData& data, Qt::DropActions offered,
                                              Qt::KeyboardModifiers modifiers, QPoint pt = QPoint(5, 5))
{
    const auto answerOf = [](const QDropEvent& event) {
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    };
    QDragEnterEvent enter(pt, offered, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(&target, &enter);
    QDragMoveEvent move(pt, offered, &data, Qt::LeftButton, modifiers);
    if (answerOf(enter) != Qt::IgnoreAction) {
        move.setDropAction(enter.dropAction());
        move.accept();
    }
    QCoreApplication::sendEvent(&target, &move);
    QDropEvent drop(QPointF(pt), offered, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(&target, &drop);
    return {answerOf(enter), answerOf(move), answerOf(drop)};
}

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

    // The action the window answers a drag of the data with on entering, moving and dropping;
    // IgnoreAction where it refuses it.
    std::vector<Qt::DropAction> answersTo(const QMimeData& data, Qt::DropActions offered,
                                          Qt::KeyboardModifiers modifiers)
    {
        return fileDropAnswersOf(window, data, offered, modifiers);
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

// The program only reads a dropped file, and a source told "move" may remove its file once the
// drop is done: files are taken as a copy whatever the source proposes and whatever keys are
// held (Shift proposes a move), and refused by a source that offers no copy.
TEST_F(FileDropFilterTest, DroppedFilesAreTakenAsACopyOrRefused)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/plant.trp"))});
    constexpr Qt::DropActions kCopyOrMove = Qt::CopyAction | Qt::MoveAction;
    struct FileDropAnswerCase {
        const char* szName;
        Qt::DropActions offered;
        Qt::KeyboardModifiers modifiers;
        Qt::DropAction expected; // IgnoreAction: refused
        bool bHandedOn;
    };
    const FileDropAnswerCase cases[] = {
        {"copy or move offered", kCopyOrMove, Qt::NoModifier, Qt::CopyAction, true},
        {"copy or move offered, Shift held", kCopyOrMove, Qt::ShiftModifier, Qt::CopyAction, true},
        {"copy or move offered, Ctrl held", kCopyOrMove, Qt::ControlModifier, Qt::CopyAction, true},
        {"only a copy offered", Qt::CopyAction, Qt::NoModifier, Qt::CopyAction, true},
        {"boundary: only a move offered", Qt::MoveAction, Qt::NoModifier, Qt::IgnoreAction, false},
        {"boundary: only a move offered, Shift held", Qt::MoveAction, Qt::ShiftModifier, Qt::IgnoreAction, false},
    };
    for (const FileDropAnswerCase& c : cases) {
        SCOPED_TRACE(c.szName);
        drops.clear();

        const std::vector<Qt::DropAction> answers = answersTo(data, c.offered, c.modifiers);

        EXPECT_EQ(answers, std::vector<Qt::DropAction>(3, c.expected));
        if (c.bHandedOn)
            EXPECT_TRUE(QTest::qWaitFor([&] { return !drops.empty(); }, 10000));
        else
            QCoreApplication::processEvents();
        EXPECT_EQ(drops.size(), c.bHandedOn ? 1u : 0u);
    }
}

// The main window of the program, its file drop installed.
class FileDropInstallTest : public guitest::FrameFixture {
protected:
    void SetUp() override
    {
        guitest::FrameFixture::SetUp();
        installFileDrop(*pFrame);
    }
};

// A text field takes a dragged file's path as text: in a dialog of the program it is answered
// as the main window answers a file, a copy whatever the source proposes and whatever keys are
// held, and refused by a source that offers no copy (it took what the source proposed, a move
// with Shift held, and a source told "move" may remove its file once the drop is done).
TEST_F(FileDropInstallTest, AFileDraggedOverATextFieldOfADialogIsTakenAsACopyOrRefused)
{
    QDialog dialog(pFrame.get());
    auto* pField = new QLineEdit(&dialog);
    pField->setGeometry(10, 10, 200, 24);
    dialog.resize(240, 60);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QWindow* pWindow = dialog.windowHandle();
    ASSERT_NE(pWindow, nullptr);
    // The window system hands a drag to the window, which passes it on to the widget under it.
    const QPoint ptField = pField->mapTo(&dialog, pField->rect().center());
    // As file managers offer a file: its address and its path as text.
    const QString strPath = QStringLiteral("/data/plant.trp");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(strPath)});
    data.setText(strPath);
    constexpr Qt::DropActions kCopyOrMove = Qt::CopyAction | Qt::MoveAction;
    struct FieldDropCase {
        const char* szName;
        Qt::DropActions offered;
        Qt::KeyboardModifiers modifiers;
        Qt::DropAction expected; // IgnoreAction: refused
    };
    const FieldDropCase cases[] = {
        {"copy or move offered", kCopyOrMove, Qt::NoModifier, Qt::CopyAction},
        {"copy or move offered, Shift held", kCopyOrMove, Qt::ShiftModifier, Qt::CopyAction},
        {"copy or move offered, Ctrl and Shift held", kCopyOrMove, Qt::ControlModifier | Qt::ShiftModifier,
         Qt::CopyAction},
        {"boundary: only a move offered", Qt::MoveAction, Qt::NoModifier, Qt::IgnoreAction},
    };
    for (const FieldDropCase& c : cases) {
        SCOPED_TRACE(c.szName);
        pField->clear();

        const std::vector<Qt::DropAction> answers = fileDropAnswersOf(*pWindow, data, c.offered, c.modifiers, ptField);

        EXPECT_EQ(answers, std::vector<Qt::DropAction>(3, c.expected));
        // The field still takes the path of a file it accepts.
        EXPECT_EQ(pField->text().toStdString(), c.expected == Qt::IgnoreAction ? std::string() : strPath.toStdString());
    }
}

} // namespace
