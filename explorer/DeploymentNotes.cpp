#include "explorer/DeploymentNotes.h"

namespace DeploymentNotes {

void ButtonClick(FrmExplorer_new&) {}

} // namespace DeploymentNotes
