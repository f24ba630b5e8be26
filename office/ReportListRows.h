#pragma once
#include "office/ExportRowSource.h"

class ReportListModel;

// A report list as the rows of an export.
class ReportListRows : public ExportRowSource {
public:
    explicit ReportListRows(const ReportListModel& list)
        : list_(list)
    {
    }
    int count() const override;
    QString text(int position, int column) const override;

private:
    const ReportListModel& list_;
};
