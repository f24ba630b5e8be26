#include "metadata/modMain.h"

#include "explorer/FrmExplorer_new.h"
#include "metadata/frmConnection.h"

namespace modMain {

void Main()
{
    FrmExplorer_new::instance()->show();
    frmConnection::instance()->show();
}

} // namespace modMain
