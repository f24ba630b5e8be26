#pragma once
// Program-wide state shared by the windows, and the start procedure.
// Windows never pass arguments to one another: an opener stores what the opened window needs
// here, then loads it. Everything lives for the whole run and is touched on the UI thread only.
#include "metadata/service/Ref.h"
#include <memory>

#include <QString>

class IDataSourceEnumerator;
class IDataSource;
class ISession;
class IObjectInfo;
class IJournaledObject;
class IObjectDefinition;
class IFolder;
class IShortcut;
class clsMSOffice;

namespace modMain {

// Login state (written by the login dialog).
inline Ref<IDataSourceEnumerator> objDataSources;
inline Ref<IDataSource> vProjectSource;
inline qint16 iSourceIndex = 0;
inline int vProjectIndex = 0;
inline Ref<IDataSource> objProject;
inline Ref<ISession> objSession;
inline bool bConnected = false;
inline bool bGodMode = false;

// Hand-over variables (an opener fills them, the opened tool window reads them on load).
inline QString strObjectID;
inline QString strObjectType;
inline Ref<IObjectInfo> objSelected;
inline Ref<IJournaledObject> objJournalSource;
inline Ref<IObjectDefinition> objDepSource;
inline Ref<IFolder> objRelated;
inline Ref<IObjectInfo> objDepTarget;
inline bool bDependents = false;
inline Ref<IFolder> objFolderItems;

// Window-state flags.
inline bool bSearchOpen = false;
inline bool bDepOpen = false;
inline bool bItemSelected = false;
inline bool bFolderSelected = false;

// Scratch values of the list fillers; each user sets them before reading them.
// 32-bit: a folder of more than 32,767 rows or a large access mask must not overflow.
inline qint32 iAccess = 0;
inline Ref<IShortcut> objShortcut;
inline QString strTypeName;
inline QString strTypeDisplay;
inline qint32 iItemCount = 0;

// Kept as the module holds them, though nothing acts on them.
inline bool bExportStarted = false;       // a workbook export went on past creating its workbook
inline int iLastClickedRow = 0;           // index of the last clicked row of the main list
inline int iHiddenFolderCount = 0;        // hidden sub-folders met while a tree node expands
inline bool bSearchToolsOpenedDep = false; // the search window's tools opened the dependency list

// Shows the main window, then the login dialog, both modeless, and returns.
void Main();

} // namespace modMain
