/*
 * Runs one dependency question for an object and leaves the answer in modMain for the list window
 * to read. Prepare looks the object up, searches according to the kind and returns the object's
 * name, which callers pass to Caption for the window title. The caption and message texts are
 * chosen by the same kind, so a new kind needs a branch in each of these functions.
 */
#include "tools/DependencyRequest.h"

#include "metadata/modMain.h"
#include "metadata/modMetadata.h"
#include "metadata/service/Metadata.h"
#include "platform/IProgress.h"
#include "tools/ObjectLookup.h"
#include "ui/MsgBox.h"
#include "ui/ProgressGuard.h"
#include "ui/ToolHost.h"

std::optional<QString> DependencyRequest::Prepare(DependencyKind kind, const QString& id, const QString& typeCode)
{
    int count = 0;
    QString name;
    {
        // A one-object look-up shows two steps; the bar is hidden again on every path.
        IProgress& progress = ToolHost::host().progress();
        // The guard lives in this inner block, so the bar is gone before the nothing-found message
        // below waits for the user.
        ProgressGuard progressGuard(progress);
        progress.refresh();
        progress.setVisible(true);
        progress.setMaximum(2);
        progress.setValue(1);

        modMain::strObjectID = id;
        modMain::strObjectType = typeCode;
        const auto definition = ObjectLookup::Definition(id, typeCode);
        if (kind == DependencyKind::Components) {
            modMain::objDepTarget = as<IObjectInfo>(definition);
            name = modMain::objDepTarget->Name();
        } else {
            modMain::objDepSource = definition;
            modMain::objRelated = kind == DependencyKind::Dependents
                                      ? modMetadata::SearchDependents(modMain::objDepSource)
                                      : modMetadata::SearchRecurringDependents(modMain::objDepSource);
            name = as<IObjectInfo>(modMain::objDepSource)->Name();
        }
        progress.setValue(2);
        // Counted while the bar is still showing. Components are counted on the target itself,
        // both dependent kinds on the search result.
        count = kind == DependencyKind::Components ? modMain::objDepTarget->Components()->Count()
                                                   : modMain::objRelated->Count();
    }
    // The hand-over variables already hold the new object here, even though nothing is opened for
    // it.
    if (count == 0) {
        MsgBox(EmptyMessage(kind) + name);
        return std::nullopt;
    }
    // Tells the list window which variable to read: true means objRelated, false means
    // objDepTarget.
    modMain::bDependents = kind != DependencyKind::Components;
    return name;
}

QString DependencyRequest::CaptionPrefix(DependencyKind kind)
{
    switch (kind) {
    case DependencyKind::Components:
        return QStringLiteral("Components of ");
    case DependencyKind::Dependents:
        return QStringLiteral("Dependents of ");
    case DependencyKind::RecurringDependents:
        break;
    }
    return QStringLiteral("Recurring dependents of ");
}

QString DependencyRequest::EmptyMessage(DependencyKind kind)
{
    switch (kind) {
    case DependencyKind::Components:
        return QStringLiteral("No components found for ");
    case DependencyKind::Dependents:
        return QStringLiteral("No dependents found for ");
    case DependencyKind::RecurringDependents:
        break;
    }
    return QStringLiteral("No recurring dependents found for ");
}

QString DependencyRequest::Caption(DependencyKind kind, const QString& typeText, const QString& name)
{
    // For Components, "Report" and "Sales" this gives: Components of Report 'Sales'.
    return CaptionPrefix(kind) + typeText + QStringLiteral(" '") + name + QLatin1Char('\'');
}
