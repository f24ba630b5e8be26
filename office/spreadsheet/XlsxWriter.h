#pragma once
#include <vector>

#include <QString>

namespace spreadsheet {

class Worksheet;

// Writes a workbook's sheets as an .xlsx file through libxlsxwriter: every cell as a text (as
// CellText.h spells it), column widths as sorted non-overlapping ranges. The file is written to a temporary file beside the target and
// renamed over it, so a failed write leaves the target untouched.
class XlsxWriter {
public:
    // Throws SpreadsheetError with a description of what went wrong.
    // The sheets in their order; `active` (1-based) is the sheet the file opens on.
    static void write(const std::vector<const Worksheet*>& sheets, int active, const QString& absolutePath);
    // Throws the SpreadsheetError that write() would throw before writing anything: a folder of
    // that name, a name the folder cannot hold, a read-only file, a folder that is missing or
    // cannot be written. Leaves nothing behind.
    static void checkTarget(const QString& absolutePath);
};

} // namespace spreadsheet
