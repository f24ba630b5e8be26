#include "metadata/modMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordavel"));
    // The program ends when the main window unloads, not when a dialog closes.
    QApplication::setQuitOnLastWindowClosed(false);
    modMain::Main();
    return QApplication::exec();
}
