/*
 * Ties the settings commands to Qt. One object, owned by the frame, is registered both as the host
 * that applies settings and as the source of the settings dialog and fonts form. The settings
 * dialog gets this object as its host, so language changes, plot redraws and axis edits made
 * inside it come back here. editSettings returns true only when the dialog is accepted and the
 * language changed.
 */
#include "app/settings_commands_install.h"

#include "app/main_frame.h"
#include "app/plot_commands_host.h"
#include "core/axis_dialog_model.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/settings_form.h"
#include "plot/plot_view.h"

namespace {

// The settings dialog, the fonts form and what applying them does, as long as the frame.
class CQtSettingsCommands : public QObject, public SettingsHost, public SettingsDialogs {
public:
    CQtSettingsCommands(CMainFrame& mainFrame, QString strLocale, std::function<void(std::uint16_t)> fnLanguage)
        : QObject(&mainFrame), frame(mainFrame), strLocaleName(std::move(strLocale)), fnApplyLanguage(std::move(fnLanguage))
    {
    }

    void applyLanguage(std::uint16_t nLangId) override
    {
        // An empty function leaves the interface language as it is.
        if (fnApplyLanguage)
            fnApplyLanguage(nLangId);
    }

    void redrawPlot() override
    {
        // The legend font is refreshed before the repaint. The frame is invalidated whether or not
        // the central widget is a plot view.
        if (auto* pView = qobject_cast<CPlotView*>(frame.centralWidget())) {
            pView->m_legend.updateFont();
            pView->update();
        }
        frame.invalidate();
    }

    void openAxisParameters(int nAxis) override
    {
        // The axis is recorded even when the frame has no plot commands host, in which case no
        // axis editing starts.
        nAxisDialogAxis = nAxis;
        // From the settings the axis state is applied even when the dialog is cancelled.
        if (auto* pPlotCommands = frame.findChild<CPlotCommandsHost*>())
            pPlotCommands->commands().editAxisParametersFromSettings();
    }

    QString userLocaleName() const override { return strLocaleName; }

    bool editSettings() override
    {
        CSettingsDialog dialog(*this, &frame);
        return dialog.exec() == QDialog::Accepted && dialog.languageChanged();
    }

    bool editFonts() override
    {
        CSettingsForm form(&frame);
        return form.exec() == QDialog::Accepted;
    }

private:
    CMainFrame& frame;
    QString strLocaleName;
    std::function<void(std::uint16_t)> fnApplyLanguage;
};

} // namespace

void installSettingsCommands(CMainFrame& frame, QString strLocaleName,
                             std::function<void(std::uint16_t nLangId)> applyLanguage)
{
    auto* pCommands = new CQtSettingsCommands(frame, std::move(strLocaleName), std::move(applyLanguage));
    registerSettingsCommands(frame, *pCommands, *pCommands);
}
