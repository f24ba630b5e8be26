/*
 * Turns the main window's current choice into the shared folder that the folder tools work on. The
 * steps pass their results through modMain: Choose sets the ID and type, LookUp reads them and
 * sets objFolderItems, and IsEmpty tests that folder. Prepare runs them in this order, which the
 * later steps rely on.
 */
#include "explorer/FolderSelection.h"

#include "ui/ToolHost.h"
#include "metadata/modMain.h"
#include "metadata/service/Metadata.h"
#include "platform/IProgress.h"
#include "tools/ObjectLookup.h"
#include "ui/MsgBox.h"
#include "ui/ProgressGuard.h"

namespace {
const QString kFolderTypeCode = QStringLiteral("8");
}

bool FolderSelection::Choose(const ToolHost& main)
{
    QString id;
    if (modMain::bFolderSelected) {
        id = main.currentID();
    } else {
        const auto row = main.selectedRow();
        if (!row)
            return false;
        id = row->id;
    }
    modMain::strObjectID = id;
    modMain::strObjectType = kFolderTypeCode;
    return true;
}

Ref<IFolder> FolderSelection::LookUp()
{
    auto folder = as<IFolder>(ObjectLookup::Definition(modMain::strObjectID, modMain::strObjectType));
    modMain::objFolderItems = folder;
    return folder;
}

QString FolderSelection::Name(const IFolder& folder)
{
    return folder.FolderInfo()->Name();
}

bool FolderSelection::IsEmpty()
{
    // Without a folder there is nothing to report, so a null objFolderItems does not count as
    // empty.
    if (!modMain::objFolderItems || modMain::objFolderItems->Count() != 0)
        return false;
    MsgBox(QStringLiteral("No objects found in folder ") + Name(*modMain::objFolderItems));
    return true;
}

Ref<IFolder> FolderSelection::Prepare(ToolHost& main, bool showProgress)
{
    {
        IProgress& progress = main.progress();
        // The guard's block closes before IsEmpty, so the bar is already released when the message
        // box waits for the user. It also covers the early return and an error thrown by LookUp.
        ProgressGuard progressGuard(progress);
        if (showProgress) {
            progress.refresh();
            progress.setVisible(true);
            progress.setMaximum(2);
            progress.setValue(1);
        }
        if (!Choose(main))
            return nullptr;
        LookUp();
        if (showProgress)
            progress.setValue(2);
    }
    if (IsEmpty())
        return nullptr;
    return modMain::objFolderItems;
}
