#pragma once
// The breadcrumb bar in block style: each component a filled block with its name centred and
// a small black triangle at its right end (the last 15 pixels, which the export folder dialog
// treats as the button of a subfolder menu), the overflow item a block showing "<". The hot
// block turns light blue with a bold name, a frame and a larger triangle. With block style off
// it draws as the plain bar.
#include "ui/kt_crumb_bar.h"

class CBlockCrumbBar : public KtCrumbBar {
    Q_OBJECT
public:
    explicit CBlockCrumbBar(QWidget* pParent = nullptr);

    // The plain bar's fonts and a bold one.
    bool initialize(quint32 uFlags) override;

    bool bBlockMode = false;

    // Pixels at the right end of a block that form its subfolder button.
    static constexpr int kTriangleWidth = 15;

protected:
    int measureItem(const CCrumbItem& item) const override;
    int measureOverflowItem() const override;
    void drawItem(int nIndex, QPainter& painter, const QRect& rect) override;
    void drawOverflowItem(int nTarget, QPainter& painter, const QRect& rect) override;

private:
    QColor clrItem;
    QColor clrHotItem {229, 243, 255};
    QColor clrOverflow {216, 191, 216};
    QColor clrHotOverflow {234, 173, 234};
    QFont fontBold;
};
