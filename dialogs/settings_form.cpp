/*
 * Shows the plot fonts group filled from the current settings; Apply stores the group's fonts and
 * colours and closes with accept, while Cancel closes without storing anything.
 */
#include "dialogs/settings_form.h"

#include "commands/settings_commands.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "dialogs/plot_fonts_group.h"
#include "dialogs/settings_dialog_strings.h"
#include "ui/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

CSettingsForm::CSettingsForm(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(loadString(kStrFontsFormTitle));
    pFonts = new CPlotFontsGroup(this);
    pFonts->setParams(plotFontParamsOf(CSettings::instance()));
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrSettingsApply),
                                                     loadString(kStrSettingsCancel), [this] { OnApply(); });
    pApply = acceptButton(pButtons);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pFonts);
    pLayout->addWidget(pButtons);
}

void CSettingsForm::OnApply()
{
    // The values are read from the group as they stand, so there is no separate confirmation step
    // before storing.
    storePlotFonts(pFonts->params());
    accept();
}
