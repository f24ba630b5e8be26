#include "explorer/DeploymentNotes.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QWidget>

#include "explorer/FolderSelection.h"
#include "ui/ToolHost.h"
#include "metadata/modMain.h"
#include "metadata/modMetadata.h"
#include "metadata/service/As.h"
#include "metadata/service/Metadata.h"
#include "office/WorkbookExport.h"
#include "office/clsMSOffice.h"
#include "platform/FileSystem.h"
#include "platform/IProgress.h"
#include "platform/ProgramFolder.h"
#include "platform/gui/Shell.h"
#include "tools/ObjectLookup.h"
#include "ui/MsgBox.h"
#include "ui/ProgressGuard.h"
#include "ui/WaitCursor.h"

namespace {

const QString kFolderBookmark = QStringLiteral("Folder");
const QString kFirstCellBookmark = QStringLiteral("First_Cell");

// The object a folder item stands for in the notes: itself, or a shortcut's target. Null when
// it is not to be listed: no access, or gone / not visible since the folder was read.
Ref<IObjectInfo> listedObject(const IObjectInfo& item)
{
    modMain::iAccess = item.AccessGranted();
    if (modMain::iAccess == 0)
        return nullptr;
    try {
        Ref<IObjectInfo> object;
        if (item.Type() == ObjectType::Shortcut) {
            modMain::objShortcut = as<IShortcut>(item.Definition());
            object = as<IObjectInfo>(
                ObjectLookup::Definition(modMain::objShortcut->TargetID(), modMain::objShortcut->TargetType()));
        } else {
            object = as<IObjectInfo>(ObjectLookup::Definition(item.ID(), item.Type()));
        }
        // A shortcut's target the user may not open is not listed either.
        return object->AccessGranted() == 0 ? nullptr : object;
    } catch (const MetadataError&) {
        return nullptr;
    }
}

// Fills the open document: the folder's path at its bookmark, then one row per listed object
// from the first body cell on, an earlier run's rows and the trailing empty row removed, and the
// rows sorted.
void writeNotes(clsMSOffice& office, const IFolder& folder, IProgress& progress)
{
    const QString projectName = modMain::objSession->DataSource()->ProjectName();
    office.DOCU_GO_TO(kFolderBookmark);
    office.DOCU_WRITE_(folder.FolderInfo()->Path());
    office.DOCU_GO_TO(kFirstCellBookmark);

    const int count = folder.Count();
    progress.refresh();
    progress.setVisible(true);
    progress.setMaximum(count);
    progress.setValue(0);
    for (int i = 1; i <= count; ++i) {
        progress.setValue(progress.value() + 1);
        const auto object = listedObject(*folder.Item(i));
        if (!object)
            continue;
        const QString name = object->Name();
        office.DOCU_WRITE(modMetadata::GetSubTypeGroupName(static_cast<qint16>(object->SubType())));
        office.DOCU_WRITE(name);
        office.DOCU_WRITE(WorkbookExport::location(object->Path(), name, projectName));
    }
    // The selection stands in the row after the last one typed: rows below it are an earlier
    // run's, and it is the trailing one.
    office.DOCU_DELETE_ROWS_BELOW();
    office.DOCU_DELETE_ROW();
    office.DOCU_SORT();
}

// The document file made from the template when it is not there yet; an existing one is kept.
// True when this run made the copy.
bool ensureDocument(const QString& file)
{
    if (FileExists(file))
        return false;
    const QString templateFile = DeploymentNotes::TemplatePath();
    if (!FileExists(templateFile))
        throw std::runtime_error(QStringLiteral("The template %1 was not found.").arg(templateFile).toStdString());
    if (!CopyFile(templateFile, file, false))
        throw std::runtime_error(
            QStringLiteral("The template %1 could not be copied to %2.").arg(templateFile, file).toStdString());
    return true;
}

} // namespace

namespace DeploymentNotes {

QString DocumentPath(const QString& folderName, const QString& extension)
{
    // Cleaned, so that the word processor's full name of the opened document is this very text.
    return QDir::cleanPath(
        WorkbookExport::filePath(QStringLiteral("Deployment notes for '") + folderName + u'\'', extension));
}

QString TemplatePath()
{
    return QDir::cleanPath(ProgramFolder() + QStringLiteral("/Template.doc"));
}

void ButtonClick(ToolHost& main)
{
    WaitCursor wait;
    clsMSOffice& office = objOffice();
    QString file;
    bool copied = false;
    try {
        const auto folder = FolderSelection::Prepare(main);
        if (!folder)
            return;
        file = DocumentPath(FolderSelection::Name(*folder), office.extWrd());
        copied = ensureDocument(file);
        const QString failure = office.openWordFile(file);
        if (!failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
        ProgressGuard progressGuard(main.progress());
        writeNotes(office, *folder, main.progress());
        office.saveWordFile();
        office.closeWordFile();
    } catch (const std::exception& e) {
        office.abandonWordFile();  // nothing of a half-filled document is written
        // A fresh copy that could not be filled would make every later run reuse it and fail.
        if (copied)
            QFile::remove(file);
        wait.restore();
        MsgBox(QString::fromUtf8(e.what()), MsgButtons::OK, MsgIcon::Critical, {}, dynamic_cast<QWidget*>(&main));
        return;
    }
    wait.restore();
    const QString question = file + QStringLiteral(" created successfully.") + u'\r' +
                             QStringLiteral("Would you like to open the file?");
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Success!"), dynamic_cast<QWidget*>(&main)) == MsgResult::Yes)
        ShellOpen(file);
}

} // namespace DeploymentNotes
