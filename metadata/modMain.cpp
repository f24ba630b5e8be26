/*
 * Starts the user interface through the one shared ToolHost.
 */
#include "metadata/modMain.h"

#include "ui/ToolHost.h"

namespace modMain {

void Main()
{
    ToolHost::host().showMainWindow();
    ToolHost::host().showLoginDialog();
}

} // namespace modMain
