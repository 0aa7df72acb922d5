#include "dialogs/generation_window.h"

#include "dialogs/envelope_shape_form.h"
#include "dialogs/generation_page_parts.h"
#include "dialogs/generation_tab_form.h"
#include "dialogs/generation_window_strings.h"
#include "dialogs/target_spectra_form.h"

#include "core/string_resources.h"
#include "generation/generation_session.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The window cannot be made smaller, pixels.
constexpr int kMinimumWidth = 500;
constexpr int kMinimumHeight = 425;

} // namespace

CGenerateAccelerogrammFromSpectrDlg::CGenerateAccelerogrammFromSpectrDlg(
    std::unique_ptr<CGenerationSession> pGenerationSession, QWidget* pParent)
    : QDialog(pParent), pSession(std::move(pGenerationSession))
{
    setModal(false);
    setWindowTitle(loadString(kStrGenerationWindowTitle) + pSession->versionText());
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    pTabs = new QTabWidget(this);
    pTargetPage = new CTargetSpectraForm(pSession.get(), pTabs);
    pEnvelopePage = new CEnvelopeShapeForm(pSession.get(), pTabs);
    pGenerationPage = new CGenerationTabForm(pSession.get(), pTabs);
    // The texts carry blanks that padded the tabs of a control without padding of its own; Qt
    // pads its tabs, and the three fit the narrowest window without them.
    pTabs->addTab(pTargetPage, loadString(kStrTargetSpectraTab).trimmed());
    pTabs->addTab(pEnvelopePage, loadString(kStrEnvelopeShapeTab).trimmed());
    pTabs->addTab(pGenerationPage, loadString(kStrAccelerogramGenerationTab).trimmed());
    pTabs->setCurrentIndex(kTargetPage);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(pTabs);

    for (QWidget* pPage : std::initializer_list<QWidget*>{pTargetPage, pEnvelopePage, pGenerationPage})
        pPage->installEventFilter(this);
    connect(pTabs, &QTabWidget::currentChanged, this, [this](int nPage) { OnTabChanged(nPage); });
    // A failed Reset of a page asks from inside the page's handler; cancelWindow defers the
    // deletion of the pages.
    connect(pTargetPage, &CTargetSpectraForm::windowCancelRequested, this, [this] { cancelWindow(); });
    connect(pEnvelopePage, &CEnvelopeShapeForm::windowCancelRequested, this, [this] { cancelWindow(); });
    connect(pGenerationPage, &CGenerationTabForm::windowCancelRequested, this, [this] { cancelWindow(); });
}

CGenerateAccelerogrammFromSpectrDlg::~CGenerateAccelerogrammFromSpectrDlg()
{
    // The pages, also those cancelled and not yet deleted, go while the session they use lives.
    delete pTabs;
}

bool CGenerateAccelerogrammFromSpectrDlg::isClosed() const
{
    return pTargetPage == nullptr && pEnvelopePage == nullptr && pGenerationPage == nullptr;
}

bool CGenerateAccelerogrammFromSpectrDlg::isForSpectrum(const CRecord& record, int nCurve) const
{
    return pSession->isForSpectrum(record, nCurve);
}

void CGenerateAccelerogrammFromSpectrDlg::cancelWindow()
{
    if (!isClosed()) {
        // From now on the session tells the page nothing, though a handler of the page may
        // still be running: the pages are deleted once it has returned.
        pSession->removeListener(pGenerationPage);
        const QSignalBlocker blocker(pTabs);
        pTabs->clear();
        for (QWidget* pPage : std::initializer_list<QWidget*>{pTargetPage, pEnvelopePage, pGenerationPage}) {
            pPage->hide();
            pPage->deleteLater();
        }
        pTargetPage = nullptr;
        pEnvelopePage = nullptr;
        pGenerationPage = nullptr;
        pSession->clear();
    }
    QDialog::reject();
}

unsigned CGenerateAccelerogrammFromSpectrDlg::refusalToLeave(int nPage) const
{
    if (nPage == kTargetPage && pTargetPage != nullptr && pTargetPage->isChanged())
        return kStrTargetNotApplied;
    if (nPage == kEnvelopePage && pEnvelopePage != nullptr && pEnvelopePage->isChanged())
        return kStrEnvelopeNotApplied;
    if (nPage == kGenerationPage && pGenerationPage != nullptr && pGenerationPage->isRunning())
        return kStrGenerationHoldsRun;
    return 0;
}

void CGenerateAccelerogrammFromSpectrDlg::OnTabChanged(int nPage)
{
    if (nPage == nCurrentPage || isClosed())
        return;
    if (const unsigned nRefusal = refusalToLeave(nCurrentPage)) {
        {
            const QSignalBlocker blocker(pTabs);
            pTabs->setCurrentIndex(nCurrentPage);
        }
        showPageMessage(this, loadString(nRefusal));
        return;
    }
    nCurrentPage = nPage;
    if (nPage == kTargetPage)
        pTargetPage->refresh();
    else if (nPage == kEnvelopePage)
        pEnvelopePage->refresh();
    else
        pGenerationPage->refresh();
}

QPushButton* CGenerateAccelerogrammFromSpectrDlg::okButtonOf(int nPage) const
{
    if (isClosed())
        return nullptr;
    if (nPage == kTargetPage)
        return pTargetPage->applyButton();
    if (nPage == kEnvelopePage)
        return pEnvelopePage->applyButton();
    return pGenerationPage->generateButton();
}

bool CGenerateAccelerogrammFromSpectrDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Installed on the pages: Esc inside a page does nothing, it never reaches the window's Cancel.
    if (pEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape)
        return true;
    return QDialog::eventFilter(pWatched, pEvent);
}

void CGenerateAccelerogrammFromSpectrDlg::keyPressEvent(QKeyEvent* pEvent)
{
    const bool bPlainKey = pEvent->modifiers() == Qt::NoModifier || pEvent->modifiers() == Qt::KeypadModifier;
    if (bPlainKey && (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter)) {
        if (QPushButton* pOk = okButtonOf(nCurrentPage); pOk != nullptr && pOk->isEnabled())
            pOk->click();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

void CGenerateAccelerogrammFromSpectrDlg::changeEvent(QEvent* pEvent)
{
    // The window became active again: the target page shows what the session holds; when it is
    // the current page it refreshes as when its tab is chosen (No. of Points focused and
    // selected, or the field a refused Apply has just focused, whose message box closing is
    // what activates the window). Another current page keeps its focus.
    if (pEvent->type() == QEvent::ActivationChange && isActiveWindow() && pTargetPage != nullptr) {
        if (nCurrentPage == kTargetPage)
            pTargetPage->refresh();
        else
            pTargetPage->loadFields();
    }
    QDialog::changeEvent(pEvent);
}
