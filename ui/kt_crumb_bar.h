#pragma once
// The breadcrumb bar: a folder path as a row of items, one per component, the item under the
// mouse lit, clicks and double-clicks of each button reported to the owner, and an edit field
// over the bar in which the user types a whole new path. When the row does not fit, the
// leading components give way to one overflow item at the left. The text and geometry rules
// live in core/crumb_path; this class measures, paints and reacts to the mouse.
#include "core/crumb_path.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

// One component of the bar.
struct CCrumbItem {
    QString strText;    // the component (escaped separators made single)
    QString strDisplay; // the text drawn
    int nWidth = -1;    // pixels; -1 until measured
    int nIndex = -1;
    quintptr dwData = 0;
    QRect rcItem {};    // where it was drawn last; kept while it is hidden
};

// What a notification of the bar carries; valid during the signal only.
struct CrumbNotification {
    int nCode = 0;
    int nItem = -1;  // -1: the empty part of the bar, or an edited path
    QString strPath; // the item's path, or the bar's path for none
    QPoint pt;       // client coordinates of the click; (0, 0) for an edited path
};

// Notification codes.
constexpr int CRUMBN_LCLICK = 1000;
constexpr int CRUMBN_RCLICK = 1001;
constexpr int CRUMBN_MCLICK = 1002;
constexpr int CRUMBN_LDBLCLK = 1003;
constexpr int CRUMBN_RDBLCLK = 1004;
constexpr int CRUMBN_MDBLCLK = 1005;
constexpr int CRUMBN_PATHEDITED = 1010;

// Behaviour flags.
constexpr quint32 CRUMB_EDIT_EMPTY_ONLY = 0x10;
constexpr quint32 CRUMB_EDIT_LCLICK = 0x100;
constexpr quint32 CRUMB_EDIT_LDBLCLK = 0x200;
constexpr quint32 CRUMB_EDIT_RCLICK = 0x400;
constexpr quint32 CRUMB_EDIT_RDBLCLK = 0x800;
constexpr quint32 CRUMB_EDIT_MCLICK = 0x1000;
constexpr quint32 CRUMB_EDIT_MDBLCLK = 0x2000;
constexpr quint32 CRUMB_LAST_NOT_HOT = 0x10000;
constexpr quint32 CRUMB_LAST_NO_CLICK = 0x20000;
constexpr quint32 CRUMB_LAST_PLAIN = 0x40000;

class KtCrumbBar : public QWidget {
    Q_OBJECT
public:
    explicit KtCrumbBar(QWidget* pParent = nullptr);
    ~KtCrumbBar() override;

    // Stores the flags and takes the fonts from the parent: normal, and underlined for the hot
    // item. Always true.
    virtual bool initialize(quint32 uFlags);

    // Settings the owner writes before refresh.
    QString strPath;
    QString strSeparator = QStringLiteral("\\");
    int nSeparatorMode = kCrumbSeparatorAfter;
    CCrumbItem overflowItem {QString(), QStringLiteral("[<<]")};
    quint32 dwFlags = 0;
    QColor clrText;
    QColor clrHotText;
    int nLeftMargin = 0;
    int nSpacing = 0;

    // A solid background of the first colour, or a gradient from the first to the second.
    void setBackground(const QColor& clrFrom, const QColor& clrTo, bool bGradient);

    // Splits strPath into the items; call after every change of strPath.
    bool refresh();
    bool setPath(const QString& strNewPath);
    // Display texts are formatted (formatItemText) when bFormat is set, except the last one
    // under CRUMB_LAST_PLAIN.
    bool setItems(const QStringList& texts, bool bFormat, const std::vector<quintptr>* pData = nullptr);
    // False, with nothing changed, when the lists differ in length.
    bool setItemArrays(const QStringList& texts, const QStringList& displays,
                       const std::vector<quintptr>* pData = nullptr);
    void clearItems();

    int itemCount() const { return static_cast<int>(items.size()); }
    const CCrumbItem& item(int nIndex) const { return *items[static_cast<std::size_t>(nIndex)]; }
    quintptr itemData(int nIndex) const;
    bool setItemData(int nIndex, quintptr uData);
    // The path of an item (ending with the separator); all items for -1.
    QString itemPath(int nIndex) const;

    QFont normalFont() const { return fontNormal; }
    QFont hotFont() const { return fontHot; }
    void setNormalFont(const QFont& font) { fontNormal = font; }
    void setHotFont(const QFont& font) { fontHot = font; }

    // The item under a point (the deepest hidden component for the overflow item), -1 for
    // none. Works out the layout first when it is stale.
    int hitTest(const QPoint& point);
    bool isOverflowShown() const { return bOverflowShown; }
    int firstVisibleItem() const { return nFirstVisible; }
    int hotItem() const { return nHotItem; }
    // The edit field over the bar while it is open.
    QWidget* editField() const;

    // Opens the edit field over the bar with the whole path selected.
    void beginEdit();

signals:
    void crumbNotify(const CrumbNotification& notification);

protected:
    virtual QString formatItemText(int nIndex, const QString& strText, int nMode) const;
    virtual int measureItem(const CCrumbItem& item) const;
    virtual int measureOverflowItem() const;
    virtual void drawBackground(QPainter& painter, const QRect& rect);
    virtual void drawItem(int nIndex, QPainter& painter, const QRect& rect);
    virtual void drawOverflowItem(int nTarget, QPainter& painter, const QRect& rect);
    virtual void onItemClick(int nItem, const QPoint& point, quint32 uEditFlag, int nCode);
    virtual void onItemContextMenu(int nItem);
    virtual void onPathEdited(const QString& strText);
    void notifyParent(int nItem, int nCode, const QPoint& point);

    void paintEvent(QPaintEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

    bool isHot(int nIndex) const { return nIndex >= 0 && nIndex == nHotItem; }
    QFont fontNormal;
    QFont fontHot;

private:
    void layoutItems();
    void endEdit(const std::optional<QString>& text);

    std::vector<std::unique_ptr<CCrumbItem>> items;
    bool bGradient = false;
    QColor clrBackground;
    QColor clrGradientFrom;
    QColor clrGradientTo;
    bool bLayoutDirty = true;
    int nFirstVisible = 0;
    int nHotItem = -1;
    bool bOverflowShown = false;
    bool bDoubleClick = false;
    CrumbLayout layout;
    CrumbSpans spans;
    class CEdit;
    CEdit* pEdit = nullptr;
};
