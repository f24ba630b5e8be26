#pragma once
#include <QString>

// The folder of the executable: exports, the template and the manual live beside the program.
QString ProgramFolder();

// Tests point the program folder elsewhere; an empty text restores the executable's folder.
void setProgramFolderForTests(const QString& folder);
