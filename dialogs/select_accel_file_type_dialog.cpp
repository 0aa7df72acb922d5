#include "dialogs/select_accel_file_type_dialog.h"

#include "core/string_resources.h"
#include "io/accel_import_choices.h"
#include "io/accel_import_dialog_texts.h"
#include "io/accel_import_strings.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Help topic of the dialog (its template id).
constexpr unsigned kHelpTopic = 141;

QPlainTextEdit* readOnlyText(QWidget* pParent)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    auto* pEdit = new QPlainTextEdit(pParent);
    pEdit->setReadOnly(true);
    pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    pEdit->setFont(font);
    return pEdit;
}

} // namespace

CSelectAccelFileTypeDialog::CSelectAccelFileTypeDialog(bool bHideUnitsNow, QWidget* pParent)
    : QDialog(pParent), bHideUnits(bHideUnitsNow)
{
    setWindowTitle(loadString(kStrAccelTypeCaption));
    pPreview = readOnlyText(this);
    pExample = readOnlyText(this);

    auto* pTypeGroup = new QGroupBox(loadString(kStrAccelTypeGroup), this);
    auto* pTypeLayout = new QVBoxLayout(pTypeGroup);
    pTypes = new QButtonGroup(this);
    const unsigned typeTexts[] = {kStrAccelTypeSingle, kStrAccelTypeTimeAccel, kStrAccelTypeRaw};
    for (int nType = 1; nType <= 3; ++nType) {
        auto* pButton = new QRadioButton(loadString(typeTexts[nType - 1]), pTypeGroup);
        pTypes->addButton(pButton, nType);
        pTypeLayout->addWidget(pButton);
    }
    pTypeLayout->addStretch();
    connect(pTypes, &QButtonGroup::idClicked, this, &CSelectAccelFileTypeDialog::chooseType);

    pUnitGroup = new QGroupBox(loadString(kStrAccelUnitsGroup), this);
    auto* pUnitLayout = new QHBoxLayout(pUnitGroup);
    pUnits = new QButtonGroup(this);
    const unsigned unitTexts[] = {kStrUnitMetresPerSecond2, kStrUnitG, kStrUnitCentimetresPerSecond2,
                                  kStrUnitMillimetresPerSecond2};
    for (int nUnit = 0; nUnit < 4; ++nUnit) {
        auto* pButton = new QRadioButton(loadString(unitTexts[nUnit]), pUnitGroup);
        pUnits->addButton(pButton, nUnit);
        pUnitLayout->addWidget(pButton);
    }

    auto* pExampleGroup = new QGroupBox(loadString(kStrAccelExampleGroup), this);
    auto* pExampleLayout = new QVBoxLayout(pExampleGroup);
    pExampleLayout->addWidget(pExample);

    auto* pButtons = new QDialogButtonBox(this);
    pButtons->addButton(loadString(kStrAccelButtonOpen), QDialogButtonBox::AcceptRole);
    pButtons->addButton(loadString(kStrAccelButtonCancel), QDialogButtonBox::RejectRole);
    QPushButton* pHelp = pButtons->addButton(loadString(kStrAccelButtonHelp), QDialogButtonBox::HelpRole);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CSelectAccelFileTypeDialog::acceptChoice);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pHelp, &QPushButton::clicked, this, [this] { openHelp(this, kHelpTopic); });
    auto* pF1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(pF1, &QShortcut::activated, this, [this] { openHelp(this, kHelpTopic); });

    auto* pMiddle = new QHBoxLayout;
    pMiddle->addWidget(pTypeGroup);
    pMiddle->addWidget(pExampleGroup, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pPreview, 1);
    pLayout->addLayout(pMiddle, 1);
    pLayout->addWidget(pUnitGroup);
    pLayout->addWidget(pButtons);
    resize(640, 560);
}

int CSelectAccelFileTypeDialog::exec()
{
    const std::optional<QString> preview = accelFilePreview(strFilePath);
    if (!preview)
        return QDialog::Rejected;
    strFileText = *preview;
    pPreview->setPlainText(strFileText);

    const int nType = initialAccelFileType(CAccelImportChoices::instance().nLastFileType, bRawDisabled);
    pTypes->button(nType)->setChecked(true);
    chooseType(nType);

    int nUnit = pChoices != nullptr ? shownAccelInputUnit(*pChoices) : 0;
    if (pChoices != nullptr)
        *pChoices = nUnit;
    pUnits->button(nUnit)->setChecked(true);
    pUnitGroup->setVisible(!bHideUnits);
    pTypes->button(3)->setEnabled(!bRawDisabled);
    if (bHideUnits)
        adjustSize();
    return QDialog::exec();
}

std::optional<int> CSelectAccelFileTypeDialog::ask(QWidget* pParent, const QString& strFirstPath, bool bRawDisabled,
                                                   int& nInputAccelUnit)
{
    CSelectAccelFileTypeDialog dialog(true, pParent);
    dialog.strFilePath = strFirstPath;
    dialog.pChoices = &nInputAccelUnit;
    if (bRawDisabled)
        dialog.disableRawFormat();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.nFileType;
}

void CSelectAccelFileTypeDialog::chooseType(int nType)
{
    nFileType = nType;
    strExample = accelFileTypeExample(nType);
    pExample->setPlainText(strExample);
}

void CSelectAccelFileTypeDialog::acceptChoice()
{
    if (pChoices != nullptr)
        *pChoices = std::max(0, pUnits->checkedId());
    CAccelImportChoices::instance().nLastFileType = nFileType - 1;
    accept();
}
