#pragma once
#include "office/spreadsheet/Workbook.h"

#include <memory>
#include <vector>

#include <QString>

namespace spreadsheet {

// The in-process spreadsheet application: a set of open workbooks. It is never visible.
class SpreadsheetApplication {
public:
    SpreadsheetApplication();
    ~SpreadsheetApplication();
    SpreadsheetApplication(const SpreadsheetApplication&) = delete;
    SpreadsheetApplication& operator=(const SpreadsheetApplication&) = delete;

    static QString versionText() { return QStringLiteral("16.0"); }
    QString version() const { return versionText(); }
    // Every application started in this process has its own number, counted from 1.
    quint64 instanceNumber() const { return instance_; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // A new workbook "BookN" with its sheet "Sheet1".
    Workbook& addWorkbook();
    // Opens an .xlsx file; a workbook already open under that full name is returned as it is.
    // Throws SpreadsheetError.
    Workbook& openWorkbook(const QString& path);
    int workbookCount() const { return int(books_.size()); }
    Workbook& workbook(int index1Based);
    // Closes a workbook held by this application, saving its changes first when asked.
    // A failed save throws and leaves the workbook open.
    void closeWorkbook(Workbook& book, bool saveChanges);
    // Closes every workbook without saving; the application holds nothing afterwards.
    void quit();
    bool hasQuit() const { return quit_; }

private:
    std::vector<std::unique_ptr<Workbook>> books_;
    quint64 instance_;
    int nextBook_ = 1;
    bool visible_ = false;
    bool quit_ = false;
};

} // namespace spreadsheet
