#pragma once
#include "office/spreadsheet/SpreadsheetApplication.h"
#include "office/wordprocessor/WordApplication.h"

#include <memory>

#include <QString>

// The one layer over the spreadsheet and word-processor applications. It never shows anything.
// Operations that create or open a file, or write a cell, return a text: empty on success, else
// the operation's name followed by the failure's description. The others let a failure
// (SpreadsheetError, WordError: std::runtime_error) pass to the caller.
class clsMSOffice {
public:
    clsMSOffice();
    ~clsMSOffice();
    clsMSOffice(const clsMSOffice&) = delete;
    clsMSOffice& operator=(const clsMSOffice&) = delete;

    // Spreadsheet side.
    void openExcelApplication();
    QString createExcelFile(const QString& strURI);
    QString openExcelFile(const QString& strURI);
    void saveExcelFile();
    void closeExcelFile();
    // Closes the held workbook without saving and quits: the clean-up after a failed export.
    void abandonExcelFile();
    QString createWorksheet(const QString& strName);
    QString setValue(qint16 iCol, qint16 iRow, const QString& strSheet, const QString& strVal);
    QString setValueL(qint16 iCol, qint32 iRow, const QString& strSheet, const QString& strVal);
    QString CoolLook(const QString& sheetName);
    QString CoolLook2(const QString& sheetName);
    QString CoolLook3(const QString& sheetName);
    QString CoolLook4(const QString& sheetName);
    QString extXls();

    // Word-processor side.
    void openWordApplication();
    QString createWordFile(const QString& strURI);
    QString openWordFile(const QString& strURI);
    void saveWordFile();
    QString saveWordFileAs(const QString& strURI);
    void closeWordFile();
    // Closes the document without saving and quits the word processor (after a failure).
    void abandonWordFile();
    QString DOCU_GO_TO(const QString& link);
    QString DOCU_WRITE(const QString& text_);
    QString DOCU_WRITE_(const QString& text_);
    QString DOCU_DELETE_ROW();
    // Deletes the table rows below the selection's row: a document written into again keeps
    // none of an earlier run's rows past this run's.
    QString DOCU_DELETE_ROWS_BELOW();
    QString DOCU_SORT();
    QString extWrd();

    // The version rule: the major number is the text up to its first "." read as a whole number.
    static int majorVersion(const QString& versionText);
    static QString xlsExtensionFor(const QString& versionText); // ".xlsx" from 12 on, else ".xls"
    static QString wrdExtensionFor(const QString& versionText); // ".docx" from 12 on, else ".doc"

    // What the instance holds (empty pointers when nothing is held).
    spreadsheet::SpreadsheetApplication* xlsApp() const { return xlsApp_.get(); }
    spreadsheet::Workbook* xlsBook() const { return xlsBook_; }
    wordprocessor::WordApplication* wrdApp() const { return wrdApp_.get(); }
    wordprocessor::WordDocument* wrdDoc() const { return wrdDoc_; }

private:
    QString findWorksheet(const QString& strName, spreadsheet::Worksheet*& sheet) const;
    QString writeCell(int iCol, int iRow, const QString& strSheet, const QString& strVal);
    struct Width {
        const char* columns;
        double width;
    };
    QString applyHeaderStyle(const QString& sheetName, std::initializer_list<Width> widths, const char* boldRange);
    spreadsheet::Workbook& book() const;
    wordprocessor::WordSelection& selection() const;

    std::unique_ptr<spreadsheet::SpreadsheetApplication> xlsApp_;
    spreadsheet::Workbook* xlsBook_ = nullptr;
    std::unique_ptr<wordprocessor::WordApplication> wrdApp_;
    wordprocessor::WordDocument* wrdDoc_ = nullptr;
};

// The one shared instance, created at its first use.
clsMSOffice& objOffice();
