#include "explorer/FolderTools.h"

namespace FolderTools {

void ButtonClick(FrmExplorer_new&, int) {}

} // namespace FolderTools
