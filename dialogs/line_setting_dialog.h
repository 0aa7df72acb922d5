#pragma once
// "Line setting": the line and marker style of one curve. The plot view fills the seven values
// from the curve, runs the dialog and applies them only after OK; the dialog knows nothing of
// records.
//
// Dash styles: the line style list shows four patterns (solid, dash, dash-dot,
// dash-dot-dot) while a curve may carry seven (the platform pen styles 0 to 6). A curve whose
// dash the list cannot show (dot, none, inside-frame) keeps it through an unchanged OK: the
// caller asks lineStyleChanged() and dashOfLineStyle() does the mapping.
#include "core/color.h"
#include "core/curve_style_limits.h"

#include <QDialog>

#include <functional>
#include <optional>

class CColorEdit;
class CLineStyleComboBox;
class CNonNegativeIntEdit;
class QPushButton;

// The list index that shows a record's dash: 0 solid, 1 dash, 3 dash-dot -> 2,
// 4 dash-dot-dot -> 3. Dash 2 (dot) shows as 1, and 5 and 6 give 4 and 5, which the list has
// not (dash values of 2 and above are shown as dash - 1).
int lineStyleOfDash(int nDash);
// The dash to store after OK: the original dash when the user left the list alone, else the
// chosen entry (index 2 and above stored as index + 1).
int dashOfLineStyle(int nLineStyle, int nOriginalDash, bool bChanged);

class CLineSettingDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned kHelpTopic = 136;
    static constexpr int kMaxLineWidth = kMaxCurveLineWidth;
    static constexpr int kMaxMarkerSize = kMaxCurveMarkerSize;
    static constexpr int kMarkerStyleCount = 7;
    static constexpr int kLineStyleCount = 4;

    // Picks a colour starting at clrInitial; nullopt on Cancel. Tests replace the default
    // colour dialog with their own.
    using ColorChooser = std::function<std::optional<COLORREF>(COLORREF clrInitial, QWidget* pParent)>;

    explicit CLineSettingDialog(QWidget* pParent = nullptr);

    // Values: set before exec, read after OK.
    COLORREF clrLine = 0;
    COLORREF clrMarkerBorder = 0;
    COLORREF clrMarkerFill = 0;
    unsigned nLineWidth = 0;
    int nMarkerStyle = -1;
    int nLineStyle = -1;
    unsigned nMarkerSize = 0;

    // True once the user picked an entry of the line style list.
    bool lineStyleChanged() const { return bLineStyleChanged; }

    void setColorChooser(ColorChooser chooser) { fnChooseColor = std::move(chooser); }
    // Messages of a refused OK go here (tests collect them); by default a warning box.
    void setMessageSink(std::function<void(const QString&)> fnSink) { fnMessageSink = std::move(fnSink); }

    // The controls, for the tests.
    CNonNegativeIntEdit* lineWidthField() const { return pWidthEdit; }
    CNonNegativeIntEdit* markerSizeField() const { return pMarkerSizeEdit; }
    CLineStyleComboBox* lineStyleList() const { return pLineStyleCombo; }
    CLineStyleComboBox* markerStyleList() const { return pMarkerStyleCombo; }
    CColorEdit* lineColorSample() const { return pLineSample; }
    CColorEdit* markerBorderSample() const { return pBorderSample; }
    CColorEdit* markerFillSample() const { return pFillSample; }

    // The buttons "Choose..." of the line, marker border and marker fill colours.
    void chooseLineColor();
    void chooseMarkerBorderColor();
    void chooseMarkerFillColor();

    // Reads the fields back with their range checks; stays open on a refused value.
    void accept() override;

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    void loadControls();
    bool readUnsigned(CNonNegativeIntEdit* pEdit, unsigned nMaximum, unsigned& nValue);
    void stepMarkerSize(int nDelta);

    CNonNegativeIntEdit* pWidthEdit = nullptr;
    CColorEdit* pLineSample = nullptr;
    CLineStyleComboBox* pLineStyleCombo = nullptr;
    CLineStyleComboBox* pMarkerStyleCombo = nullptr;
    CColorEdit* pBorderSample = nullptr;
    CColorEdit* pFillSample = nullptr;
    CNonNegativeIntEdit* pMarkerSizeEdit = nullptr;
    ColorChooser fnChooseColor;
    std::function<void(const QString&)> fnMessageSink;
    bool bLineStyleChanged = false;
    bool bLoaded = false;
};
