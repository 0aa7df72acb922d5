// Texts of windows that were seen cut: every label whole and the title bar wide enough for the
// title, in both interface languages.
#include "dialogs/about_dlg.h"
#include "dialogs/accel_step_dialog.h"
#include "dialogs/insert_accelerogramm_step_dialog.h"
#include "dialogs/define_frequency_range_dialog.h"
#include "core/string_resources.h"
#include "text_fit.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

TEST(TextFit, DialogsShowTheirTitlesAndLabelsWhole)
{
    struct Case {
        const char* szName;
        std::function<std::unique_ptr<QWidget>()> create;
    } const cases[] = {
        {"about box", [] { return std::make_unique<CAboutDlg>(); }},
        {"time step of accelerograms", [] { return std::make_unique<CAccelStepDialog>(); }},
        {"time step to insert", [] { return std::make_unique<CInsertAccelerogrammStep>(0.01); }},
    };
    for (int nLanguage : {kLanguageEnglish, kLanguageRussian}) {
        setInterfaceLanguage(nLanguage);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.szName);
            SCOPED_TRACE(nLanguage);
            std::unique_ptr<QWidget> window = c.create();
            window->show();
            textfit::expectTitleWhole(*window);
            textfit::expectLabelsWhole(*window);
        }
    }
    setInterfaceLanguage(kLanguageEnglish);
}

TEST(TextFit, EveryDialogIsWidenedToItsTitleWhenShownWhileTheProgramWatches)
{
    const std::unique_ptr<QObject> pWatcher(fitDialogsToTheirTitles(nullptr));
    for (int nLanguage : {kLanguageEnglish, kLanguageRussian}) {
        SCOPED_TRACE(nLanguage);
        setInterfaceLanguage(nLanguage);
        CDefineFrequencyRangeDialog range;
        range.show();
        textfit::expectTitleWhole(range);

        QDialog bare;
        bare.setWindowTitle(QStringLiteral("A title far longer than the dialog under it is wide"));
        bare.resize(120, 60);
        bare.show();
        textfit::expectTitleWhole(bare);
    }
    setInterfaceLanguage(kLanguageEnglish);
}

} // namespace
