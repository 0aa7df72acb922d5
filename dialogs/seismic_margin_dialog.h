#pragma once
// "Оценка запаса сейсмостойкости": the spectra to assess (the shown spectra, all selected at
// first), the reference spectrum and its multiplier, the frequencies of assessment, the peak
// clipping with an optional manual range for the peak width, the report file and which new
// records join the project. Its choices start from the "SMA*" settings and are stored back
// after a successful OK. While it is open the clipped spectra can be previewed over the plot
// view; the preview goes when the dialog closes, whatever closes it. The dialog exists in
// Russian only (its texts read the same in both interface languages); its messages follow the
// interface language.
#include "core/curve_ref.h"
#include "ops/seismic_margin.h"
#include "plot/float_point.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CCurveStyleListBox;
class CFloatEdit;
class CPlotView;
class CRecord;
class CTremorDoc;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CSMADialog : public QDialog {
    Q_OBJECT
public:
    // Chooses the report file: proposed name, filter of the string tables, first folder; the
    // path, or nullopt when the user cancelled.
    using ReportFileChooser =
        std::function<std::optional<QString>(const QString& strProposed, const QString& strFilter, const QString& strFolder)>;

    // The document's records are listed and receive the new records.
    explicit CSMADialog(CTremorDoc& doc, QWidget* pParent = nullptr);
    ~CSMADialog() override;

    // The view that shows the preview; none by default.
    void setView(CPlotView* pView);
    // Replaces the save-file dialog of "Выбрать...".
    void setReportFileChooser(ReportFileChooser fnChooser);

    // Fills the controls from the settings and the document, then runs modally.
    int exec() override;
    void OnInitDialog();
    // Any ending removes the preview from the view first.
    void done(int nResult) override;

    // OK: a field that holds no valid number, a refusal of the assessment or a failed
    // calculation keeps the dialog open; otherwise the assessment is written to the report
    // file, the Messages pane and the document, the settings are stored and the dialog ends
    // with OK.
    void OnOK();
    void OnBrowseReportFile();
    // Rebuilds the preview from the current choices.
    void updatePreview();

    // The choices as they stand.
    CSeismicMarginParams params() const;
    std::vector<CurveRef> pickedSpectra() const;

    CCurveStyleListBox* spectrumList() const { return pList; }
    QComboBox* referenceCombo() const { return pReferenceCombo; }
    QComboBox* frequencyCombo() const { return pFrequencyCombo; }
    QButtonGroup* referenceGroup() const { return pReferenceGroup; }
    QButtonGroup* frequencyGroup() const { return pFrequencyGroup; }
    QButtonGroup* multiplierGroup() const { return pMultiplierGroup; }
    QButtonGroup* clippingGroup() const { return pClippingGroup; }
    CFloatEdit* multiplierEdit() const { return pMultiplier; }
    QLineEdit* reportFileEdit() const { return pReportFile; }
    QCheckBox* addReferenceBox() const { return pAddReference; }
    QCheckBox* addClippedBox() const { return pAddClipped; }
    QCheckBox* manualCorrectionBox() const { return pManual; }
    QCheckBox* previewBox() const { return pPreview; }
    CFloatEdit* manualMinEdit() const { return pManualMin; }
    CFloatEdit* manualMaxEdit() const { return pManualMax; }
    QPushButton* okButton() const { return pOk; }
    // The records drawn over the view by the last preview (a chain), null when none.
    const CRecord* previewRecords() const;
    // The width of each record's peak drawn with it: the k-th pair of points goes with the k-th
    // record of previewRecords.
    const std::vector<CFloatPoint>& previewSegments() const { return vecPreviewSegments; }

private:
    void fillSpectrumCombos();
    void enableManualRange();
    void enableByChoices(bool bAll);
    void OnSpectrumListSelChange();
    void clearPreview();
    void storeSettings() const;

    CTremorDoc& doc;
    QPointer<CPlotView> pView;
    ReportFileChooser fnChooseReportFile;
    // The shown acceleration spectra in list order, the acceleration spectra in the order of
    // the reference combo (the built-in reference is an acceleration spectrum, and FS compares
    // like with like) and every spectrum curve in the order of the frequency combo.
    std::vector<CurveRef> vecListed;
    std::vector<CurveRef> vecReferenceSpectra;
    std::vector<CurveRef> vecAllSpectra;
    std::vector<std::unique_ptr<CRecord>> vecPreview;
    std::vector<CFloatPoint> vecPreviewSegments;

    CCurveStyleListBox* pList = nullptr;
    QButtonGroup* pClippingGroup = nullptr;
    QButtonGroup* pReferenceGroup = nullptr;
    QButtonGroup* pFrequencyGroup = nullptr;
    QButtonGroup* pMultiplierGroup = nullptr;
    QComboBox* pReferenceCombo = nullptr;
    QComboBox* pFrequencyCombo = nullptr;
    CFloatEdit* pMultiplier = nullptr;
    QLineEdit* pReportFile = nullptr;
    QCheckBox* pAddReference = nullptr;
    QCheckBox* pAddClipped = nullptr;
    QCheckBox* pManual = nullptr;
    QLabel* pFromLabel = nullptr;
    QLabel* pToLabel = nullptr;
    CFloatEdit* pManualMin = nullptr;
    CFloatEdit* pManualMax = nullptr;
    QCheckBox* pPreview = nullptr;
    QPushButton* pOk = nullptr;
};
