/*
 * Owns the open workbooks and hands them out by reference. Each sits behind its own pointer, so a
 * reference stays valid while other workbooks are opened or closed, and ends when its workbook is
 * closed or the application quits.
 */
#include "office/spreadsheet/SpreadsheetApplication.h"

#include "office/spreadsheet/SpreadsheetError.h"
#include "office/spreadsheet/XlsxReader.h"

#include <atomic>

#include <QDir>
#include <QFileInfo>

namespace spreadsheet {

namespace {
std::atomic<quint64> instances{0};
}

SpreadsheetApplication::SpreadsheetApplication()
    : instance_(++instances)
{
}

SpreadsheetApplication::~SpreadsheetApplication() = default;

Workbook& SpreadsheetApplication::addWorkbook()
{
    books_.push_back(std::make_unique<Workbook>(QStringLiteral("Book%1").arg(nextBook_++)));
    return *books_.back();
}

Workbook& SpreadsheetApplication::openWorkbook(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The path is made absolute and clean first, so that two spellings such as "a/../b.xlsx" and
    // "b.xlsx" find the same workbook instead of loading a second copy.
    for (const auto& book : books_)
        if (book->fullName() == absolute)
            return *book;
    books_.push_back(XlsxReader::read(absolute));
    return *books_.back();
}

Workbook& SpreadsheetApplication::workbook(int index1Based)
{
    if (index1Based < 1 || index1Based > workbookCount())
        throw SpreadsheetError(QStringLiteral("The application has no workbook %1").arg(index1Based));
    return *books_[index1Based - 1];
}

void SpreadsheetApplication::closeWorkbook(Workbook& book, bool saveChanges)
{
    const auto it = std::find_if(books_.begin(), books_.end(), [&](const auto& b) { return b.get() == &book; });
    if (it == books_.end())
        throw SpreadsheetError(QStringLiteral("The workbook '%1' is not open").arg(book.name()));
    // A changed workbook without a file makes save() throw before the erase, so it stays open.
    if (saveChanges && !book.saved())
        book.save();
    books_.erase(it);
}

void SpreadsheetApplication::quit()
{
    books_.clear();
    quit_ = true;
}

} // namespace spreadsheet
