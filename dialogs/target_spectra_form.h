#pragma once
// The first page of the generation window: the library's working grid for the target spectrum
// (number of points, minimum and maximum frequency, interpolation) over the session's fields,
// applied through the library's check, and a plot of the target and the target on the grid.
// The damping is shown, not edited.
#include "dialogs/generation_page_parts.h"

#include <QPointer>
#include <QWidget>

class CFloatEdit;
class CGenerationSession;
class CGraphicCtrl;
class CNonNegativeIntEdit;
class QComboBox;
class QLineEdit;
class QPushButton;

class CTargetSpectraForm : public QWidget {
    Q_OBJECT
public:
    // pSession is borrowed from the window and outlives the page.
    CTargetSpectraForm(CGenerationSession* pSession, QWidget* pParent);
    ~CTargetSpectraForm() override;

    // Edits not yet applied: the window refuses to leave the page.
    bool isChanged() const { return bChanged; }
    // The page becomes current, or the window active again: fields from the session, the focus
    // in No. of Points. After a refused Apply the field it named keeps the focus, its whole
    // text selected, until the user moves the focus or edits.
    void refresh();
    // Fields from the session, the focus left where it is (the window became active while
    // another page is current).
    void loadFields();

    void OnApply();
    void OnReset();

    QLineEdit* dampingEdit() const { return pDamping; }
    CNonNegativeIntEdit* pointCountEdit() const { return pPointCount; }
    CFloatEdit* minFrequencyEdit() const { return pMinFrequency; }
    CFloatEdit* maxFrequencyEdit() const { return pMaxFrequency; }
    QComboBox* interpolationList() const { return pInterpolation; }
    QPushButton* applyButton() const { return pApply; }
    QPushButton* resetButton() const { return pReset; }
    CGraphicCtrl* plot() const { return pPlot; }

signals:
    // Reset failed: the window is to be cancelled.
    void windowCancelRequested();

private:
    // CBoundFields::save, and the interpolation choice.
    bool saveFields(QWidget* pPromptParent = nullptr);
    void OnFieldChanged();
    // After an accepted Apply or Reset: the session's values shown, nothing left to apply.
    void showApplied();
    QWidget* fieldOfError(int nNumber) const;
    // The field a refused Apply has focused, while it still holds the window's focus.
    QWidget* refusedFieldWithFocus() const;

    CGenerationSession* pSession;
    bool bChanged = false;
    // The field the last refused Apply focused; null once the focus or the values moved on.
    QPointer<QWidget> pRefusedField;
    // The application's focus changes watched; cut when the page goes, since its fields losing
    // the focus as they are destroyed would call into a page that is no longer one.
    QMetaObject::Connection focusConnection;
    CBoundFields fields;
    QLineEdit* pDamping = nullptr;
    CNonNegativeIntEdit* pPointCount = nullptr;
    CFloatEdit* pMinFrequency = nullptr;
    CFloatEdit* pMaxFrequency = nullptr;
    QComboBox* pInterpolation = nullptr;
    QPushButton* pApply = nullptr;
    QPushButton* pReset = nullptr;
    CGraphicCtrl* pPlot = nullptr;
};
