/*
 * Starts the program: sets the organisation and application names that Qt uses for settings, then
 * runs the event loop between initInstance and exitInstance.
 */
#include "app/tremor_app.h"
#include "platform/heap_reuse.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    keepFreedHeapForReuse();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orbel"));
    QCoreApplication::setApplicationName(QStringLiteral("Tremor-QS"));

    QStringList arguments = QCoreApplication::arguments();
    // The first argument is the program itself, so only the arguments after it reach the
    // application.
    if (!arguments.isEmpty())
        arguments.removeFirst();
    CTremorApp tremor(arguments, CTremorApp::Environment::desktop());
    // A failed start returns exit code 1 before the event loop runs.
    if (!tremor.initInstance())
        return 1;
    return tremor.exitInstance(app.exec());
}
