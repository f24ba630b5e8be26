#pragma once
// The folder the main window's folder tools (Documentation, type count, folder change journal,
// Deployment List) act on: the choice, the look-up and the emptiness test they all share.
// Every function runs on the UI thread inside a toolbar click.
#include "metadata/service/Ref.h"
#include <memory>

#include <QString>

class ToolHost;
class IFolder;

class FolderSelection {
public:
    // The folder choice: strObjectID <- main.currentID() when bFolderSelected is set (a tree node,
    // or a "Folder" row, was clicked last), otherwise the selected row's ID; strObjectType <- "8".
    // Returns false, leaving both untouched, when there is nothing to choose (no folder selected
    // and no row selected).
    static bool Choose(const ToolHost& main);

    // The folder look-up with strObjectID / strObjectType: objFolderItems <- the definition found,
    // viewed as IFolder, and returned. A MetadataError (folder gone, not a folder) passes to the
    // caller; objFolderItems is then left as it was.
    static Ref<IFolder> LookUp();

    // The folder's own name (FolderInfo()->Name()).
    static QString Name(const IFolder& folder);

    // The emptiness test on objFolderItems: when it holds no object, shows
    // "No objects found in folder " + its name (OK, no icon) and returns true.
    static bool IsEmpty();

    // The whole opening of a folder tool: Choose, LookUp, then IsEmpty. With showProgress the main
    // window's bar shows two steps around the choice and look-up; without it the bar is only hidden
    // afterwards. The bar is hidden on every path. Returns objFolderItems when the tool goes on,
    // nullptr when it ends here (nothing to choose, or an empty folder: message shown).
    // A MetadataError of the look-up passes to the caller.
    static Ref<IFolder> Prepare(ToolHost& main, bool showProgress = true);
};
