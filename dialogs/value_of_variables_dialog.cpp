/*
 * Shows the report variables in a list, with a disabled type combo box and a value field for the
 * selected one; all changes go to a CReportVariablesEdit copy. A change of the current row calls
 * showVariable, which hands the field's text to the edit for the variable left, then shows the new
 * variable's type and value and makes the field read-only when its value cannot be edited. accept
 * stores the field's text once more before closing.
 */
#include "dialogs/value_of_variables_dialog.h"

#include "core/string_resources.h"
#include "ui/dialog_buttons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
constexpr unsigned kStrValueOfVariablesDialogCaption = 26411; // "Values of Variables"
constexpr unsigned kStrValueOfVariablesDialogVariables = 26412;
constexpr unsigned kStrType = 26413;
constexpr unsigned kStrValue = 26414;
constexpr unsigned kStrValueOfVariablesDialogGroup = 26415;
// The type names in the order of RVI_Type.
constexpr unsigned kStrValueOfVariablesDialogFirstType = 26416;
// The type texts have consecutive ids from the first one, so combo item i is type i and
// showVariable sets the index straight from the selected type.
constexpr int kValueOfVariablesDialogTypeCount = 4;
constexpr unsigned kStrValueOfVariablesDialogOk = 25805;
constexpr unsigned kStrValueOfVariablesDialogCancel = 26248;
} // namespace

CValueOfVariablesDialog::CValueOfVariablesDialog(const CReportVariables& variables, QWidget* pParent)
    : QDialog(pParent), edit(variables)
{
    setObjectName(QStringLiteral("ValueOfVariablesDialog"));
    setWindowTitle(loadString(kStrValueOfVariablesDialogCaption));

    pList = new QListWidget(this);
    pList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selected row keeps its colour when the focus is in the value field.
    pList->setStyleSheet(QStringLiteral("QListWidget::item:selected { background: rgb(0, 120, 215); color: white; }"));
    // Rows are added in index order, so a row number passed to the edit is the variable's index.
    for (int i = 0; i < variables.variablesCount(); ++i)
        pList->addItem(QString::fromStdWString(variables.variableOfIndex(i).name()));

    auto* pGroup = new QGroupBox(loadString(kStrValueOfVariablesDialogGroup), this);
    pTypeCombo = new QComboBox(pGroup);
    for (int i = 0; i < kValueOfVariablesDialogTypeCount; ++i)
        pTypeCombo->addItem(loadString(kStrValueOfVariablesDialogFirstType + static_cast<unsigned>(i)));
    // The type is the library's: shown, never chosen.
    pTypeCombo->setEnabled(false);
    pValueEdit = new QPlainTextEdit(pGroup);
    // Tab leaves the field instead of typing a tab into the value.
    pValueEdit->setTabChangesFocus(true);
    auto* pGroupLayout = new QVBoxLayout(pGroup);
    pGroupLayout->addWidget(new QLabel(loadString(kStrType), pGroup));
    pGroupLayout->addWidget(pTypeCombo);
    pGroupLayout->addWidget(new QLabel(loadString(kStrValue), pGroup));
    pGroupLayout->addWidget(pValueEdit, 1);

    auto* pLeft = new QVBoxLayout;
    pLeft->addWidget(new QLabel(loadString(kStrValueOfVariablesDialogVariables), this));
    pLeft->addWidget(pList, 1);
    auto* pColumns = new QHBoxLayout;
    pColumns->addLayout(pLeft, 1);
    pColumns->addWidget(pGroup, 1);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pColumns, 1);
    pLayout->addWidget(acceptCancelButtons(this, loadString(kStrValueOfVariablesDialogOk), loadString(kStrValueOfVariablesDialogCancel)));

    // The value shown is stored into the variable left before the next one is shown.
    connect(pList, &QListWidget::currentRowChanged, this, [this](int nRow) { showVariable(nRow); });
    // setCurrentRow emits currentRowChanged and so shows variable 0; an empty list emits nothing,
    // so showVariable runs once by hand with -1.
    if (pList->count() > 0)
        pList->setCurrentRow(0);
    else
        showVariable(-1);
}

void CValueOfVariablesDialog::showVariable(int nRow)
{
    // The field still holds the previous variable's text here, and passing it is what saves that
    // value before the field is replaced.
    edit.select(nRow, pValueEdit->toPlainText().toStdWString());
    pTypeCombo->setCurrentIndex(static_cast<int>(edit.selectedType()));
    pValueEdit->setPlainText(QString::fromStdWString(edit.selectedValue()));
    pValueEdit->setReadOnly(!edit.isValueEditable());
}

void CValueOfVariablesDialog::accept()
{
    // OK changes no row, so without this the last edited value would be lost; Cancel skips it.
    edit.store(pValueEdit->toPlainText().toStdWString());
    QDialog::accept();
}
