#include "explorer/FrmExplorer_new.h"
#include "metadata/modMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordavel"));
    // The program ends when the main window unloads, not when a dialog closes.
    QApplication::setQuitOnLastWindowClosed(false);
    FrmExplorer_new::registerAsHost();
    modMain::Main();
    return QApplication::exec();
}
