/*
 * Runs the toolbar tools for single objects, chosen by button position. Except for the search,
 * each tool first takes the selected row from the host and does nothing without one, then hands
 * the row's ID and type code to the lookup or request code. Properties and the journal also leave
 * these in modMain's shared variables.
 */
#include "explorer/ObjectTools.h"

#include "ui/ToolHost.h"
#include "explorer/frmProperties.h"
#include "metadata/modMain.h"
#include "metadata/service/Metadata.h"
#include "tools/DependencyRequest.h"
#include "tools/JournalRequest.h"
#include "tools/ObjectLookup.h"
#include "tools/frmDep.h"
#include "tools/frmSearchByID.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"

namespace {

QString quoted(const QString& typeText, const QString& name)
{
    return typeText + QStringLiteral(" '") + name + QLatin1Char('\'');
}

void showInFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void reportFailure(const MetadataError& error)
{
    MsgBox(error.description(), MsgButtons::OK, MsgIcon::Critical);
}

} // namespace

void ObjectTools::ButtonClick(ToolHost& main, int position)
{
    switch (position) {
    case 3:
        SearchByID();
        break;
    case 5:
        Properties(main);
        break;
    case 6:
        ChangeJournal(main);
        break;
    case 8:
    case 9:
    case 10:
        Dependencies(main, position);
        break;
    default:
        break;
    }
}

void ObjectTools::SearchByID()
{
    showInFront(frmSearchByID::instance());
}

void ObjectTools::Properties(ToolHost& main)
{
    // The tools read the selected row; with none there is nothing to act on.
    const auto row = main.selectedRow();
    if (!row)
        return;
    try {
        modMain::strObjectID = row->id;
        modMain::strObjectType = row->typeCode;
        // The shared ID and type must be set before this lookup, which reads them. If it throws,
        // the properties window is not brought up and the error is reported instead.
        modMain::objSelected = as<IObjectInfo>(ObjectLookup::Definition(modMain::strObjectID, modMain::strObjectType));
        QString name = modMain::objSelected->Name();
        // A shortcut is captioned with its target's name: one that points to Sales ends in
        // 'Sales', whatever the shortcut itself is called. The type text still comes from the row.
        if (modMain::objSelected->Type() == ObjectType::Shortcut) {
            modMain::objShortcut = as<IShortcut>(modMain::objSelected->Definition());
            name = modMain::objShortcut->Target()->Name();
        }
        frmProperties::setCaption(QStringLiteral("Properties of ") + quoted(row->typeText, name));
        showInFront(frmProperties::loadedInstance());
    } catch (const MetadataError& error) {
        reportFailure(error);
    }
}

void ObjectTools::ChangeJournal(ToolHost& main)
{
    const auto row = main.selectedRow();
    if (!row)
        return;
    modMain::strObjectID = row->id;
    modMain::strObjectType = row->typeCode;
    WaitCursor wait;
    main.setStatusText(QStringLiteral("Please be patient..."));
    // The lookup is passed as a function, so Run decides when to read the object. The lambda
    // captures nothing and relies on the two shared variables set above.
    JournalRequest::Run(
        [] {
            return as<IJournaledObject>(ObjectLookup::Definition(modMain::strObjectID, modMain::strObjectType));
        },
        row->typeText);
}

void ObjectTools::Dependencies(ToolHost& main, int position)
{
    const auto row = main.selectedRow();
    if (!row)
        return;
    // Any position other than 8 or 9 counts as recurring dependents; ButtonClick passes only 8, 9
    // and 10.
    const DependencyKind kind = position == 8   ? DependencyKind::Components
                                : position == 9 ? DependencyKind::Dependents
                                                : DependencyKind::RecurringDependents;
    WaitCursor wait;
    try {
        const auto name = DependencyRequest::Prepare(kind, row->id, row->typeCode);
        // No name means there is nothing to open, and the method ends without a message of its
        // own.
        if (!name)
            return;
        // For recurring dependents the normal cursor returns before the window opens; for the
        // other two kinds the wait cursor stays during Open.
        if (kind == DependencyKind::RecurringDependents)
            wait.restore();
        frmDep::Open(DependencyRequest::Caption(kind, row->typeText, *name));
    } catch (const MetadataError& error) {
        // Restored first, so the message box does not appear under a wait cursor.
        wait.restore();
        reportFailure(error);
    }
}
