#pragma once
#include <QString>

class ToolHost;

// The main toolbar's Deployment List button: the selected folder's deployment notes document,
// a copy of Template.doc beside the program (made once per folder name, written into again on
// later runs) with the folder's path and one table row per accessible object.
namespace DeploymentNotes {

void ButtonClick(ToolHost& main);

// ProgramFolder() + "/Deployment notes for '" + the folder's name made safe + "'" + extension.
QString DocumentPath(const QString& folderName, const QString& extension);

// ProgramFolder() + "/Template.doc".
QString TemplatePath();

} // namespace DeploymentNotes
