/*
 * Lists the page's decimation candidates, all selected, next to a relative-error field in percent.
 * On Create it passes the selected curves and that error to addDecimatedSpectra and keeps the
 * returned counts for the caller. The last confirmed error stays in dRelativeError, so reopening
 * the same dialog object shows it again.
 */
#include "dialogs/spectrum_decimation_dialog.h"

#include "commands/spectrum_thinning_commands.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_thinning_strings.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"
#include "ui/float_edit.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kSpectrumDecimationDialogHelpTopic = 165;
constexpr float kLargestRelativeError = 9e25f;

} // namespace

CSpectrumDecimationDialog::CSpectrumDecimationDialog(CTremorDoc& doc, QWidget* pParent) : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrDecimationCaption));
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pRelativeError = new CFloatEdit(this);
    pRelativeError->setRange(0.0f, kLargestRelativeError);
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrDecimationCreate),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });
    pCreate = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kSpectrumDecimationDialogHelpTopic);
    addHelpKey(this, kSpectrumDecimationDialogHelpTopic);

    auto* pErrorRow = new QHBoxLayout;
    pErrorRow->addWidget(new QLabel(loadString(kStrDecimationRelativeError), this));
    pErrorRow->addWidget(pRelativeError);
    pErrorRow->addWidget(new QLabel(loadString(kStrDecimationPercent), this));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pList);
    pLayout->addLayout(pErrorRow);
    pLayout->addWidget(pButtons);
}

int CSpectrumDecimationDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CSpectrumDecimationDialog::OnInitDialog()
{
    // The curve list is rebuilt on each run, and Create is disabled when there is nothing to list.
    vecListed = decimationCurves(doc.pFirstRecord);
    pList->fillCurves(doc.pFirstRecord, vecListed);
    pList->selectAll();
    pCreate->setEnabled(!vecListed.empty());
    // The field shows six significant digits; a new dialog object starts at 0.
    pRelativeError->setFieldText(QString::number(dRelativeError, 'g', 6));
}

void CSpectrumDecimationDialog::OnOK()
{
    if (!pRelativeError->confirmValue())
        return;
    dRelativeError = pRelativeError->value();
    std::vector<CurveRef> vecPicked;
    // Rows are taken in list order, and the loop is bounded by both the row count and vecListed,
    // so no index past either is read.
    for (int i = 0; i < pList->count() && i < static_cast<int>(vecListed.size()); ++i)
        if (pList->item(i)->isSelected())
            vecPicked.push_back(vecListed[static_cast<std::size_t>(i)]);
    // counts() reports these only after Create; a cancelled run leaves them as the previous Create
    // left them.
    vecCounts = addDecimatedSpectra(doc, vecPicked, {dRelativeError});
    accept();
}
