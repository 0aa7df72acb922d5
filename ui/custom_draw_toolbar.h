#pragma once
// The toolbar of the main window: flat buttons whose hot, pressed and checked faces are warm
// yellow with a brown outline (a hot face square-cornered, a checked or pressed one rounded).
#include <QColor>
#include <QToolBar>

class CCustomDrawToolBar : public QToolBar
{
    Q_OBJECT
public:
    static inline const QColor clrHotFill{255, 240, 125};
    static inline const QColor clrPressedFill{255, 240, 125};
    static inline const QColor clrCheckedFill{255, 217, 108};
    static inline const QColor clrBorder{192, 138, 48};

    // nButtonSize: the side of a button in pixels (39 top, 32 left and right); images are 24.
    CCustomDrawToolBar(const QString& strTitle, int nButtonSize, QWidget* pParent = nullptr);

    static constexpr int kImageSize = 24;
    // The style sheet that gives the faces.
    static QString faceStyleSheet();
};
