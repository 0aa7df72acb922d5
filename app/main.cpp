#include "app/main_frame.h"
#include "core/tremor_doc.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orbel"));
    QCoreApplication::setApplicationName(QStringLiteral("Tremor-QS"));

    // The document outlives the frame, which unregisters itself from it on destruction.
    CTremorDoc document;
    CMainFrame frame;
    if (!frame.create())
        return 1;
    frame.setDocument(&document);
    frame.resize(1024, 700);
    frame.show();
    document.allUpdate();
    return app.exec();
}
