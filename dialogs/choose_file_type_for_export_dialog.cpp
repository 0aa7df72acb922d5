#include "dialogs/choose_file_type_for_export_dialog.h"

#include "core/string_resources.h"
#include "io/accel_import_dialog_texts.h"
#include "io/accel_import_strings.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CChooseFileTypeForExportDialog::CChooseFileTypeForExportDialog(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(loadString(kStrExportTypeCaption));
    auto* pTypeGroup = new QGroupBox(loadString(kStrExportTypeGroup), this);
    auto* pTypeLayout = new QVBoxLayout(pTypeGroup);
    pTypes = new QButtonGroup(this);
    const unsigned typeTexts[] = {kStrExportTypeTh, kStrExportTypeTimeAccel};
    for (int nType = 1; nType <= 2; ++nType) {
        auto* pButton = new QRadioButton(loadString(typeTexts[nType - 1]), pTypeGroup);
        pTypes->addButton(pButton, nType);
        pTypeLayout->addWidget(pButton);
    }
    pTypeLayout->addStretch();
    connect(pTypes, &QButtonGroup::idClicked, this, &CChooseFileTypeForExportDialog::chooseType);

    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    pExample = new QPlainTextEdit(this);
    pExample->setReadOnly(true);
    pExample->setLineWrapMode(QPlainTextEdit::NoWrap);
    pExample->setFont(font);
    auto* pExampleGroup = new QGroupBox(loadString(kStrExportPatternGroup), this);
    auto* pExampleLayout = new QVBoxLayout(pExampleGroup);
    pExampleLayout->addWidget(pExample);

    auto* pButtons = new QDialogButtonBox(this);
    pButtons->addButton(loadString(kStrAccelButtonOk), QDialogButtonBox::AcceptRole);
    pButtons->addButton(loadString(kStrAccelButtonCancel), QDialogButtonBox::RejectRole);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pMiddle = new QHBoxLayout;
    pMiddle->addWidget(pTypeGroup);
    pMiddle->addWidget(pExampleGroup, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pMiddle, 1);
    pLayout->addWidget(pButtons);
    resize(600, 320);

    pTypes->button(1)->setChecked(true);
    chooseType(1);
}

std::optional<int> CChooseFileTypeForExportDialog::ask(QWidget* pParent)
{
    CChooseFileTypeForExportDialog dialog(pParent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.fileType();
}

void CChooseFileTypeForExportDialog::chooseType(int nType)
{
    nFileType = nType;
    strExample = accelFileTypeExample(nType);
    pExample->setPlainText(strExample);
}
