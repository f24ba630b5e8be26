#include "tracker/frmObjectTracker.h"

frmObjectTracker::frmObjectTracker()
{
    setWindowTitle(QStringLiteral("Object Tracker"));
}
