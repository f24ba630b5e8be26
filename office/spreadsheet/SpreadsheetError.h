#pragma once
#include <stdexcept>
#include <string>

#include <QString>

namespace spreadsheet {

// Every failure of the spreadsheet application; what() is the description a caller shows.
class SpreadsheetError : public std::runtime_error {
public:
    explicit SpreadsheetError(const QString& description)
        : std::runtime_error(description.toStdString())
    {
    }
    QString description() const { return QString::fromUtf8(what()); }
};

} // namespace spreadsheet
