#include "tracker/DocumentationListing.h"

#include "documentation/ObjectDocumentationRows.h"
#include "listing/RowTypeResolution.h"
#include "metadata/service/Listing.h"
#include "metadata/service/Metadata.h"
#include "platform/IProgress.h"
#include "ui/IgnoreErrors.h"
#include "ui/ProgressGuard.h"
#include "ui/ReportListModel.h"

QStringList DocumentationListing::headers()
{
    return {QStringLiteral("Name"), QStringLiteral("ID"), QStringLiteral("Type"), QStringLiteral("Property name"),
            QStringLiteral("Property value")};
}

int DocumentationListing::fill(const IFolder& result, const Ref<IObjectSource>& objects,
                               ReportListModel& list, IProgress& progress)
{
    int count = 0;
    IgnoreErrors([&] { count = result.Count(); });
    if (count <= 0)
        return 0;
    // The whole list reads as one: the look-ups of the results and of what their definitions
    // name are served from what the listing has read.
    const ListingScope listing(&result);
    ProgressGuard guard(progress);
    startProgress(progress, count);

    ObjectDocumentationRows rows(objects, [&list](const QStringList& cells) { list.insertTop(cells); });
    rows.setFactBlock(true);
    rows.setErrors(ObjectDocumentationRows::Errors::IgnoreStepByStep);

    int found = 0;
    ReportListModel::BulkFill bulk(list);
    for (int i = 1; i <= count; ++i) {
        IgnoreErrors([&] {
            const auto item = result.Item(i);
            // The heading: the shown name and type text through a shortcut's target, the
            // result's own ID. What cannot be read stays empty, never the previous result's.
            ObjectDocumentationRows::Heading heading;
            IgnoreErrors([&] { heading.typeText = ResolveRowType(*item).typeName; });
            IgnoreErrors([&] { heading.name = ListedName(*item); });
            IgnoreErrors([&] { heading.id = item->ID(); });
            // The result's own definition (a shortcut is documented as itself). When it cannot
            // be found again, its header documents it: the common rows still come out.
            Ref<IObjectInfo> documented = item;
            IgnoreErrors([&] { documented = as<IObjectInfo>(objects->FindObject(item->ID(), item->Type())->Definition()); });
            rows.write(documented, heading);
            ++found;
        });
        progress.setValue(i);
    }
    return found;
}
