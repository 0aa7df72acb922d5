#include "dialogs/about_dlg.h"

#include "core/string_resources.h"
#include "tremor_version.h"
#include "ui/hyperlink.h"
#include "ui/program_icon.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace {

constexpr unsigned kStrTitle = 25800;
constexpr unsigned kStrBuild = 25801;
constexpr unsigned kStrMakerLine = 25802;
constexpr unsigned kStrMakerAddress = 25803;
constexpr unsigned kStrAboutDlgOk = 25805;

// The product and build lines are drawn larger than the dialog's text by these many pixels.
constexpr int kProductLineGrowth = 15;
constexpr int kBuildLineGrowth = 4;

QFont enlargedFont(const QFont& base, int nGrowth)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif, QFont::PreferAntialias);
    font.setPixelSize(QFontInfo(base).pixelSize() + nGrowth);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(loadString(kStrTitle));

    pIcon = new QLabel(this);
    pIcon->setPixmap(programIcon().pixmap(48, 48));

    pProductLine = new QLabel(productLineText(), this);
    pBuildLine = new QLabel(buildLineText(QStringLiteral(TREMOR_PRODUCT_VERSION)), this);
    // One line at its full width: a wrapped label in this layout got the height of one line
    // and lost its second.
    auto* pMaker = new QLabel(loadString(kStrMakerLine), this);

    pLink = new CHyperlinkCtrl(this);
    pLink->setText(loadString(kStrMakerAddress));
    pLink->installEventFilter(this);

    auto* pButtons = new QDialogButtonBox(this);
    QPushButton* pOk = pButtons->addButton(loadString(kStrAboutDlgOk), QDialogButtonBox::AcceptRole);
    pOk->setDefault(true);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* pLines = new QVBoxLayout;
    pLines->addWidget(pProductLine);
    pLines->addWidget(pBuildLine);
    pLines->addWidget(pMaker);
    auto* pTop = new QHBoxLayout;
    pTop->addWidget(pIcon, 0, Qt::AlignTop);
    pTop->addLayout(pLines, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pTop);
    pLayout->addWidget(pLink);
    pLayout->addWidget(pButtons);

    setMouseTracking(true);
}

QString CAboutDlg::productLineText()
{
    return QStringLiteral("Tremor-QS") + productVersionText(false);
}

QString CAboutDlg::buildLineText(const QString& strProductVersion)
{
    const QStringList parts = strProductVersion.split(u'.');
    if (parts.size() != 4)
        return {};
    bool bYearOk = false;
    bool bDayOk = false;
    const int nYear = parts[2].toInt(&bYearOk);
    const int nDay = parts[3].toInt(&bDayOk);
    if (!bYearOk || !bDayOk || nYear < 0 || nDay < 0)
        return {};
    return loadString(kStrBuild).arg(QStringLiteral("%1.%2").arg(nYear).arg(nDay, 4, 10, QChar(u'0')));
}

bool CAboutDlg::isCursorOverLink(const QPoint& ptGlobal) const
{
    return pLink->rect().contains(pLink->mapFromGlobal(ptGlobal));
}

void CAboutDlg::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    if (!bFontsApplied) {
        applyFonts();
        bFontsApplied = true;
        // The larger fonts need more room than the layout gave the lines before them.
        adjustSize();
    }
}

void CAboutDlg::applyFonts()
{
    pProductLine->setFont(enlargedFont(pProductLine->font(), kProductLineGrowth));
    pBuildLine->setFont(enlargedFont(pBuildLine->font(), kBuildLineGrowth));
    pLink->setFont(CHyperlinkCtrl::linkFont());
}

bool CAboutDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == pLink) {
        if (pEvent->type() == QEvent::Enter)
            setHover(true);
        else if (pEvent->type() == QEvent::Leave)
            setHover(false);
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

void CAboutDlg::setHover(bool bOverLink)
{
    // Leaving the link puts its own font back, whatever a hover effect did to it.
    if (bHover && !bOverLink)
        pLink->setFont(CHyperlinkCtrl::linkFont());
    bHover = bOverLink;
}

void CAboutDlg::mousePressEvent(QMouseEvent* pEvent)
{
    // A click beside the controls drops the link's selection and caret.
    pLink->deselect();
    pLink->clearFocus();
    pLink->update();
    setFocus(Qt::MouseFocusReason);
    QDialog::mousePressEvent(pEvent);
}
