#pragma once
// A list that tells its parent of a left double-click: the parent hears of it first, then the
// list's own handling runs (it selects the item under the pointer). The list's own signals of
// the double-click (doubleClicked, itemDoubleClicked, activated) are left unconnected: the parent hears of it
// only through leftDoubleClicked, and the event goes no further up. Items are not edited.
#include <QListWidget>

class CDblClkListBox : public QListWidget
{
    Q_OBJECT
public:
    // The width in pixels over which the list scrolls sideways, however narrow its items.
    static constexpr int kHorizontalExtent = 10000;

    explicit CDblClkListBox(QWidget* pParent = nullptr);

    int horizontalExtent() const { return nHorizontalExtent; }
    void setHorizontalExtent(int nPixels);

signals:
    // A left double-click on the list, sent before the list selects the item under the pointer:
    // what is selected then was chosen by the first click.
    void leftDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void updateGeometries() override;

private:
    int nHorizontalExtent = 0;
};
