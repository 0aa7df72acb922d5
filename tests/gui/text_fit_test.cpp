// Texts of windows that were seen cut: every label whole and the title bar wide enough for the
// title, in both interface languages.
#include "dialogs/about_dlg.h"
#include "dialogs/accel_step_dialog.h"
#include "dialogs/accel_to_vel_or_displ_dlg.h"
#include "dialogs/damping_interpolation_dialog.h"
#include "dialogs/eliminate_cavity_dialog.h"
#include "dialogs/envelope_spectrum_dialog.h"
#include "dialogs/frequency_dependent_damping_dialog.h"
#include "dialogs/insert_accelerogramm_step_dialog.h"
#include "dialogs/peak_broadening_dialog.h"
#include "dialogs/seismic_margin_dialog.h"
#include "dialogs/spectrum_decimation_dialog.h"
#include "dialogs/thin_out_dlg.h"
#include "core/record.h"
#include "dialogs/define_frequency_range_dialog.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "platform/profile_store.h"
#include "text_fit.h"

#include "support/test_records.h"

#include <QTemporaryDir>
#include <QDialog>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>

namespace {

// One window to check. szName labels failures through SCOPED_TRACE. create builds a fresh window
// on each call, so every language pass gets its own instance, made after the language is set.
struct TextFitWindowCase {
    const char* szName;
    std::function<std::unique_ptr<QWidget>()> create;
};

// Shows each window in both interface languages: its title whole, then the test's own check.
void expectWindowsWholeInBothLanguages(std::span<const TextFitWindowCase> cases,
                                       const std::function<void(QWidget&)>& check)
{
    // English first, then Russian; every case is run under each.
    for (int nLanguage : {kLanguageEnglish, kLanguageRussian}) {
        setInterfaceLanguage(nLanguage);
        for (const TextFitWindowCase& c : cases) {
            SCOPED_TRACE(c.szName);
            SCOPED_TRACE(nLanguage);
            // Built only after setInterfaceLanguage, so the window is made in the language just
            // set; the unique_ptr destroys it at the end of each pass.
            std::unique_ptr<QWidget> window = c.create();
            // Shown before any measuring, because the label and curve-list checks skip widgets
            // that are not visible.
            window->show();
            textfit::expectTitleWhole(*window);
            check(*window);
        }
    }
    // Leaves English set whatever language the last pass used, so later tests in the same process
    // start alike.
    setInterfaceLanguage(kLanguageEnglish);
}

TEST(TextFit, DialogsShowTheirTitlesAndLabelsWhole)
{
    // These three dialogs are built without a document; the one for the time step to insert takes
    // 0.01 as its argument.
    const TextFitWindowCase cases[] = {
        {"about box", [] { return std::make_unique<CAboutDlg>(); }},
        {"time step of accelerograms", [] { return std::make_unique<CAccelStepDialog>(); }},
        {"time step to insert", [] { return std::make_unique<CInsertAccelerogrammStep>(0.01); }},
    };
    expectWindowsWholeInBothLanguages(cases, [](QWidget& window) { textfit::expectLabelsWhole(window); });
}

// The operation dialogs list real records by their long names; each row has to show its
// damping, and the frequency-dependent damping dialog its whole title.
TEST(TextFit, OperationDialogsShowTheirCurveListsAndTitlesWhole)
{
    // dir is declared before the store that uses its file, so it is destroyed after the store is
    // cleared at the end of the test.
    QTemporaryDir dir;
    // Installs a profile store backed by profile.ini in the temporary directory for the length of
    // this test.
    CProfileStore::setApplication(std::make_unique<CProfileStore>(dir.filePath(QStringLiteral("profile.ini"))));
    CTremorDoc doc;
    // Two long record names, each given two spectra and one accelerogram of 200 equal samples, so
    // each list holds rows whose names are long and whose damping differs.
    for (const char* szName : {"Northridge 1994, Sylmar County Hospital 360", "Kobe 1995, KJMA 000"}) {
        for (const float fDamping : {2.0f, 5.0f}) {
            CRecord* pSpectrum = testsupport::makeCurveRecord(CRecord::kSpectra, QString::fromUtf8(szName),
                                                              {{1, 1}, {2, 3}, {5, 2}, {30, 1}});
            // Damping 2 and 5 per name: rows that share a name differ only here, so this column
            // must show.
            pSpectrum->pDamping[0] = fDamping;
            testsupport::appendRecord(doc, pSpectrum);
        }
        testsupport::appendRecord(doc, testsupport::accelerogramRecord(QString::fromUtf8(szName), std::vector<float>(200, 0.1f), 0.01f));
    }
    // Each dialog gets the document and has OnInitDialog run before it is returned, so whatever
    // that sets up is in place when the window is shown. The lambdas hold doc by reference; doc
    // outlives every call.
    const TextFitWindowCase cases[] = {
        {"envelope", [&doc] { auto p = std::make_unique<CEnvelopeSpectrumDialog>(doc); p->OnInitDialog(); return std::unique_ptr<QWidget>(std::move(p)); }},
        {"peak broadening", [&doc] { auto p = std::make_unique<CPeakBroadeningDialog>(doc); p->OnInitDialog(); return std::unique_ptr<QWidget>(std::move(p)); }},
        {"remove valleys", [&doc] { auto p = std::make_unique<CEliminateCavityDialog>(doc); p->OnInitDialog(); return std::unique_ptr<QWidget>(std::move(p)); }},
        {"interpolate damping", [&doc] { auto p = std::make_unique<CDampingInterpolationDialog>(doc); p->OnInitDialog(); return std::unique_ptr<QWidget>(std::move(p)); }},
        {"velocities and displacements", [&doc] { auto p = std::make_unique<CAccelToVelOrDisplDlg>(doc); p->OnInitDialog(); return std::unique_ptr<QWidget>(std::move(p)); }},
        {"reduce points", [&doc] { auto p = std::make_unique<CThinOutDlg>(doc); p->OnInitDialog(); return std::unique_ptr<QWidget>(std::move(p)); }},
        {"spectrum decimation", [&doc] { auto p = std::make_unique<CSpectrumDecimationDialog>(doc); p->OnInitDialog(); return std::unique_ptr<QWidget>(std::move(p)); }},
        {"seismic margin", [&doc] { auto p = std::make_unique<CSMADialog>(doc); p->OnInitDialog(); return std::unique_ptr<QWidget>(std::move(p)); }},
        {"frequency-dependent damping", [&doc] { auto p = std::make_unique<CFrequencyDependentDampingDialog>(doc); p->OnInitDialog(); return std::unique_ptr<QWidget>(std::move(p)); }},
    };
    // Here the extra check is the curve lists, not the labels.
    expectWindowsWholeInBothLanguages(cases, [](QWidget& window) { textfit::expectCurveListsWhole(window); });
    // Cleared before doc goes out of scope at the end of the test.
    doc.SetModifiedFlag(false);
    // Removes the test's store while dir still holds its file, so no later test sees it.
    CProfileStore::setApplication(nullptr);
}

TEST(TextFit, EveryDialogIsWidenedToItsTitleWhenShownWhileTheProgramWatches)
{
    // The watcher returned is owned by the unique_ptr and deleted when the test ends.
    const std::unique_ptr<QObject> pWatcher(fitDialogsToTheirTitles(nullptr));
    for (int nLanguage : {kLanguageEnglish, kLanguageRussian}) {
        SCOPED_TRACE(nLanguage);
        setInterfaceLanguage(nLanguage);
        // A program dialog shown with no widening call of its own: the title check can pass only
        // if the watcher acts on show.
        CDefineFrequencyRangeDialog range;
        range.show();
        textfit::expectTitleWhole(range);

        // A plain QDialog, 120 by 60, whose title is far wider than 120 pixels. Only the watcher
        // can make it wide enough, so this case checks that dialogs outside the program's own
        // classes are widened too.
        QDialog bare;
        bare.setWindowTitle(QStringLiteral("A title far longer than the dialog under it is wide"));
        bare.resize(120, 60);
        bare.show();
        textfit::expectTitleWhole(bare);
    }
    // Restores English, as the shared helper does after its passes.
    setInterfaceLanguage(kLanguageEnglish);
}

} // namespace
