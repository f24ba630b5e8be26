#pragma once
#include <QString>

namespace spreadsheet {

class Workbook;

// Writes a workbook as an .xlsx file through libxlsxwriter: every cell as a text, column widths as
// sorted non-overlapping ranges. The file is written to a temporary file beside the target and
// renamed over it, so a failed write leaves the target untouched.
class XlsxWriter {
public:
    // Throws SpreadsheetError with a description of what went wrong.
    static void write(const Workbook& workbook, const QString& absolutePath);
};

} // namespace spreadsheet
