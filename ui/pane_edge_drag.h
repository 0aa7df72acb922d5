#pragma once
// Escape (or the right button) during a drag of a docked pane's edge puts the panes back as they
// were before the drag, as the sizing of a pane always allowed. The frame's own separator drag
// knows no cancel: its start is seen as a left press on the frame between its children, the
// panes' sizes are noted then, and a cancel ends the drag and restores them.
#include <QObject>
#include <QPoint>
#include <QSize>

#include <vector>

class CCaptBar;
class QMainWindow;

class CPaneEdgeDrag : public QObject {
    Q_OBJECT
public:
    // Watches pFrame for as long as it lives (the frame owns this object).
    explicit CPaneEdgeDrag(QMainWindow* pFrame);

    bool isDragging() const { return bDragging; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    struct PaneSize {
        CCaptBar* pPane;
        bool bAcrossRow; // thickness of a pane at the top or bottom (its height), else its width
        int nThickness;
    };

    void begin();
    void end();
    void cancel();

    QMainWindow* pFrame;
    bool bDragging = false;
    std::vector<PaneSize> sizesBefore;
};
