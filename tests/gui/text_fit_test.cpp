// Texts of windows that were seen cut: every label whole and the title bar wide enough for the
// title, in both interface languages.
#include "dialogs/about_dlg.h"
#include "dialogs/accel_step_dialog.h"
#include "dialogs/insert_accelerogramm_step_dialog.h"
#include "core/string_resources.h"
#include "text_fit.h"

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

} // namespace
