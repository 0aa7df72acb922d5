/*
 * Builds the synthesis window's controls and drives a run through synthesisSession. OnGenerate
 * starts a new synthesis or continues the existing one, and setRunning locks the inputs. The
 * session's hooks queue OnSynthesisProgress and OnSynthesisFinished back onto the window, and both
 * call showPublished, which copies the session's snapshot into shown and repoints the three
 * GraphCurveSet fields at that copy and at targetSet. OnCancelButton either returns a finished
 * synthesis to the ready state or closes through the host. OnSave hands the snapshot and the run's
 * prototype to the save question and then to the host. The destructor and cancel stop and join the
 * worker before the window's members go.
 */
#include "dialogs/synthesis_window.h"

#include "commands/synthesis_commands.h"
#include "core/console_output.h"
#include "core/document_strings.h"
#include "core/string_resources.h"
#include "dialogs/save_varnik_dialog.h"
#include "generation/synthesis_window_strings.h"
#include "io/message_format.h"
#include "ops/response_spectra_strings.h"
#include "ui/non_negative_int_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstddef>
#include <utility>

namespace {

// The plot's view of curves held elsewhere; valid while they are unchanged.
void pointCurves(const SynthesisCurveSet& curves, std::vector<GraphCurve>& vecCurves, GraphCurveSet& set)
{
    // Cleared first so the vector ends with exactly one GraphCurve per curve, in the same order as
    // curves.
    vecCurves.clear();
    // Each curve is drawn with the shorter of its x and y lengths, so one with 50 x values and 48
    // y values gives 48 points and no read goes past either vector.
    for (const SynthesisCurve& curve : curves)
        vecCurves.push_back(GraphCurve{static_cast<int>(std::min(curve.vecX.size(), curve.vecY.size())),
                                       curve.vecX.data(), curve.vecY.data(), curve.fDamping});
    // Built after the loop because push_back may reallocate and move data(); a pointer taken
    // earlier could be left dangling.
    set = GraphCurveSet{static_cast<int>(vecCurves.size()), vecCurves.data()};
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the close, minimize and
// maximize buttons, so the window is left through its own buttons or Esc.
CSVarnikAccelerogrammFromSpectrumsDialog::CSVarnikAccelerogrammFromSpectrumsDialog(QWidget* pParent,
                                                                                   SynthesisClock clock)
    : QDialog(pParent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), synthesisSession(std::move(clock))
{
    setWindowTitle(loadString(kStrSynthesisCaption));
    setMinimumSize(kMinWidth, kMinHeight);
    // Must come before the hooks and the lines below, which use pResidualPlot, pStop and the other
    // control pointers that start as nullptr.
    buildControls();

    // The hooks run on the worker: they only queue. A call queued to a window that is gone is
    // dropped with it.
    QPointer<CSVarnikAccelerogrammFromSpectrumsDialog> guarded(this);
    synthesisSession.setHooks(
        [guarded](const SynthesisProgress& progress) {
            // The percent is copied out, so the queued lambda holds no reference to progress,
            // which is only guaranteed for the hook's call.
            const int nPercent = progress.nPercent;
            // The lambda checks guarded again on the user-interface thread, because the window may
            // be destroyed between the queueing on the worker and the call.
            QMetaObject::invokeMethod(
                guarded.data(), [guarded, nPercent] { if (guarded) guarded->OnSynthesisProgress(nPercent); },
                Qt::QueuedConnection);
        },
        [guarded](SynthesisRunEnd) {
            // The end hook ignores its argument; OnSynthesisFinished reads the totals from the
            // session itself.
            QMetaObject::invokeMethod(
                guarded.data(), [guarded] { if (guarded) guarded->OnSynthesisFinished(); }, Qt::QueuedConnection);
        });

    // The residual plot keeps this pointer; showPublished refills residualCurveSet in place rather
    // than handing over a new set.
    pResidualPlot->setResidual(&residualCurveSet);
    // The done labels, Stop and the bar appear only once a run starts or ends; Save waits for a
    // finished synthesis.
    pTimeLimitDone->hide();
    pIterationLimitDone->hide();
    pStop->hide();
    pProgress->hide();
    pSave->setEnabled(false);
    // Optimal is the density selected at first; the next call disables all three buttons while the
    // box is unticked.
    pOptimal->setChecked(true);
    OnPreinterpolateClicked();
    // The list is still empty here (index -1), so the labels get their bare captions and Generate
    // is disabled.
    OnPrototypeChanged();
    resize(760, 560);
}

CSVarnikAccelerogrammFromSpectrumsDialog::~CSVarnikAccelerogrammFromSpectrumsDialog()
{
    // Stop first so the worker can end, then join, so no hook is still running while the members
    // it reaches are destroyed.
    synthesisSession.stop();
    synthesisSession.join();
}

void CSVarnikAccelerogrammFromSpectrumsDialog::buildControls()
{
    auto* pPrototypeGroup = new QGroupBox(loadString(kStrPrototypeGroup), this);
    pPrototypes = new QComboBox(pPrototypeGroup);
    pPointCount = new QLabel(pPrototypeGroup);
    pTimeStep = new QLabel(pPrototypeGroup);
    auto* pPrototypeLayout = new QVBoxLayout(pPrototypeGroup);
    pPrototypeLayout->addWidget(pPrototypes);
    pPrototypeLayout->addWidget(pPointCount);
    pPrototypeLayout->addWidget(pTimeStep);

    pTimeLimit = new CNonNegativeIntEdit(this);
    pTimeLimit->setRange(kMinLimit, kMaxLimit);
    // The limit fields start at 300 and 40; both are held to kMinLimit..kMaxLimit.
    pTimeLimit->setFieldText(QString::number(300));
    pTimeLimitDone = new QLabel(loadString(kStrTimeLimitLabel), this);
    pIterationLimit = new CNonNegativeIntEdit(this);
    pIterationLimit->setRange(kMinLimit, kMaxLimit);
    pIterationLimit->setFieldText(QString::number(40));
    pIterationLimitDone = new QLabel(loadString(kStrIterationLimitLabel), this);

    pPreinterpolate = new QCheckBox(loadString(kStrPreinterpolate), this);
    pCoarse = new QRadioButton(loadString(kStrGridCoarse), this);
    pOptimal = new QRadioButton(loadString(kStrGridOptimal), this);
    pFine = new QRadioButton(loadString(kStrGridFine), this);
    auto* pDensityLayout = new QVBoxLayout;
    pDensityLayout->setContentsMargins(20, 0, 0, 0);
    pDensityLayout->addWidget(pCoarse);
    pDensityLayout->addWidget(pOptimal);
    pDensityLayout->addWidget(pFine);

    pGenerate = new QPushButton(loadString(kStrSynthesisGenerate), this);
    // Enter in the window presses Generate.
    pGenerate->setDefault(true);
    pSave = new QPushButton(loadString(kStrSave), this);
    pCancel = new QPushButton(loadString(kStrButtonCancelText), this);
    pStop = new QPushButton(loadString(kStrStop), this);
    pProgress = new QProgressBar(this);
    // The range matches the percent the progress hook delivers.
    pProgress->setRange(0, 100);
    pProgress->setTextVisible(false);

    auto* pLeft = new QVBoxLayout;
    pLeft->addWidget(pPrototypeGroup);
    pLeft->addWidget(new QLabel(loadString(kStrTimeLimitField), this));
    pLeft->addWidget(pTimeLimit);
    pLeft->addWidget(pTimeLimitDone);
    pLeft->addWidget(new QLabel(loadString(kStrIterationLimitField), this));
    pLeft->addWidget(pIterationLimit);
    pLeft->addWidget(pIterationLimitDone);
    pLeft->addSpacing(6);
    pLeft->addWidget(pPreinterpolate);
    pLeft->addLayout(pDensityLayout);
    pLeft->addStretch(1);
    pLeft->addWidget(pGenerate);
    pLeft->addWidget(pSave);
    pLeft->addWidget(pCancel);
    pLeft->addStretch(1);
    pLeft->addWidget(pStop);
    pLeft->addWidget(pProgress);

    auto* pSpectraGroup = new QGroupBox(loadString(kStrSpectraGroup), this);
    pSpectraPlot = new CGraphicCtrl(pSpectraGroup);
    auto* pSpectraLayout = new QVBoxLayout(pSpectraGroup);
    pSpectraLayout->addWidget(pSpectraPlot);
    auto* pResidualGroup = new QGroupBox(loadString(kStrResidualGroup), this);
    // The residual group keeps a fixed height; the spectra group takes all extra height through
    // its stretch of 1.
    pResidualGroup->setFixedHeight(170);
    pResidualPlot = new CGraphicCtrl(pResidualGroup);
    auto* pResidualLayout = new QVBoxLayout(pResidualGroup);
    pResidualLayout->addWidget(pResidualPlot);
    auto* pRight = new QVBoxLayout;
    pRight->addWidget(pSpectraGroup, 1);
    pRight->addWidget(pResidualGroup);

    auto* pLayout = new QHBoxLayout(this);
    pLayout->addLayout(pLeft);
    // Only the right column stretches, so the controls keep their width when the window grows.
    pLayout->addLayout(pRight, 1);

    connect(pGenerate, &QPushButton::clicked, this, [this] { OnGenerate(); });
    connect(pSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(pCancel, &QPushButton::clicked, this, [this] { OnCancelButton(); });
    connect(pStop, &QPushButton::clicked, this, [this] { OnStop(); });
    connect(pPreinterpolate, &QCheckBox::toggled, this, [this] { OnPreinterpolateClicked(); });
    connect(pPrototypes, &QComboBox::currentIndexChanged, this, [this] { OnPrototypeChanged(); });
    // An emptied limit field disables Generate at once.
    connect(pTimeLimit, &QLineEdit::textChanged, this, [this] { updateGenerateButton(); });
    connect(pIterationLimit, &QLineEdit::textChanged, this, [this] { updateGenerateButton(); });
}

void CSVarnikAccelerogrammFromSpectrumsDialog::setHost(SynthesisHost* pSynthesisHost)
{
    pHost = pSynthesisHost;
    // A null host leaves the prototypes, the list and the targets as they were.
    if (pHost == nullptr)
        return;
    vecPrototypes = pHost->collectAccelerograms();
    {
        // Clearing and refilling would emit currentIndexChanged for each change; with signals
        // blocked, OnPrototypeChanged runs once below.
        const QSignalBlocker blocker(pPrototypes);
        pPrototypes->clear();
        for (const CAccelerogramPrototype& prototype : vecPrototypes)
            pPrototypes->addItem(prototype.strName);
        // The window opens with no prototype chosen.
        pPrototypes->setCurrentIndex(-1);
    }
    OnPrototypeChanged();
    setTargets(pHost->collectTargetSpectra());
}

void CSVarnikAccelerogrammFromSpectrumsDialog::setTargets(SynthesisTargets targets)
{
    targetSet = std::move(targets);
    // The colours are set before showPublished so the new curves are never drawn in the old set's
    // colours.
    pSpectraPlot->setCurveColors(synthesisPlotColors(targetSet.colors));
    // The plot is pointed at the new curves before anything paints it again.
    showPublished();
}

void CSVarnikAccelerogrammFromSpectrumsDialog::setSaveQuestion(SaveQuestion question)
{
    saveQuestion = std::move(question);
}

QRadioButton* CSVarnikAccelerogrammFromSpectrumsDialog::densityButton(SynthesisGridDensity density) const
{
    // Optimal, and any value outside the three cases, falls through to pOptimal.
    switch (density) {
    case SynthesisGridDensity::Coarse:
        return pCoarse;
    case SynthesisGridDensity::Fine:
        return pFine;
    case SynthesisGridDensity::Optimal:
        break;
    }
    return pOptimal;
}

SynthesisGridDensity CSVarnikAccelerogrammFromSpectrumsDialog::selectedDensity() const
{
    // With neither Coarse nor Fine checked the result is Optimal, even if no button is checked.
    if (pCoarse->isChecked())
        return SynthesisGridDensity::Coarse;
    if (pFine->isChecked())
        return SynthesisGridDensity::Fine;
    return SynthesisGridDensity::Optimal;
}

void CSVarnikAccelerogrammFromSpectrumsDialog::OnPrototypeChanged()
{
    const int nIndex = pPrototypes->currentIndex();
    // The index is -1 after setHost or with an empty list; only a valid one fills the labels, e.g.
    // a time step of 0.01 prints as "0.01" through %g.
    if (nIndex >= 0 && nIndex < prototypeCount()) {
        const CAccelerogramPrototype& prototype = vecPrototypes[static_cast<std::size_t>(nIndex)];
        pPointCount->setText(loadString(kStrNumberOfPoints) + QString::number(prototype.count()));
        pTimeStep->setText(loadString(kStrPrototypeTimeStep) + QString::asprintf("%g", double(prototype.fTimeStep)));
    } else {
        pPointCount->setText(loadString(kStrNumberOfPoints));
        pTimeStep->setText(loadString(kStrPrototypeTimeStep));
    }
    updateGenerateButton();
}

void CSVarnikAccelerogrammFromSpectrumsDialog::updateGenerateButton()
{
    // During a run setRunning has disabled Generate; returning keeps a text change or index change
    // from enabling it again.
    if (bRunning)
        return;
    const int nIndex = pPrototypes->currentIndex();
    // Generate needs a chosen, non-empty prototype and both limit fields non-empty; emptying the
    // time limit disables it even with a prototype chosen.
    const bool bPrototype = nIndex >= 0 && nIndex < prototypeCount() &&
                            !vecPrototypes[static_cast<std::size_t>(nIndex)].isEmpty();
    pGenerate->setEnabled(bPrototype && !pTimeLimit->text().isEmpty() && !pIterationLimit->text().isEmpty());
}

void CSVarnikAccelerogrammFromSpectrumsDialog::OnPreinterpolateClicked()
{
    // The isEnabled test makes the density buttons follow the box when setRunning disables it,
    // even while it stays ticked.
    const bool bOn = pPreinterpolate->isChecked() && pPreinterpolate->isEnabled();
    pCoarse->setEnabled(bOn);
    pOptimal->setEnabled(bOn);
    pFine->setEnabled(bOn);
}

void CSVarnikAccelerogrammFromSpectrumsDialog::OnGenerate()
{
    // Repeats the button's own conditions, so a call while running or disabled does nothing.
    if (bRunning || !pGenerate->isEnabled())
        return;
    // Either limit failing its check leaves the window as it is, with no run started.
    if (!pTimeLimit->confirmValue() || !pIterationLimit->confirmValue())
        return;
    const auto uTimeLimit = static_cast<unsigned>(pTimeLimit->value());
    const auto uIterationLimit = static_cast<unsigned>(pIterationLimit->value());

    // An existing synthesis is continued with the new limits; its prototype and targets are not
    // taken again.
    if (synthesisSession.hasSynthesis()) {
        synthesisSession.continueRun(uTimeLimit, uIterationLimit);
    } else {
        const int nIndex = pPrototypes->currentIndex();
        if (nIndex < 0 || nIndex >= prototypeCount())
            return;
        // The targets of a new synthesis: the current page's as they are now, refined when the
        // box is ticked. They are taken afresh each time (the set held may be another page's, or
        // the empty one of a refused Generate), and the plot shows them before the run starts or
        // is refused: what is drawn is what the window fits.
        SynthesisTargets targets = pHost != nullptr ? pHost->collectTargetSpectra() : targetSet;
        // Refinement works on the freshly collected curves; each warning it returns goes to the
        // console.
        if (pPreinterpolate->isChecked()) {
            for (const QString& strWarning : preinterpolateTargets(targets.curves, selectedDensity()))
                consoleWrite(strWarning);
        }
        // Set before start, so the plot and the session both use targetSet.curves.
        setTargets(std::move(targets));
        const QString strRefusal = synthesisSession.start(vecPrototypes[static_cast<std::size_t>(nIndex)],
                                                          targetSet.curves, uTimeLimit, uIterationLimit);
        // A refusal shows its text and returns before setRunning; the window stays ready, with the
        // new targets drawn.
        if (!strRefusal.isEmpty()) {
            QMessageBox::warning(this, loadString(kStrProgramCaption), strRefusal);
            return;
        }
        // Recorded only after an accepted start; OnSave reads the prototype through this index.
        nRunPrototype = nIndex;
    }
    // Given on both new and continued runs, so the residual plot always has the limit of the
    // current run.
    pResidualPlot->setTimeLimit(uTimeLimit);
    setRunning(true);
}

void CSVarnikAccelerogrammFromSpectrumsDialog::setRunning(bool bRun)
{
    bRunning = bRun;
    if (bRun) {
        pTimeLimit->setEnabled(false);
        pIterationLimit->setEnabled(false);
        pPrototypes->setEnabled(false);
        pGenerate->setEnabled(false);
        pSave->setEnabled(false);
        pCancel->setEnabled(false);
        pStop->show();
        pStop->setEnabled(true);
        pProgress->setValue(0);
        pProgress->show();
        // Disabling the box first makes the next call disable the density buttons too.
        pPreinterpolate->setEnabled(false);
        OnPreinterpolateClicked();
        return;
    }
    // The bar is set to 100 whatever percent the last progress hook reported.
    pProgress->setValue(100);
    pStop->setEnabled(false);
    // The session now holds a synthesis, so the next Generate continues it.
    pGenerate->setText(loadString(kStrContinue));
    pTimeLimit->setEnabled(true);
    pIterationLimit->setEnabled(true);
    pSave->setEnabled(true);
    pCancel->setEnabled(true);
    // bRunning is already false here, so updateGenerateButton runs its checks instead of
    // returning.
    updateGenerateButton();
}

void CSVarnikAccelerogrammFromSpectrumsDialog::OnSynthesisProgress(int nPercent)
{
    pProgress->setValue(nPercent);
    showPublished();
}

void CSVarnikAccelerogrammFromSpectrumsDialog::OnSynthesisFinished()
{
    // The worker has returned or is returning from its last hook.
    synthesisSession.join();
    // Read after the join, so the plots show the worker's final published results.
    showPublished();
    setRunning(false);
    pTimeLimitDone->setText(formatStringId(kStrTimeLimitDone, synthesisSession.totalSeconds(), '+'));
    pIterationLimitDone->setText(formatStringId(kStrIterationLimitDone, synthesisSession.totalSteps(), '+'));
    pTimeLimitDone->show();
    pIterationLimitDone->show();
}

void CSVarnikAccelerogrammFromSpectrumsDialog::showPublished()
{
    // shown is replaced first: the curve sets below point into its vectors, and every pointer into
    // the previous copy is replaced in this same call.
    shown = synthesisSession.snapshot();
    pointCurves(targetSet.curves, vecTargetCurves, targetCurveSet);
    pointCurves(shown.results, vecResultCurves, resultCurveSet);
    residualCurve = GraphCurve{static_cast<int>(shown.vecResidualSeconds.size()), shown.vecResidualSeconds.data(),
                               shown.vecResidualValues.data(), 0.0f};
    // No residual samples gives a set of 0 curves; 12 samples give one curve of 12 points.
    residualCurveSet = GraphCurveSet{shown.vecResidualSeconds.empty() ? 0 : 1, &residualCurve};
    pSpectraPlot->setSpectra(&targetCurveSet, &resultCurveSet);
    pResidualPlot->setResidual(&residualCurveSet);
}

void CSVarnikAccelerogrammFromSpectrumsDialog::OnStop()
{
    // The window leaves running mode only when OnSynthesisFinished arrives, not here.
    synthesisSession.stop();
}

void CSVarnikAccelerogrammFromSpectrumsDialog::OnCancelButton()
{
    // Ignored during a run, so neither Cancel nor Esc can close the window then.
    if (bRunning)
        return;
    if (synthesisSession.hasSynthesis()) {
        // Back to ready: the next Generate starts a new synthesis with the prototype chosen.
        synthesisSession.reset();
        pGenerate->setText(loadString(kStrSynthesisGenerate));
        pTimeLimitDone->hide();
        pIterationLimitDone->hide();
        pSave->setEnabled(false);
        pProgress->hide();
        pStop->hide();
        pPreinterpolate->setEnabled(true);
        OnPreinterpolateClicked();
        // Redraws the targets with the snapshot the session gives after reset.
        showPublished();
        updateGenerateButton();
        return;
    }
    if (pHost != nullptr) {
        // With a host, the host closes the window; without one, cancel only hides it.
        pHost->onCloseSynthesis();
        return;
    }
    cancel();
}

void CSVarnikAccelerogrammFromSpectrumsDialog::reject()
{
    // Esc goes through OnCancelButton instead of QDialog's own hiding.
    OnCancelButton();
}

void CSVarnikAccelerogrammFromSpectrumsDialog::cancel()
{
    synthesisSession.stop();
    synthesisSession.join();
    // Cleared directly, since setRunning is not called on this path.
    bRunning = false;
    hide();
}

void CSVarnikAccelerogrammFromSpectrumsDialog::OnSave()
{
    // Saving needs a finished synthesis and the index of the prototype it was started with.
    if (bRunning || !synthesisSession.hasSynthesis() || nRunPrototype < 0 || nRunPrototype >= prototypeCount())
        return;
    // Taken once, so the item count and the results handed to the host come from the same
    // snapshot.
    const SynthesisSnapshot results = synthesisSession.snapshot();
    std::vector<SynthesisSaveItem> vecItems =
        synthesisSaveItems(vecPrototypes[static_cast<std::size_t>(nRunPrototype)], targetSet.sources,
                           static_cast<int>(results.results.size()));
    std::optional<SynthesisSaveChoices> choices;
    // A set question replaces the modal dialog; either way no choices means nothing is saved.
    if (saveQuestion) {
        choices = saveQuestion(std::move(vecItems));
    } else {
        CSaveVarnikDialog dialog(std::move(vecItems), this);
        if (dialog.exec() == QDialog::Accepted)
            choices = dialog.choices();
    }
    // Without a host the answer is dropped.
    if (choices && pHost != nullptr)
        pHost->saveSynthesisResults(*choices, results);
}
