#pragma once
#include <memory>

#include <QString>

namespace spreadsheet {

class Workbook;

// Reads an .xlsx file (libzip + pugixml) into a workbook: sheets, cell texts (numbers and booleans
// as their texts), column widths, bold cells, the filter and frozen panes.
class XlsxReader {
public:
    // Throws SpreadsheetError when the file cannot be read as a workbook.
    static std::unique_ptr<Workbook> read(const QString& absolutePath);
};

} // namespace spreadsheet
