#include "dialogs/dampfing_coefficient_set_dialog.h"

#include "core/string_resources.h"
#include "io/spectrum_import_strings.h"
#include "ops/curve_damping.h"
#include "ops/damping_operations_strings.h"
#include "ops/response_spectra_strings.h"
#include "ui/dialog_buttons.h"
#include "ui/float_edit.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kColumnMarker = QStringLiteral("^$^");

} // namespace

CDampfingCoefficientSetDialog::CDampfingCoefficientSetDialog(const QStringList& labels, QWidget* pParent)
    : QDialog(pParent), listTexts(labels)
{
    setWindowTitle(loadString(kStrSetDampingCaption));
    pList = new QListWidget(this);
    pList->setSelectionMode(QAbstractItemView::NoSelection);
    pValue = new CFloatEdit(this);
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrButtonOkText),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });
    auto* pValueRow = new QHBoxLayout;
    pValueRow->addWidget(new QLabel(loadString(kStrNewDampingValueLabel), this));
    pValueRow->addWidget(pValue);
    pValueRow->addWidget(new QLabel(loadString(kStrRangePercent), this));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(loadString(kStrSelectedSpectra), this));
    pLayout->addWidget(pList);
    pLayout->addLayout(pValueRow);
    pLayout->addWidget(pButtons);
}

int CDampfingCoefficientSetDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CDampfingCoefficientSetDialog::OnInitDialog()
{
    const QFontMetrics metrics(pList->font());
    int nWidest = 0;
    for (const QString& strText : listTexts)
        nWidest = std::max(nWidest, metrics.horizontalAdvance(strText) + metrics.averageCharWidth());
    pList->clear();
    for (const QString& strText : listTexts) {
        QString strPad;
        while (metrics.horizontalAdvance(strText + strPad) < nWidest)
            strPad += QLatin1Char(' ');
        QString strLine = strText;
        strLine.replace(kColumnMarker, strPad + QLatin1Char(' '));
        pList->addItem(strLine);
    }
    pValue->setRange(0.0f, 100.0f);
}

void CDampfingCoefficientSetDialog::OnOK()
{
    const auto refuse = [this](unsigned nStringId) {
        QMessageBox::warning(this, loadString(kStrCaptionWarning), loadString(nStringId));
        pValue->selectAll();
        pValue->setFocus();
    };
    if (pValue->text().trimmed().isEmpty()) {
        refuse(kStrNewDampingNotDefined);
        return;
    }
    const float fValue = pValue->value();
    if (!isDampingInRange(fValue)) {
        refuse(kStrNewDampingIncorrect);
        return;
    }
    fDamping = fValue;
    accept();
}
