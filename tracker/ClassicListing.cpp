/*
 * Turns the objects of a result folder into rows of a report list and moves a progress bar along.
 * fill walks the folder and has row build the cells of each object. row guards each property
 * separately, so one that cannot be read costs a cell and not the row. An object that cannot be
 * fetched gets no row, and fill returns how many were listed.
 */
#include "tracker/ClassicListing.h"

#include "listing/DateTimeText.h"
#include "listing/RowTypeResolution.h"
#include "metadata/service/Listing.h"
#include "metadata/service/Metadata.h"
#include "platform/IProgress.h"
#include "ui/IgnoreErrors.h"
#include "ui/ProgressGuard.h"
#include "ui/ReportListModel.h"

namespace {
// The order must match headers(), since the cells are placed by these indexes. Count comes last
// and so equals the number of columns, 11.
enum Column { Type, Name, ID, Version, Path, Owner, Created, Modified, Description, LongDescription, Hidden, Count };
}

QStringList ClassicListing::headers()
{
    return {QStringLiteral("Type"),          QStringLiteral("Name"),          QStringLiteral("ID"),
            QStringLiteral("Version ID"),    QStringLiteral("Path"),          QStringLiteral("Owner"),
            QStringLiteral("Creation Date"), QStringLiteral("Modified Date"), QStringLiteral("Description"),
            QStringLiteral("Long Description"), QStringLiteral("Hidden")};
}

QStringList ClassicListing::row(const IObjectInfo& object, QString& iconKey)
{
    // Starts with eleven empty strings, so a read that fails needs no handling of its own.
    QStringList cells(Count);
    iconKey.clear();
    // A result whose type or name cannot be read shows them empty rather than the previous
    // row's: a row must never borrow another object's identity.
    IgnoreErrors([&] {
        const RowType type = ResolveRowType(object);
        cells[Type] = type.typeName;
        iconKey = type.iconKey;
    });
    IgnoreErrors([&] { cells[Name] = ListedName(object); });
    IgnoreErrors([&] { cells[ID] = object.ID(); });
    IgnoreErrors([&] { cells[Version] = object.VersionID(); });
    IgnoreErrors([&] { cells[Path] = object.Path(); });
    IgnoreErrors([&] { cells[Owner] = object.Owner()->User()->Info()->Name(); });
    IgnoreErrors([&] { cells[Created] = DateTimeText(object.CreationTime()); });
    IgnoreErrors([&] { cells[Modified] = DateTimeText(object.ModificationTime()); });
    IgnoreErrors([&] { cells[Description] = object.Description(); });
    IgnoreErrors([&] {
        const auto comments = object.Comments();
        // Items count from 1, and only the first comment is shown.
        if (comments->Count() >= 1)
            cells[LongDescription] = comments->Item(1);
    });
    // An empty cell means the flag could not be read, which differs from "False".
    IgnoreErrors([&] { cells[Hidden] = object.Hidden() ? QStringLiteral("True") : QStringLiteral("False"); });
    return cells;
}

int ClassicListing::fill(const IFolder& result, ReportListModel& list, IProgress& progress)
{
    int count = 0;
    // A count that cannot be read stays 0, and fill then returns before it touches the list or the
    // bar.
    IgnoreErrors([&] { count = result.Count(); });
    if (count <= 0)
        return 0;
    // The whole list reads as one, its owners once.
    const ListingScope listing(&result);
    ProgressGuard guard(progress);
    startProgress(progress, count);

    int found = 0;
    // Declared last, so it is destroyed first: the bulk fill ends before the bar is handed back
    // and the listing scope closes.
    ReportListModel::BulkFill bulk(list);
    for (int i = 1; i <= count; ++i) {
        IgnoreErrors([&] {
            const auto object = result.Item(i);
            QString iconKey;
            const QStringList cells = row(*object, iconKey);
            // Each row goes in above the earlier ones, so three results stand as 3, 2, 1.
            list.insertTop(cells, iconKey);
            ++found; // the objects listed: a result that cannot be fetched is not counted
        });
        // Outside the guard, so the bar also moves for a result that failed. With five results and
        // one that cannot be fetched, the bar reaches 5 and the method returns 4.
        progress.setValue(i);
    }
    return found;
}
