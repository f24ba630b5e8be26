#pragma once
class FrmExplorer_new;

// The main toolbar's Deployment List button: the selected folder's deployment notes document.
namespace DeploymentNotes {
void ButtonClick(FrmExplorer_new& main);
}
