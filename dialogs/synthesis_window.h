#pragma once
// The synthesis window: a modeless window of the main frame in which the user picks a prototype
// among the accelerograms of every page, sets a time limit and an iteration limit, may
// pre-interpolate the target spectra (the visible and active spectrum curves of the current
// page) and runs the synthesis. Each run goes on a worker thread (CSynthesisSession); two plots
// show the target and result spectra and the misfit against time. After a run the user can
// continue it with new limits, save its results or reset the window.
//
// The worker never waits for the window: it publishes copies under the session's lock and its
// hooks only queue calls to the window, which then copies the published results for its plots.
// The window keeps copies of the prototypes and the targets; it reads the records only through
// its host, at opening, at a new Generate and at Save.
#include "generation/accelerogram_prototype.h"
#include "generation/synthesis_session.h"
#include "generation/synthesis_targets.h"
#include "plot/graphic_ctrl.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class CNonNegativeIntEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class SynthesisHost;
struct SynthesisSaveChoices;
struct SynthesisSaveItem;

class CSVarnikAccelerogrammFromSpectrumsDialog : public QDialog {
    Q_OBJECT
public:
    // The limit fields' range.
    static constexpr int kMinLimit = 1;
    static constexpr int kMaxLimit = 65000;
    // The window's smallest size.
    static constexpr int kMinWidth = 600;
    static constexpr int kMinHeight = 530;

    // The runs, the progress bar and the residual's time axis read clock (tests put their own).
    explicit CSVarnikAccelerogrammFromSpectrumsDialog(QWidget* pParent, SynthesisClock clock = steadySynthesisClock());
    // Stops a run and joins its worker before anything of the window goes.
    ~CSVarnikAccelerogrammFromSpectrumsDialog() override;

    // The frame; the window takes the prototypes and the targets from it at once.
    void setHost(SynthesisHost* pSynthesisHost);
    SynthesisHost* host() const { return pHost; }

    // What the host does before it destroys the window: stops a run and joins its worker, hides.
    void cancel();

    // The save question: the items with their ticks and where they go, none on Cancel. By
    // default the modal "Saving synthesis results"; tests answer it themselves.
    using SaveQuestion = std::function<std::optional<SynthesisSaveChoices>(std::vector<SynthesisSaveItem>)>;
    void setSaveQuestion(SaveQuestion question);

    const CSynthesisSession& session() const { return synthesisSession; }
    bool isRunning() const { return bRunning; }
    int prototypeCount() const { return static_cast<int>(vecPrototypes.size()); }
    const SynthesisTargets& targets() const { return targetSet; }
    // The controls, for the tests.
    QComboBox* prototypeList() const { return pPrototypes; }
    CNonNegativeIntEdit* timeLimitEdit() const { return pTimeLimit; }
    CNonNegativeIntEdit* iterationLimitEdit() const { return pIterationLimit; }
    QLabel* pointCountLabel() const { return pPointCount; }
    QLabel* timeStepLabel() const { return pTimeStep; }
    QLabel* timeLimitLabel() const { return pTimeLimitDone; }
    QLabel* iterationLimitLabel() const { return pIterationLimitDone; }
    QCheckBox* preinterpolateBox() const { return pPreinterpolate; }
    QRadioButton* densityButton(SynthesisGridDensity density) const;
    QPushButton* generateButton() const { return pGenerate; }
    QPushButton* saveButton() const { return pSave; }
    QPushButton* cancelButton() const { return pCancel; }
    QPushButton* stopButton() const { return pStop; }
    QProgressBar* progressBar() const { return pProgress; }
    CGraphicCtrl* spectraPlot() const { return pSpectraPlot; }
    CGraphicCtrl* residualPlot() const { return pResidualPlot; }

    // Esc is Cancel while no run is going on.
    void reject() override;
    void accept() override {}

private:
    void buildControls();
    void OnGenerate();
    void OnSave();
    void OnCancelButton();
    void OnStop();
    void OnPreinterpolateClicked();
    void OnPrototypeChanged();
    void updateGenerateButton();
    // On the user-interface thread, queued by the worker's hooks.
    void OnSynthesisProgress(int nPercent);
    void OnSynthesisFinished();
    // The window's target set becomes targets; the spectra plot draws them in their colours.
    void setTargets(SynthesisTargets targets);
    // The curve sets of the plots over the window's copies of the published results.
    void showPublished();
    void setRunning(bool bRun);
    SynthesisGridDensity selectedDensity() const;

    SynthesisHost* pHost = nullptr;
    std::vector<CAccelerogramPrototype> vecPrototypes;
    // The prototype of the synthesis (the list is disabled after its first run).
    int nRunPrototype = -1;
    SynthesisTargets targetSet;
    CSynthesisSession synthesisSession;
    bool bRunning = false;
    SaveQuestion saveQuestion;

    // What the plots draw: the window's target set (always the one it acts on) and the last
    // published results and residual.
    SynthesisSnapshot shown;
    std::vector<GraphCurve> vecTargetCurves;
    std::vector<GraphCurve> vecResultCurves;
    GraphCurve residualCurve;
    GraphCurveSet targetCurveSet;
    GraphCurveSet resultCurveSet;
    GraphCurveSet residualCurveSet;

    QComboBox* pPrototypes = nullptr;
    QLabel* pPointCount = nullptr;
    QLabel* pTimeStep = nullptr;
    CNonNegativeIntEdit* pTimeLimit = nullptr;
    QLabel* pTimeLimitDone = nullptr;
    CNonNegativeIntEdit* pIterationLimit = nullptr;
    QLabel* pIterationLimitDone = nullptr;
    QCheckBox* pPreinterpolate = nullptr;
    QRadioButton* pCoarse = nullptr;
    QRadioButton* pOptimal = nullptr;
    QRadioButton* pFine = nullptr;
    QPushButton* pGenerate = nullptr;
    QPushButton* pSave = nullptr;
    QPushButton* pCancel = nullptr;
    QPushButton* pStop = nullptr;
    QProgressBar* pProgress = nullptr;
    CGraphicCtrl* pSpectraPlot = nullptr;
    CGraphicCtrl* pResidualPlot = nullptr;
};
