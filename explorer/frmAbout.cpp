#include "explorer/frmAbout.h"

frmAbout::frmAbout()
{
    setWindowTitle(QStringLiteral("About Ordavel v3.01"));
}
