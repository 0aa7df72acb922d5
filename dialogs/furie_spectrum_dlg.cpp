#include "dialogs/furie_spectrum_dlg.h"

#include "core/record.h"
#include "core/string_resources.h"
#include "io/message_format.h"
#include "ops/accel_resample_strings.h"
#include "ops/accelerogram_samples.h"
#include "plot/graph_axes.h"
#include "ui/curve_style_list_box.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QPushButton>
#include <QStackedLayout>
#include <QTextOption>

namespace {

// Width of the list column: the template's list of 160 dialog units.
constexpr int kListWidth = 260;

} // namespace

CFurieSpectrumDlg::CFurieSpectrumDlg(const CRecord* pFirstRecord, QWidget* pParent)
    : QDialog(pParent), pFirst(pFirstRecord)
{
    setWindowTitle(loadString(kStrFourierCaption));
    setSizeGripEnabled(true);
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::SingleSelection);
    pList->setFixedWidth(kListWidth);
    pOnlyActive = new QCheckBox(loadString(kStrFourierOnlyActive), this);
    pDigitization = new QPushButton(loadString(kStrFourierDigitization), this);
    pGraphic = new QPushButton(loadString(kStrFourierGraphic), this);
    pClose = new QPushButton(loadString(kStrFourierClose), this);
    pPlot = new CGraphicCtrl(this);
    pListing = new QPlainTextEdit(this);
    pListing->setReadOnly(true);
    pListing->setLineWrapMode(QPlainTextEdit::NoWrap);
    pListing->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));

    // "Digitization" and "Graphic" share one place; only one of them is shown.
    auto* pToggle = new QGridLayout;
    pToggle->setContentsMargins(0, 0, 0, 0);
    pToggle->addWidget(pDigitization, 0, 0);
    pToggle->addWidget(pGraphic, 0, 0);
    auto* pButtons = new QHBoxLayout;
    pButtons->addLayout(pToggle);
    pButtons->addStretch();
    pButtons->addWidget(pClose);
    pViews = new QStackedLayout;
    pViews->addWidget(pPlot);
    pViews->addWidget(pListing);
    auto* pLayout = new QGridLayout(this);
    pLayout->addWidget(pList, 0, 0);
    pLayout->addWidget(pOnlyActive, 1, 0, Qt::AlignHCenter);
    pLayout->addLayout(pButtons, 2, 0);
    pLayout->addLayout(pViews, 0, 1, 3, 1);
    pLayout->setColumnStretch(1, 1);
    pLayout->setRowStretch(0, 1);
    resize(940, 460);

    pGraphic->hide();
    pOnlyActive->setChecked(bOnlyActive);
    connect(pList, &QListWidget::itemSelectionChanged, this, &CFurieSpectrumDlg::OnSelChange);
    connect(pOnlyActive, &QCheckBox::clicked, this, &CFurieSpectrumDlg::OnOnlyActiveClicked);
    connect(pDigitization, &QPushButton::clicked, this, &CFurieSpectrumDlg::OnDigitization);
    connect(pGraphic, &QPushButton::clicked, this, &CFurieSpectrumDlg::OnGraphic);
    connect(pClose, &QPushButton::clicked, this, &QDialog::accept);
}

CFurieSpectrumDlg::~CFurieSpectrumDlg()
{
    // The plot never paints the arrays again once they are freed.
    pPlot->setFourierSpectrum(nullptr);
}

int CFurieSpectrumDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CFurieSpectrumDlg::fillList()
{
    vecListed = accelerogramCurves(pFirst, bOnlyActive);
    const QSignalBlocker block(pList);
    pList->fillCurves(pFirst, vecListed);
}

void CFurieSpectrumDlg::selectFirst()
{
    if (pList->count() > 0) {
        const QSignalBlocker block(pList);
        pList->setCurrentRow(0);
    }
    OnSelChange();
}

void CFurieSpectrumDlg::OnInitDialog()
{
    bOnlyActive = pOnlyActive->isChecked();
    fillList();
    if (vecListed.empty() && bOnlyActive) {
        bOnlyActive = false;
        pOnlyActive->setChecked(false);
        fillList();
    }
    OnGraphic();
    selectFirst();
}

void CFurieSpectrumDlg::OnOnlyActiveClicked()
{
    bOnlyActive = pOnlyActive->isChecked();
    fillList();
    selectFirst();
}

void CFurieSpectrumDlg::OnSelChange()
{
    const int nRow = pList->currentRow();
    const bool bSelected =
        nRow >= 0 && nRow < static_cast<int>(vecListed.size()) && pList->item(nRow)->isSelected();
    pDigitization->setEnabled(bSelected);

    // The plot lets go of the old arrays before they are replaced.
    pPlot->setFourierSpectrum(nullptr);
    current = CFourierSpectrum{};
    if (bSelected) {
        const CurveRef& ref = vecListed[static_cast<std::size_t>(nRow)];
        if (const CRecord* pRecord = findRecordById(pFirst, ref.nRecordId))
            current = fourierSpectrum(*pRecord, ref.nCurve);
    }
    // The listing of a long record costs far more than its transform (a line per point, laid
    // out by the edit): it is written while it is on show, and otherwise when "Digitization"
    // shows it.
    bListingWritten = false;
    if (pViews->currentWidget() == pListing)
        writeListing();
    else
        pListing->clear();
    if (!current.empty()) {
        curve = GraphCurve{current.pointCount(), current.vecFrequency.data(), current.vecAmplitude.data(),
                           current.fDamping};
        curveSet = GraphCurveSet{1, &curve};
        pPlot->setFourierSpectrum(&curveSet, current.nQuantity);
    }
    if (current.bTooShort) {
        const QString strMessage = formatStringId(kStrFourierTooShort, pList->item(nRow)->text());
        if (fnMessageSink)
            fnMessageSink(strMessage);
        else
            QMessageBox::warning(this, windowTitle(), strMessage);
    }
}

void CFurieSpectrumDlg::writeListing()
{
    // The listing gives the amplitudes in the unit the plot draws them in and names it.
    pListing->setPlainText(fourierListing(current, graphOrdinateFactor(current.nQuantity),
                                          graphOrdinateUnit(current.nQuantity))
                               .remove(QLatin1Char('\r')));
    bListingWritten = true;
}

void CFurieSpectrumDlg::OnDigitization()
{
    if (!bListingWritten)
        writeListing();
    pViews->setCurrentWidget(pListing);
    // The listing opens at its head, the column titles in view, whatever its hidden layout
    // scrolled to.
    pListing->moveCursor(QTextCursor::Start);
    pListing->verticalScrollBar()->setValue(0);
    pListing->horizontalScrollBar()->setValue(0);
    pGraphic->show();
    pDigitization->hide();
}

void CFurieSpectrumDlg::OnGraphic()
{
    pViews->setCurrentWidget(pPlot);
    pDigitization->show();
    pGraphic->hide();
}
