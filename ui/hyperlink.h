#pragma once
// A read-only line that works as a web link: blue, bold, italic and underlined text, a hand
// cursor over it, and a click that opens the product's web page in the interface language in
// the desktop's browser. A drag that selects part of the text opens nothing, so the address
// can still be copied.
#include <QLineEdit>

#include <functional>

class CHyperlinkCtrl : public QLineEdit
{
    Q_OBJECT
public:
    // Opens an address; true when it was handed to a browser.
    using Launcher = std::function<bool(const QString& strUrl)>;

    explicit CHyperlinkCtrl(QWidget* pParent = nullptr);

    // The product page opened by a click: the English page for an English interface, else the
    // Russian one (string table).
    static QString productPage(bool bEnglish);

    // Replaces the desktop's browser (tests).
    void setLauncher(Launcher launcher) { fnLaunch = std::move(launcher); }

    // The font the link is drawn in: Arial, 16 pixels, bold, italic, underlined.
    static QFont linkFont();

protected:
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    Launcher fnLaunch;
};
