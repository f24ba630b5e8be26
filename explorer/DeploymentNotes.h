#pragma once
#include <QString>

class FrmExplorer_new;

// The main toolbar's Deployment List button: the selected folder's deployment notes document,
// a copy of Template.doc beside the program (made once per folder name, written into again on
// later runs) with the folder's path and one table row per accessible object.
namespace DeploymentNotes {

void ButtonClick(FrmExplorer_new& main);

// ProgramFolder() + "/Deployment notes for '" + the folder's name made safe + "'" + extension.
QString DocumentPath(const QString& folderName, const QString& extension);

// ProgramFolder() + "/Template.doc".
QString TemplatePath();

} // namespace DeploymentNotes
