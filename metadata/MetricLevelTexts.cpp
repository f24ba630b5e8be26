/*
 * Builds the display texts for a metric's level, condition and transformation. One dimensionality
 * list feeds two functions: GetDimensionalityText describes the units that are not
 * transformations, and GetTransformationText names those that are. Both walk the list from 1 to
 * Count() and join their parts with the same separator, while the two code-to-name functions
 * supply the words inside the brackets.
 */
#include "metadata/modMetadata.h"

#include "metadata/service/Metadata.h"
#include "ui/IgnoreErrors.h"

namespace modMetadata {

namespace {

const QString kSeparator = QStringLiteral(" || ");

} // namespace

QString GetFilteringName(qint32 code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Standard");
    case 2:
        return QStringLiteral("Absolute");
    case 3:
        return QStringLiteral("Ignore");
    case 4:
        return QStringLiteral("None");
    default:
        return {};
    }
}

// Only code 1 depends on the flag: it reads "Standard" when standardGrouping is set and "None"
// otherwise.
QString GetGroupingName(qint32 code, bool standardGrouping)
{
    switch (code) {
    case 1:
        return standardGrouping ? QStringLiteral("Standard") : QStringLiteral("None");
    case 2:
        return QStringLiteral("Beginning (fact)");
    case 3:
        return QStringLiteral("Ending (fact)");
    case 4:
        return QStringLiteral("Beginning (lookup)");
    case 5:
        return QStringLiteral("Ending (lookup)");
    default:
        return {};
    }
}

QString GetConditionalityText(const Ref<IConditionality>& condition)
{
    const auto filter = condition->Filter();
    if (!filter)
        return {};
    return filter->Info()->Name() + QStringLiteral(" (") + filter->Expression()->Text(7, 0) + u')';
}

QString GetDimensionalityText(const Ref<IDimensionality>& units)
{
    QString text;
    bool first = true;
    // From the first unit on an attribute or a prompt on, a failing read only loses its own part.
    bool ignoring = false;
    const auto step = [&ignoring](auto&& read) {
        if (ignoring)
            IgnoreErrors(read);
        else
            read();
    };
    // A wide count: a 16-bit one wraps at 32,767 units and never reaches its end.
    const int count = units->Count();
    for (int i = 1; i <= count; ++i) {
        Ref<IDimensionalityUnit> unit;
        int kind = 0;
        step([&] {
            unit = units->Item(i);
            kind = unit->UnitKind();
        });
        // A null unit is one whose read failed and was ignored. Leaving before the separator is
        // added keeps skipped units from producing an empty part.
        if (!unit || kind == DimensionalityUnitKind::Transformation)
            continue;
        if (!first)
            text += kSeparator;
        if (kind == DimensionalityUnitKind::ReportLevel) {
            text += QStringLiteral("Report Level: (");
        } else {
            // Stays set for the later units too, report levels included. Before this point a
            // failing read leaves the function as an exception.
            ignoring = true;
            step([&] {
                if (const auto target = unit->Target())
                    text += target->Name() + QStringLiteral(": (");
            });
            step([&] {
                if (const auto prompt = unit->Prompt())
                    text += prompt->Info()->Name() + QStringLiteral(" (prompt) : (");
            });
        }
        step([&] { text += GetFilteringName(unit->Filtering()); });
        text += QStringLiteral(" - ");
        step([&] { text += GetGroupingName(unit->Grouping(), unit->GroupingStandard()); });
        // A report level with filtering 1, grouping 1 and no standard grouping gives "Report
        // Level: (Standard - None)".
        text += u')';
        first = false;
    }
    return text;
}

QString GetTransformationText(const Ref<IDimensionality>& units)
{
    QString text;
    bool any = false;
    const int count = units->Count();
    for (int i = 1; i <= count; ++i) {
        const auto unit = units->Item(i);
        if (unit->UnitKind() != DimensionalityUnitKind::Transformation)
            continue;
        // Tests for an earlier transformation rather than i > 1, since units of other kinds may
        // come first.
        if (any)
            text += kSeparator;
        text += unit->Transformation()->Info()->Name();
        any = true;
    }
    return text;
}

} // namespace modMetadata
