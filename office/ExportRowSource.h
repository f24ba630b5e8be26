#pragma once
#include <QString>

// The rows an export reads, in the list's order: position 1 is the row shown at the top;
// column 1 is the row's text, column k its (k-1)-th sub-item.
class ExportRowSource {
public:
    virtual ~ExportRowSource() = default;
    virtual int count() const = 0;
    virtual QString text(int position, int column) const = 0;
};
