/*
 * Lists what depends on each object of a search result, as rows of ID, name, type, path and one
 * dependent's ID. fill() walks the folder by an index that starts at 1 and reads each cell under
 * its own IgnoreErrors, so a failing read leaves only that cell empty. It then searches for the
 * object's dependents through the shared modMain::objRelated. Rows are inserted on top, so the
 * last object read ends up highest.
 */
#include "tracker/DependentsListing.h"

#include "listing/RowTypeResolution.h"
#include "metadata/modMain.h"
#include "metadata/modMetadata.h"
#include "metadata/service/Listing.h"
#include "metadata/service/Metadata.h"
#include "platform/IProgress.h"
#include "ui/IgnoreErrors.h"
#include "ui/ProgressGuard.h"
#include "ui/ReportListModel.h"

QStringList DependentsListing::headers()
{
    return {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Path"),
            QStringLiteral("Dependent ID")};
}

int DependentsListing::fill(const IFolder& result, ReportListModel& list, IProgress& progress)
{
    int count = 0;
    // A count that cannot be read stays 0 and returns before the progress is started.
    IgnoreErrors([&] { count = result.Count(); });
    if (count <= 0)
        return 0;
    // The whole list reads as one, its owners once.
    const ListingScope listing(&result);
    ProgressGuard guard(progress);
    startProgress(progress, count);

    int added = 0;
    ReportListModel::BulkFill bulk(list);
    for (int depIndex = 1; depIndex <= count; ++depIndex) {
        IgnoreErrors([&] {
            const auto object = result.Item(depIndex);
            QString id, name, typeText, iconKey, path;
            IgnoreErrors([&] {
                const RowType type = ResolveRowType(*object);
                typeText = type.typeName;
                iconKey = type.iconKey;
            });
            IgnoreErrors([&] { name = ListedName(*object); });
            IgnoreErrors([&] { id = object->ID(); });
            IgnoreErrors([&] { path = object->Path(); });
            int dependents = 0;
            IgnoreErrors([&] {
                modMain::objRelated = modMetadata::SearchDependents(object->Definition());
                dependents = modMain::objRelated->Count();
            });
            if (dependents > 0) {
                for (int d = 1; d <= dependents; ++d) {
                    QString dependentID;
                    IgnoreErrors([&] { dependentID = modMain::objRelated->Item(d)->ID(); });
                    list.insertTop({id, name, typeText, path, dependentID}, iconKey);
                    // Counts rows, not objects: two objects with 3 and 0 dependents add 3 + 1 = 4.
                    ++added;
                }
            } else {
                list.insertTop({id, name, typeText, path, QStringLiteral("NULL")}, iconKey);
                ++added;
            }
        });
        // Outside the guarded block, so the bar also advances past an object that failed.
        progress.setValue(depIndex);
    }
    return added;
}
