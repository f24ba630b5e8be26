#include "metadata/modMain.h"

#include "metadata/frmConnection.h"
#include "ui/ToolHost.h"

namespace modMain {

void Main()
{
    ToolHost::host().showMainWindow();
    frmConnection::instance()->show();
}

} // namespace modMain
