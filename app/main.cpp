#include "core/string_resources.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orbel"));
    QCoreApplication::setApplicationName(QStringLiteral("Tremor-QS"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Untitled - Tremor-QS %1").arg(productVersionText(true)));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
