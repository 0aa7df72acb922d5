#include "dialogs/select_spectrum_file_type_dialog.h"

#include "core/string_resources.h"
#include "io/spectrum_import_dialog_texts.h"
#include "io/spectrum_import_strings.h"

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

#include <optional>

namespace {

// Help topic of the dialog.
constexpr unsigned kHelpTopic = 131;

QFont exampleFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    return font;
}

QPlainTextEdit* readOnlyText(QWidget* pParent)
{
    auto* pEdit = new QPlainTextEdit(pParent);
    pEdit->setReadOnly(true);
    pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    pEdit->setFont(exampleFont());
    return pEdit;
}

} // namespace

CSelectSpectrumFileTypeDialog::CSelectSpectrumFileTypeDialog(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(loadString(kStrFileTypeCaption));
    pPreview = readOnlyText(this);
    pExample = readOnlyText(this);

    auto* pTypeGroup = new QGroupBox(loadString(kStrFileTypeGroup), this);
    auto* pTypeLayout = new QVBoxLayout(pTypeGroup);
    pTypes = new QButtonGroup(this);
    const unsigned typeTexts[] = {kStrTypeNormalDat, kStrTypeMulticolumnRs, kStrTypeVarnikRs, kStrTypeKorund};
    for (int nType = 1; nType <= 4; ++nType) {
        auto* pButton = new QRadioButton(loadString(typeTexts[nType - 1]), pTypeGroup);
        pTypes->addButton(pButton, nType);
        pTypeLayout->addWidget(pButton);
    }
    pTypeLayout->addStretch();
    connect(pTypes, &QButtonGroup::idClicked, this, &CSelectSpectrumFileTypeDialog::chooseType);

    auto* pExampleGroup = new QGroupBox(loadString(kStrExampleGroup), this);
    auto* pExampleLayout = new QVBoxLayout(pExampleGroup);
    pExampleLayout->addWidget(pExample);

    auto* pButtons = new QDialogButtonBox(this);
    pButtons->addButton(loadString(kStrButtonOpen), QDialogButtonBox::AcceptRole);
    pButtons->addButton(loadString(kStrButtonCancel), QDialogButtonBox::RejectRole);
    QPushButton* pHelp = pButtons->addButton(loadString(kStrButtonHelp), QDialogButtonBox::HelpRole);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pHelp, &QPushButton::clicked, this, [this] { openHelp(this, kHelpTopic); });
    auto* pF1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(pF1, &QShortcut::activated, this, [this] { openHelp(this, kHelpTopic); });

    auto* pMiddle = new QHBoxLayout;
    pMiddle->addWidget(pTypeGroup);
    pMiddle->addWidget(pExampleGroup, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pPreview);
    pLayout->addLayout(pMiddle, 1);
    pLayout->addWidget(pButtons);
    resize(640, 520);
}

int CSelectSpectrumFileTypeDialog::exec()
{
    const std::optional<QString> preview = spectrumFilePreview(filePath);
    if (!preview)
        return QDialog::Rejected;
    previewText = *preview;
    pPreview->setPlainText(previewText);
    pTypes->button(1)->setChecked(true);
    chooseType(1);
    return QDialog::exec();
}

void CSelectSpectrumFileTypeDialog::chooseType(int nType)
{
    fileType = nType;
    exampleText = spectrumFileTypeExample(nType);
    pExample->setPlainText(exampleText);
}
