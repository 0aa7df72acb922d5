#pragma once
// A docking pane with its own caption: title, maximise button and close button; the caption is
// drawn active (the highlight colour) while the keyboard focus is inside the pane. It shows one
// child over its whole area. Docked sizes: the thickness when docked at the top or bottom
// (dockedHeight) and at the left or right (dockedWidth) are kept apart, so the frame can store
// both whatever side the pane is on at the time.
#include <QDockWidget>
#include <QRect>
#include <QSize>

class CCaptionButton;
class CDblClkListBox;
class QLabel;
class QMainWindow;

class CCaptBar : public QDockWidget
{
    Q_OBJECT
public:
    // Sizes from the creation record: docked at the left or right (thickness cx), docked at the
    // top or bottom (thickness cy) and floating.
    struct CreateContext
    {
        QSize szVertical;
        QSize szHorizontal;
        QSize szFloating;
    };

    CCaptBar(const QString& strTitle, const CreateContext& context, QMainWindow* pFrame);
    ~CCaptBar() override;

    void setContent(QWidget* pChild);
    QWidget* content() const { return widget(); }
    void setTitle(const QString& strTitle);
    QString title() const;

    // Applies a stored size: the height when docked at the bottom, the width when docked at
    // the left; other sides keep theirs.
    void setDockedSize(int nWidth, int nHeight);
    int dockedWidth() const { return szVertical.width(); }
    int dockedHeight() const { return szHorizontal.height(); }
    QSize floatingSize() const { return szFloating; }
    // The smallest size: room for the close button plus 20 pixels, and the caption.
    QSize minimumSize() const;

    // The maximise button: a pane at the bottom takes all the height the central area allows,
    // one at the left all the width; pressed again it goes back to a seventh of that height
    // (at least its minimum) or a quarter of that width. Other sides: no change.
    void toggleMaximized();
    // The pane's window asked to show maximised (a double-click in the console): maximised as
    // by the button when it is not yet; a maximised pane stays as it is.
    void showMaximizedPane();
    bool isMaximized() const { return bMaximized; }
    void hidePane();
    bool isCaptionActive() const { return bCaptionActive; }
    Qt::DockWidgetArea dockArea() const;

    // A floating frame dropped so low that less than nSizingFrame pixels of it stay above the
    // work area's bottom is moved up until its bottom lies on it; one above the work area's top
    // is moved down to it. The height is kept.
    static QRect clampToWorkArea(const QRect& rcFrame, const QRect& rcWorkArea, int nSizingFrame);

    CCaptionButton* closeButton() const { return pCloseButton; }
    CCaptionButton* maximizeButton() const { return pMaximizeButton; }

    // The pane's list: hidden, and nothing fills it; a double-click on an item "name (N)" with
    // N of 1 or more picks the name (onListDoubleClick).
    CDblClkListBox* listChild() const { return pList; }
    // The list's double-click: the selected item's text up to its first "(" (blanks before it
    // kept) is announced by itemNamePicked when the part between that "(" and the first ")"
    // after it begins with a whole number of 1 or more, read as the C library's "%d" reads
    // (leading white space and a sign allowed, reading ends at the first non-digit). Without a
    // selection, without "(", without ")" after it, or with no number or one below 1: nothing.
    void onListDoubleClick();

signals:
    // A name taken from the list; the main frame keeps the last one.
    void itemNamePicked(const QString& strName);

protected:
    bool event(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void onFocusChanged(QWidget* pOld, QWidget* pNow);
    void onFloatingChanged(bool bFloating);
    // Moves a floating pane back onto its screen's work area (clampToWorkArea).
    void keepOnWorkArea();
    void setCaptionActive(bool bActive);
    void resizeDocked(int nThickness);
    void setMaximizedState(bool bMaximizedNow);
    // A left release over the caption buttons: the action follows where the release is, not
    // which button the press began on.
    void captionButtonReleased(const QPoint& ptCaption);

    QMainWindow* pFrame;
    QWidget* pCaption = nullptr;
    QLabel* pTitleLabel = nullptr;
    CCaptionButton* pCloseButton = nullptr;
    CCaptionButton* pMaximizeButton = nullptr;
    CDblClkListBox* pList = nullptr;
    QSize szVertical;
    QSize szHorizontal;
    QSize szFloating;
    bool bMaximized = false;
    bool bCaptionActive = false;
    bool bResizingProgrammatically = false;
    // The application's focus changes watched; cut when the pane goes, since its content
    // losing the focus as it is destroyed would reach a pane whose caption is gone.
    QMetaObject::Connection focusConnection;
};
