#pragma once
// The third page of the generation window: the generation parameters of the session (time
// step, cut-off frequency, FFT period, ZPA correction, high-pass filter, seed, iterations per
// run), Generate, Save, Cancel and Reset, and three views of the results: the response
// spectrum against the target (RS), the three time histories (TH) and the deviation from the
// target with its statistics (ERR).
//
// Accelerations (the ZPA, the spectra and the acceleration history) are shown and typed in the
// current unit of acceleration, the other histories in theirs; the session keeps base units.
//
// States: idle (Generate enabled, parameters editable), running (a run on the session's worker;
// Generate disabled until its progress arrives) and results (Generate continues the record,
// Save keeps it, Cancel discards it). The page is a listener of the session, which reports a
// finished run on the user-interface thread.
#include "dialogs/generation_page_parts.h"
#include "generation/generation_listener.h"

#include <QString>
#include <QWidget>

#include <array>

class CFloatEdit;
class CGenerationSession;
class CGraphicCtrl;
class CNonNegativeIntEdit;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

class CGenerationTabForm : public QWidget, public GenerationListener {
    Q_OBJECT
public:
    // The three views in the order of their radio buttons.
    enum View { kViewSpectrum, kViewHistories, kViewDeviation };

    // Registers the page with pSession, which is borrowed and must outlive the page.
    CGenerationTabForm(CGenerationSession* pSession, QWidget* pParent);
    // Leaves the session's listeners.
    ~CGenerationTabForm() override;

    // From an accepted Generate until Cancel or Reset: the window keeps the page current.
    bool isRunning() const { return bRunning; }
    // The page becomes current: fields from the session, the focus on Generate.
    void refresh();

    void OnGenerate();
    void OnCancel();
    void OnReset();
    void OnSave();
    void OnNewSeed();
    // Opens the frequency-scale dialog; after OK the deviation is checked again.
    void OnChangeScale();
    void showView(View view);

    void onGenerationProgress(int nDone, int nRequested) override;
    // The run's record is not kept: the page goes back to idle, as after Cancel, and says why.
    void onGenerationFailed() override;
    void onSaveGenerationResults(const CGeneratedSpectrum&, const CGeneratedTimeHistory&, std::uint64_t,
                                 int) override
    {
    }
    void onCloseGeneration() override {}

    // The progress of the current record: range 0 to the iterations per run, position the
    // iterations done (it passes the range when a record is continued).
    int progressMaximum() const { return nProgressMaximum; }
    int progressPosition() const { return nProgressPosition; }

    CFloatEdit* timeStepEdit() const { return pTimeStep; }
    CFloatEdit* cutoffEdit() const { return pCutoff; }
    CFloatEdit* fftPeriodEdit() const { return pFftPeriod; }
    QCheckBox* zpaBox() const { return pZpaBox; }
    CFloatEdit* zpaEdit() const { return pZpa; }
    QCheckBox* highPassBox() const { return pHighPassBox; }
    CFloatEdit* lowCutEdit() const { return pLowCut; }
    CNonNegativeIntEdit* seedEdit() const { return pSeed; }
    QPushButton* newSeedButton() const { return pNewSeed; }
    CNonNegativeIntEdit* iterationsEdit() const { return pIterations; }
    QPushButton* generateButton() const { return pGenerate; }
    QPushButton* saveButton() const { return pSave; }
    QPushButton* cancelButton() const { return pCancel; }
    QPushButton* resetButton() const { return pReset; }
    QPushButton* changeButton() const { return pChange; }
    QRadioButton* viewButton(View view) const { return radioViews[view]; }
    // 0 the RS plot, 1 to 3 acceleration, velocity, displacement, 4 the deviation.
    CGraphicCtrl* plot(int nIndex) const { return plots[static_cast<std::size_t>(nIndex)]; }
    QLabel* infoLabel() const { return pInfo; }
    // The unit behind the ZPA field, and the titles of the three time histories.
    QLabel* zpaUnitLabel() const { return pZpaUnit; }
    QLabel* historyLabel(int nQuantity) const { return historyLabels[static_cast<std::size_t>(nQuantity)]; }
    QTableWidget* statisticsList() const { return pStatistics; }

signals:
    // Reset failed: the window is to be cancelled.
    void windowCancelRequested();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    // The window comes back after another unit was chosen in the main window: the ZPA field
    // and the labels are shown in the current units.
    bool event(QEvent* pEvent) override;

private:
    bool saveFields(QWidget* pPromptParent = nullptr);
    // The fields from the session, in the current units, and the plots redrawn.
    void loadFields();
    // The current unit of acceleration for the ZPA, and the units of the time histories.
    void showUnits();
    // The parameter fields, the check boxes, ">>" and Generate; the ZPA and low-cut fields
    // follow their check boxes.
    void enableParameters(bool bEnable);
    void enableValueFields();
    // Back to idle: the run stopped and its record discarded.
    void showIdle();
    // The range text and the statistics of the session's deviation block.
    void refreshStatistics();
    // Parameter 0.66 and value 0.33 of the list's client width.
    void fitStatisticsColumns(int nClientWidth);
    QWidget* fieldOfError(int nNumber) const;
    QWidget* makeView();

    CGenerationSession* pSession;
    bool bRunning = false;
    int nProgressMaximum = 0;
    int nProgressPosition = 0;
    CBoundFields fields;
    CFloatEdit* pTimeStep = nullptr;
    CFloatEdit* pCutoff = nullptr;
    CFloatEdit* pFftPeriod = nullptr;
    QCheckBox* pZpaBox = nullptr;
    CFloatEdit* pZpa = nullptr;
    QLabel* pZpaUnit = nullptr;
    // The unit the ZPA is shown and typed in (shown value = held value × factor).
    double dAccelerationFactor = 1.0;
    QString strAccelerationUnit;
    std::array<QLabel*, 3> historyLabels{};
    QCheckBox* pHighPassBox = nullptr;
    CFloatEdit* pLowCut = nullptr;
    CNonNegativeIntEdit* pSeed = nullptr;
    QPushButton* pNewSeed = nullptr;
    CNonNegativeIntEdit* pIterations = nullptr;
    QPushButton* pGenerate = nullptr;
    QPushButton* pSave = nullptr;
    QPushButton* pCancel = nullptr;
    QPushButton* pReset = nullptr;
    QPushButton* pChange = nullptr;
    std::array<QRadioButton*, 3> radioViews{};
    QButtonGroup* pViews = nullptr;
    QStackedWidget* pViewStack = nullptr;
    std::array<CGraphicCtrl*, 5> plots{};
    QLabel* pInfo = nullptr;
    QTableWidget* pStatistics = nullptr;
};
