/*
 * Decides whether a list shows an object, recording its access first, even in God Mode.
 */
#include "listing/GodModeFilter.h"

#include "metadata/modMain.h"
#include "metadata/service/Metadata.h"

bool PassesGodModeFilter(const IObjectInfo& object)
{
    modMain::iAccess = object.AccessGranted();
    if (modMain::bGodMode)
        return true;
    return !object.Hidden() && modMain::iAccess != 0;
}
