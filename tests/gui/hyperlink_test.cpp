/*
 * Checks CHyperlinkCtrl in a shown 400 by 60 window, with the control's launcher replaced by a
 * lambda that records each URL it is given. Tests send synthesized mouse events and then inspect
 * that list, so a URL counts as opened only if it reached the launcher. The style test reads the
 * control's palette, font and cursor directly. TearDown puts the interface language back to
 * English, because one test changes this global setting and later tests share it.
 */
#include "ui/hyperlink.h"

#include "core/string_resources.h"
#include "mouse_input.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A link in a window, its clicks going to a recording launcher instead of a browser.
class HyperlinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 60);
        pLink = new CHyperlinkCtrl(&window);
        pLink->setGeometry(10, 10, 380, 30);
        pLink->setText(QStringLiteral(" tremor-qs.example.com "));
        // Returning true reports a successful launch to the control; capturing this sends every
        // URL into the fixture's opened vector.
        pLink->setLauncher([this](const QString& strUrl) {
            opened.push_back(strUrl);
            return true;
        });
        window.show();
    }
    void TearDown() override { setInterfaceLanguage(kLanguageEnglish); }

    QWidget window;
    CHyperlinkCtrl* pLink = nullptr;
    std::vector<QString> opened;
};

TEST_F(HyperlinkTest, AClickOpensTheProductPageOfTheInterfaceLanguage)
{
    struct Case {
        const char* szName;
        int nLanguage;
        bool bEnglish;
    };
    const Case cases[] = {{"English", kLanguageEnglish, true}, {"Russian", kLanguageRussian, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        setInterfaceLanguage(c.nLanguage);
        // Clearing per case makes the size check count only the click made under this language.
        opened.clear();

        // (40, 15) lies inside the link's 380 by 30 area, over its text.
        mouseinput::click(pLink, QPoint(40, 15));

        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], CHyperlinkCtrl::productPage(c.bEnglish));
        EXPECT_TRUE(opened[0].startsWith(u"https://")) << opened[0].toStdString();
    }
    // Without this check, both cases would still pass if the two languages shared one page.
    EXPECT_NE(CHyperlinkCtrl::productPage(true), CHyperlinkCtrl::productPage(false));
}

TEST_F(HyperlinkTest, DraggingAcrossTheTextSelectsItAndOpensNothing)
{
    mouseinput::press(pLink, QPoint(30, 15));
    mouseinput::drag(pLink, QPoint(200, 15));
    mouseinput::release(pLink, QPoint(200, 15));

    EXPECT_TRUE(pLink->hasSelectedText());
    EXPECT_TRUE(opened.empty());
}

TEST_F(HyperlinkTest, OtherButtonsOpenNothing)
{
    mouseinput::click(pLink, QPoint(40, 15), Qt::RightButton);
    mouseinput::click(pLink, QPoint(40, 15), Qt::MiddleButton);
    EXPECT_TRUE(opened.empty());
}

TEST_F(HyperlinkTest, TheLinkIsReadOnlyBlueUnderlinedBoldAndItalic)
{
    EXPECT_TRUE(pLink->isReadOnly());
    EXPECT_EQ(pLink->palette().color(QPalette::Text), QColor(0, 0, 250));
    EXPECT_TRUE(pLink->font().underline());
    EXPECT_TRUE(pLink->font().italic());
    EXPECT_EQ(pLink->font().weight(), QFont::Bold);
    EXPECT_EQ(pLink->cursor().shape(), Qt::PointingHandCursor);
}

} // namespace
