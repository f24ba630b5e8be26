/*
 * Forwards each read of an export to the report list model, position and column unchanged.
 */
#include "office/ReportListRows.h"

#include "ui/ReportListModel.h"

int ReportListRows::count() const
{
    return list_.count();
}

QString ReportListRows::text(int position, int column) const
{
    return list_.text(position, column);
}
