#pragma once
// "Построение спектра с частотно-зависимым демпфированием из акселерограммы (RG 1.6)": the
// accelerograms of the page (only those on the plot while the box is ticked) and a frequency
// set; "Построить" adds one spectrum with RG 1.61 damping per selected accelerogram
// (rg161_damping.h). The dialog exists with Russian texts only, shown in both interface
// languages; its messages and captions follow the interface language. The class keeps the
// program's name.
#include "core/curve_ref.h"

#include <QDialog>

#include <vector>

class CCurveStyleListBox;
class CFrequencySetGroup;
class CTremorDoc;
class QCheckBox;
class QPushButton;

class CSpectrumFromAccelRG16 : public QDialog {
    Q_OBJECT
public:
    // The document's records are listed and receive the spectra; its calculation settings
    // remember the frequency set.
    explicit CSpectrumFromAccelRG16(CTremorDoc& doc, QWidget* pParent = nullptr);

    // Fills the controls from the inputs, then runs modally.
    int exec() override;
    void OnInitDialog();

    void OnOK();
    void fillRecordList();

    CCurveStyleListBox* curveList() const { return pList; }
    QCheckBox* onlyPlottedBox() const { return pOnlyPlotted; }
    QPushButton* buildButton() const { return pBuild; }
    CFrequencySetGroup* frequencySet() const { return pFrequencySet; }

private:
    void OnOnlyPlottedClicked();
    void OnSelectionChanged();
    void restoreLastUsedSet();

    CTremorDoc& doc;
    std::vector<CurveRef> vecListed;
    CCurveStyleListBox* pList = nullptr;
    QCheckBox* pOnlyPlotted = nullptr;
    CFrequencySetGroup* pFrequencySet = nullptr;
    QPushButton* pBuild = nullptr;
};
