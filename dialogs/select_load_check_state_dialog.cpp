/*
 * Asks how a spectrum with repeated frequencies is added. Four radio buttons with ids 1 to 4 feed
 * chooseMode, which records the mode and enables OK, so the dialog cannot be accepted before a
 * choice.
 */
#include "dialogs/select_load_check_state_dialog.h"

#include "core/string_resources.h"
#include "io/spectrum_import_strings.h"
#include "ui/dialog_buttons.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CSelectLoadCheckStateDialog::CSelectLoadCheckStateDialog(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(loadString(kStrCoincidentCaption));
    auto* pText = new QLabel(loadString(kStrCoincidentExplanation), this);
    pText->setWordWrap(true);

    auto* pGroup = new QGroupBox(loadString(kStrCoincidentGroup), this);
    auto* pGroupLayout = new QVBoxLayout(pGroup);
    auto* pModes = new QButtonGroup(this);
    const unsigned modeTexts[] = {kStrCoincidentModeRefuse, kStrCoincidentModeMinimum, kStrCoincidentModeMaximum,
                                  kStrCoincidentModeMean};
    // Ids start at 1 so that 0 stays free for no choice; the text for id n is modeTexts[n - 1].
    for (int nButtonMode = 1; nButtonMode <= 4; ++nButtonMode) {
        auto* pButton = new QRadioButton(loadString(modeTexts[nButtonMode - 1]), pGroup);
        pModes->addButton(pButton, nButtonMode);
        pGroupLayout->addWidget(pButton);
    }
    connect(pModes, &QButtonGroup::idClicked, this, &CSelectLoadCheckStateDialog::chooseMode);

    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrButtonOk), loadString(kStrButtonCancel));
    pOk = acceptButton(pButtons);
    pOk->setEnabled(false);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pText);
    pLayout->addWidget(pGroup);
    pLayout->addWidget(pButtons);
}

void CSelectLoadCheckStateDialog::chooseMode(int nNewMode)
{
    // Ids outside 1 to 4 change nothing and leave OK as it was; for example, chooseMode(0) before
    // any click keeps OK disabled.
    if (nNewMode < 1 || nNewMode > 4)
        return;
    nMode = nNewMode;
    pOk->setEnabled(true);
}

bool CSelectLoadCheckStateDialog::isOkEnabled() const { return pOk->isEnabled(); }
