#pragma once
// "Change frequency set": one shown spectrum curve resampled onto a linear range, a uniform or
// automatic uniform set, the SNIP table or a prototype's frequencies, together with its own
// frequencies (change_frequency_set.h). The range runs from the source curve's first to its
// last frequency and is never typed; the option, prototype, step and axes come back from the
// document's freqSetSettings and are stored there on Create.
#include "core/curve_ref.h"

#include <QDialog>

#include <vector>

class CCurveStyleListBox;
class CFrequencySetGroup;
class CInterpolationAxesGroup;
class CTremorDoc;
class QPushButton;

class CChangeFrequencySetDialog : public QDialog {
    Q_OBJECT
public:
    explicit CChangeFrequencySetDialog(CTremorDoc& doc, QWidget* pParent = nullptr);

    int exec() override;
    void OnInitDialog();
    // "Create": a refusal is shown and the dialog stays open.
    void OnOK();

    CFrequencySetGroup* frequencySet() const { return pSet; }
    CCurveStyleListBox* sourceList() const { return pList; }
    CInterpolationAxesGroup* axesGroup() const { return pAxes; }
    QPushButton* createButton() const { return pCreate; }

private:
    void onSourceChanged();

    CTremorDoc& doc;
    std::vector<CurveRef> vecListed;
    CFrequencySetGroup* pSet = nullptr;
    CCurveStyleListBox* pList = nullptr;
    CInterpolationAxesGroup* pAxes = nullptr;
    QPushButton* pCreate = nullptr;
};
