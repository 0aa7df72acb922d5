#pragma once
// "Construction of Fourier spectra": the accelerograms of the page in a list; the one picked
// shows its Fourier amplitude spectrum (ops/fourier_spectrum.h) in the dialog's plot or, after
// "Digitization", as a two-column listing ("Graphic" goes back). Nothing joins the project;
// only "Close" ends the dialog.
#include "core/curve_ref.h"
#include "ops/fourier_spectrum.h"
#include "plot/graphic_ctrl.h"

#include <QDialog>

#include <functional>
#include <vector>

class CCurveStyleListBox;
class CRecord;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;

class CFurieSpectrumDlg : public QDialog {
    Q_OBJECT
public:
    // The chain from pFirstRecord is listed; it is not changed and must outlive the dialog.
    explicit CFurieSpectrumDlg(const CRecord* pFirstRecord, QWidget* pParent = nullptr);
    ~CFurieSpectrumDlg() override;

    // Fills the controls, then runs modally.
    int exec() override;
    // Lists the shown accelerograms, or every one when none is shown (the check box then
    // cleared), selects the first and shows its spectrum in the plot.
    void OnInitDialog();
    // "Only active records": lists again, selects the first and shows its spectrum.
    void OnOnlyActiveClicked();
    // The spectrum of the picked curve in the plot, and in the listing while that is on show;
    // an empty plot without one.
    void OnSelChange();
    // "Digitization" shows the listing, written for the spectrum on show when it is not yet,
    // "Graphic" the plot.
    void OnDigitization();
    void OnGraphic();

    // The spectrum on show; empty without one.
    const CFourierSpectrum& spectrum() const { return current; }
    bool onlyActive() const { return bOnlyActive; }

    CCurveStyleListBox* curveList() const { return pList; }
    QCheckBox* onlyActiveBox() const { return pOnlyActive; }
    QPushButton* digitizationButton() const { return pDigitization; }
    QPushButton* graphicButton() const { return pGraphic; }
    CGraphicCtrl* plot() const { return pPlot; }
    // The listing; it holds the spectrum on show while it is shown, and is empty while it has not
    // been shown since the spectrum changed.
    QPlainTextEdit* listingEdit() const { return pListing; }

    // Where the refusal of a curve too short goes; by default a warning box over the dialog.
    // Tests collect it instead.
    void setMessageSink(std::function<void(const QString&)> fnSink) { fnMessageSink = std::move(fnSink); }

private:
    void fillList();
    void selectFirst();
    // The listing of the spectrum on show into the edit.
    void writeListing();

    const CRecord* pFirst;
    std::vector<CurveRef> vecListed;
    bool bOnlyActive = true;
    // The spectrum the plot holds, and the curve set over its arrays.
    CFourierSpectrum current;
    // The listing holds the spectrum on show.
    bool bListingWritten = false;
    GraphCurve curve;
    GraphCurveSet curveSet;
    CCurveStyleListBox* pList = nullptr;
    QCheckBox* pOnlyActive = nullptr;
    QPushButton* pDigitization = nullptr;
    QPushButton* pGraphic = nullptr;
    QPushButton* pClose = nullptr;
    CGraphicCtrl* pPlot = nullptr;
    QPlainTextEdit* pListing = nullptr;
    QStackedLayout* pViews = nullptr;
    std::function<void(const QString&)> fnMessageSink;
};
