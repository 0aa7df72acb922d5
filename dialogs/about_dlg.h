#pragma once
// The about box: program icon, product line with the version, build line, a line of the maker
// and the maker's web address as a link (CHyperlinkCtrl) that opens the product page.
#include <QDialog>

class CHyperlinkCtrl;
class QLabel;

class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* pParent = nullptr);

    // "Tremor-QS" and the product version.
    static QString productLineText();
    // "(build yy.mmdd)" of a version a.b.yy.mmdd, the day zero-padded to four digits
    // (1.3.25.622 gives "(build 25.0622)"); empty for a version of another form.
    static QString buildLineText(const QString& strProductVersion);

    // Whether the global position lies on the link.
    bool isCursorOverLink(const QPoint& ptGlobal) const;

    CHyperlinkCtrl* link() const { return pLink; }
    QLabel* productLine() const { return pProductLine; }
    QLabel* buildLine() const { return pBuildLine; }
    QLabel* programIconLabel() const { return pIcon; }

protected:
    void showEvent(QShowEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    void applyFonts();
    void setHover(bool bOverLink);

    CHyperlinkCtrl* pLink = nullptr;
    QLabel* pProductLine = nullptr;
    QLabel* pBuildLine = nullptr;
    QLabel* pIcon = nullptr;
    bool bHover = false;
    bool bFontsApplied = false;
};
