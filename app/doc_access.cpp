/*
 * Finds the main window by scanning the application's top-level widgets, and derives the document
 * and its display mode from it. Without an application, or off the user-interface thread, every
 * lookup falls back to null or the no-document answer.
 */
#include "app/doc_access.h"

#include "app/main_frame.h"
#include "core/tremor_doc.h"

#include <QApplication>
#include <QThread>

CMainFrame* CDocAccess::activeFrame()
{
    // The widget list is only read on the GUI thread; elsewhere, and before the QCoreApplication
    // exists, null is returned.
    if (QCoreApplication::instance() == nullptr || QThread::currentThread() != QCoreApplication::instance()->thread())
        return nullptr;
    // A single-document program has one main frame.
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (auto* pFrame = qobject_cast<CMainFrame*>(pWidget))
            return pFrame;
    }
    return nullptr;
}

CTremorDoc* CDocAccess::activeDocument()
{
    CMainFrame* pFrame = activeFrame();
    return pFrame != nullptr ? pFrame->document() : nullptr;
}

bool CDocAccess::isTimeSeriesMode()
{
    const CTremorDoc* pDoc = activeDocument();
    return pDoc != nullptr && pDoc->displayMode() == CTremorDoc::kDisplayTimeSeries;
}

bool CDocAccess::isSpectraMode()
{
    const CTremorDoc* pDoc = activeDocument();
    // With no document this returns true while isTimeSeriesMode returns false, so spectra is the
    // default answer.
    return pDoc == nullptr || pDoc->displayMode() == CTremorDoc::kDisplaySpectra;
}
