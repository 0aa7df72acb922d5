#include "ui/custom_draw_toolbar.h"

CCustomDrawToolBar::CCustomDrawToolBar(const QString& strTitle, int nButtonSize, QWidget* pParent)
    : QToolBar(strTitle, pParent)
{
    setIconSize(QSize(kImageSize, kImageSize));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setStyleSheet(faceStyleSheet().arg(nButtonSize - 2));
}

QString CCustomDrawToolBar::faceStyleSheet()
{
    // Rules of equal weight: the later wins, so a hot button shows the hot face even when it is
    // also checked. %1 is the inner button side (the side less the two outline pixels). The
    // padding moves the image inside the fixed button: a checked button's image sinks one
    // pixel right and down, a hot one's rises one pixel left and up, and a button both hot and
    // checked keeps it in the middle.
    const auto rgb = [](const QColor& clr) {
        return QStringLiteral("rgb(%1, %2, %3)").arg(clr.red()).arg(clr.green()).arg(clr.blue());
    };
    return QStringLiteral("QToolButton { border: 1px solid transparent; border-radius: 3px;"
                          " min-width: %1px; min-height: %1px; max-width: %1px; max-height: %1px;"
                          " padding: 0px; margin: 0px; }\n")
        + QStringLiteral("QToolButton:pressed { background: %1; border-color: %2; }\n")
              .arg(rgb(clrPressedFill), rgb(clrBorder))
        + QStringLiteral("QToolButton:checked { background: %1; border-color: %2; padding: 2px 0px 0px 2px; }\n")
              .arg(rgb(clrCheckedFill), rgb(clrBorder))
        + QStringLiteral("QToolButton:hover:enabled { background: %1; border-color: %2; border-radius: 0px;"
                         " padding: 0px 2px 2px 0px; }\n")
              .arg(rgb(clrHotFill), rgb(clrBorder))
        + QStringLiteral("QToolButton:hover:checked:enabled { padding: 0px; }\n");
}
