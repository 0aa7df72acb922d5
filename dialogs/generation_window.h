#pragma once
// The generation window: a modeless window of the main frame in which the user prepares and
// runs the generation of an accelerogram for one target spectrum curve. It owns the generation
// session and shows three pages on tabs: the target spectrum, the envelope shape and the
// generation. A page with edits not yet applied, or a generation page that holds a run, cannot
// be left.
//
// Esc (outside the pages' fields) and the close box cancel the window: the pages are destroyed,
// the session is cleared and the window hides; the main frame destroys it afterwards. A failed
// Reset of a page cancels it the same way once its message is shown.
#include <QDialog>

#include <memory>

class CEnvelopeShapeForm;
class CGenerationSession;
class CGenerationTabForm;
class CRecord;
class CTargetSpectraForm;
class GenerationListener;
class QPushButton;
class QTabWidget;

class CGenerateAccelerogrammFromSpectrDlg : public QDialog {
    Q_OBJECT
public:
    // The tabs in their order.
    enum Page { kTargetPage, kEnvelopePage, kGenerationPage };

    // Takes the session, on which init has succeeded.
    CGenerateAccelerogrammFromSpectrDlg(std::unique_ptr<CGenerationSession> pSession, QWidget* pParent);
    ~CGenerateAccelerogrammFromSpectrDlg() override;

    // True once the window was cancelled (its pages are gone).
    bool isClosed() const;
    bool isForSpectrum(const CRecord& record, int nCurve) const;
    // The main frame; kept for the frame, never called by the window (the session tells its
    // listeners itself).
    void setHost(GenerationListener* pHostListener) { pHost = pHostListener; }
    GenerationListener* host() const { return pHost; }
    // What Esc and the close box do: pages destroyed, session cleared (a running worker is
    // waited for), window hidden.
    void cancelWindow();
    CGenerationSession* session() { return pSession.get(); }

    QTabWidget* tabs() const { return pTabs; }
    // Null once the window is cancelled.
    CTargetSpectraForm* targetPage() const { return pTargetPage; }
    CEnvelopeShapeForm* envelopePage() const { return pEnvelopePage; }
    CGenerationTabForm* generationPage() const { return pGenerationPage; }

    // Enter in the window runs the current page's own command; the window's OK does nothing.
    void accept() override {}
    void reject() override { cancelWindow(); }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    // The page's leave refusal, 0 when it may be left.
    unsigned refusalToLeave(int nPage) const;
    void OnTabChanged(int nPage);
    // Apply of the target and envelope pages, Generate of the generation page.
    QPushButton* okButtonOf(int nPage) const;

    std::unique_ptr<CGenerationSession> pSession;
    GenerationListener* pHost = nullptr;
    QTabWidget* pTabs = nullptr;
    CTargetSpectraForm* pTargetPage = nullptr;
    CEnvelopeShapeForm* pEnvelopePage = nullptr;
    CGenerationTabForm* pGenerationPage = nullptr;
    int nCurrentPage = kTargetPage;
};
