/*
 * Sets up a frameless, read-only, centred line in the link's font and colours, and opens the
 * product page when the left button is released over it. The address comes from the string table
 * in the interface's language. It goes to the launcher, which by default hands it to the desktop;
 * setLauncher can replace it.
 */
#include "ui/hyperlink.h"

#include "core/string_resources.h"
#include "platform/url_launcher.h"

#include <QMouseEvent>
#include <QPalette>

namespace {
constexpr unsigned kStrProductPage = 25804;
} // namespace

CHyperlinkCtrl::CHyperlinkCtrl(QWidget* pParent)
    : QLineEdit(pParent), fnLaunch([](const QString& strUrl) { return openUrlWithDesktop(strUrl); })
{
    setReadOnly(true);
    setFrame(false);
    setAlignment(Qt::AlignHCenter);
    setFont(linkFont());
    setCursor(Qt::PointingHandCursor);
    // The link lies on the dialog's face, not in a white edit field.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 250));
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    setPalette(palette);
}

QString CHyperlinkCtrl::productPage(bool bEnglish)
{
    // Trimmed, so spaces around the stored address do not reach the browser.
    return loadString(kStrProductPage, bEnglish ? kLanguageEnglish : kLanguageRussian).trimmed();
}

QFont CHyperlinkCtrl::linkFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    font.setUnderline(true);
    return font;
}

void CHyperlinkCtrl::mouseMoveEvent(QMouseEvent* pEvent)
{
    QLineEdit::mouseMoveEvent(pEvent);
    // A host may have changed the font while the pointer was elsewhere.
    if (font() != linkFont())
        setFont(linkFont());
}

void CHyperlinkCtrl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QLineEdit::mouseReleaseEvent(pEvent);
    // Releases of other buttons, and a release that ends a drag selecting text, open nothing.
    if (pEvent->button() != Qt::LeftButton || hasSelectedText())
        return;
    if (parentWidget() != nullptr)
        parentWidget()->setFocus(Qt::MouseFocusReason);
    update();
    // An empty launcher opens nothing, and its answer is not used.
    if (fnLaunch)
        (void)fnLaunch(productPage(isInterfaceEnglish()));
}
