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
#include "metadata/service/Listing.h"
#include "metadata/service/Metadata.h"
#include "office/WorkbookExport.h"
#include "office/clsMSOffice.h"
#include "office/wordprocessor/WordError.h"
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

// What a folder item gives the notes: the object it stands for (itself, or a shortcut's
// target), or none when it is left out: no access, or gone since the folder was read (lost).
struct Listing {
    Ref<IObjectInfo> object;
    bool lost = false;
};

Listing listedObject(const IObjectInfo& item)
{
    modMain::iAccess = item.AccessGranted();
    if (modMain::iAccess == 0)
        return {};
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
        if (object->AccessGranted() == 0)
            return {};
        return {object};
    } catch (const MetadataError&) {
        return {nullptr, true};
    }
}

// The template's table: type group, name, location.
constexpr int kColumns = 3;

// Fills the open document: the folder's path at its bookmark, then one row per listed object
// from the first body cell on, an earlier run's rows and the trailing empty row removed, and the
// rows sorted. Returns how many objects were lost.
int writeNotes(clsMSOffice& office, const IFolder& folder, IProgress& progress)
{
    const ListingScope reads(&folder);
    const QString projectName = modMain::objSession->DataSource()->ProjectName();
    office.DOCU_GO_TO(kFolderBookmark);
    office.DOCU_WRITE_(folder.FolderInfo()->Path());
    office.DOCU_GO_TO(kFirstCellBookmark);

    const int count = folder.Count();
    progress.refresh();
    progress.setVisible(true);
    progress.setMaximum(count);
    progress.setValue(0);
    int written = 0;
    int lost = 0;
    for (int i = 1; i <= count; ++i) {
        progress.setValue(progress.value() + 1);
        const Listing listing = listedObject(*folder.Item(i));
        lost += listing.lost;
        if (!listing.object)
            continue;
        const QString name = listing.object->Name();
        office.DOCU_WRITE(modMetadata::GetSubTypeGroupName(static_cast<qint16>(listing.object->SubType())));
        office.DOCU_WRITE(name);
        office.DOCU_WRITE(WorkbookExport::location(listing.object->Path(), name, projectName));
        ++written;
    }
    // With nothing listed the first body row stays, emptied: it holds the bookmark every later
    // run types from.
    if (written == 0)
        for (int c = 0; c < kColumns; ++c)
            office.DOCU_WRITE(QString());
    // The selection stands in the row after the last one typed: rows below it are an earlier
    // run's, and it is the trailing one.
    office.DOCU_DELETE_ROWS_BELOW();
    office.DOCU_DELETE_ROW();
    office.DOCU_SORT();
    return lost;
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
    int lost = 0;
    // What the word processor says of a document this run copied from the template is said of
    // the template: the copy is gone by the time the message shows.
    const auto documentFault = [&](const QString& why) {
        if (!copied)
            return why;
        if (why.contains(file))
            return QString(why).replace(file, TemplatePath());
        return QStringLiteral("The template %1 cannot be used: %2").arg(TemplatePath(), why);
    };
    try {
        const auto folder = FolderSelection::Prepare(main);
        if (!folder)
            return;
        file = DocumentPath(FolderSelection::Name(*folder), office.extWrd());
        copied = ensureDocument(file);
        const QString failure = office.openWordFile(file);
        if (!failure.isEmpty())
            throw std::runtime_error(documentFault(failure).toStdString());
        ProgressGuard progressGuard(main.progress());
        try {
            lost = writeNotes(office, *folder, main.progress());
        } catch (const wordprocessor::WordError& e) {
            throw std::runtime_error(documentFault(e.description()).toStdString());
        }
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
    QString question = file + QStringLiteral(" created successfully.") + u'\r';
    if (lost > 0)
        question += (lost == 1 ? QStringLiteral("1 object could not be found again and was left out.")
                               : QStringLiteral("%1 objects could not be found again and were left out.").arg(lost))
            + u'\r';
    question += QStringLiteral("Would you like to open the file?");
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Success!"), dynamic_cast<QWidget*>(&main)) == MsgResult::Yes)
        ShellOpen(file);
}

} // namespace DeploymentNotes
