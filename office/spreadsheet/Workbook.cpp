/*
 * Holds an ordered list of sheets, the index of the active one, a file path and a flag for unsaved
 * changes. Sheets call back into the workbook to have a new name checked and to clear the saved
 * flag after an edit. Saving hands the whole list to XlsxWriter and updates the path and the flag
 * only after the write returns, so a failed save leaves both as they were.
 */
#include "office/spreadsheet/Workbook.h"

#include "office/spreadsheet/SpreadsheetError.h"
#include "office/spreadsheet/XlsxWriter.h"
#include "platform/XmlText.h"

#include <QDir>
#include <QFileInfo>

namespace spreadsheet {

Workbook::Workbook(QString name)
    : title_(std::move(name))
{
    sheets_.push_back(std::make_unique<Worksheet>(*this, QStringLiteral("Sheet1")));
    // A new workbook counts as changed because no file holds it yet.
    saved_ = false;
}

Workbook::Workbook(QString name, Empty)
    : title_(std::move(name))
{
}

QString Workbook::name() const
{
    return path_.isEmpty() ? title_ : QFileInfo(path_).fileName();
}

QString Workbook::fullName() const
{
    return path_.isEmpty() ? title_ : path_;
}

Worksheet& Workbook::worksheet(int index1Based)
{
    if (index1Based < 1 || index1Based > worksheetCount())
        throw SpreadsheetError(QStringLiteral("The workbook has no worksheet %1").arg(index1Based));
    return *sheets_[index1Based - 1];
}

const Worksheet& Workbook::worksheet(int index1Based) const
{
    return const_cast<Workbook*>(this)->worksheet(index1Based);
}

Worksheet* Workbook::findWorksheet(const QString& name, Qt::CaseSensitivity cs) const
{
    for (const auto& sheet : sheets_)
        if (sheet->name().compare(name, cs) == 0)
            return sheet.get();
    return nullptr;
}

void Workbook::checkSheetName(const QString& name, const Worksheet* self) const
{
    static const QString forbidden = QStringLiteral(":\\/?*[]");
    // The name goes into the file's XML as it is.
    bool bad = name.isEmpty() || name.size() > 31 || name.startsWith(u'\'') || name.endsWith(u'\'') || !isXmlText(name);
    for (const QChar c : name)
        bad = bad || forbidden.contains(c) || c.unicode() < 0x20;
    if (bad)
        throw SpreadsheetError(QStringLiteral("'%1' cannot name a worksheet: a name has 1 to 31 characters that XML can carry, none of : \\ / ? * [ ]").arg(name));
    // The clash test ignores letter case, so "data" is refused beside "Data". Passing the sheet
    // itself as `self` lets it change just the case of its own name.
    const Worksheet* other = findWorksheet(name, Qt::CaseInsensitive);
    if (other && other != self)
        throw SpreadsheetError(QStringLiteral("The worksheet name '%1' is already taken").arg(name));
}

Worksheet& Workbook::addWorksheet()
{
    // The count alone does not ensure a free name: with "Sheet1" and "Sheet3" it gives 3, which is
    // taken, so the new sheet becomes "Sheet4".
    int n = worksheetCount() + 1;
    while (findWorksheet(QStringLiteral("Sheet%1").arg(n), Qt::CaseInsensitive))
        ++n;
    // Inserting at the active index pushes the active sheet one place right, so the same index
    // then names the new sheet.
    const int at = sheets_.empty() ? 0 : active_;
    sheets_.insert(sheets_.begin() + at, std::make_unique<Worksheet>(*this, QStringLiteral("Sheet%1").arg(n)));
    active_ = at;
    markChanged();
    return *sheets_[at];
}

Worksheet& Workbook::appendWorksheet(const QString& name)
{
    checkSheetName(name, nullptr);
    sheets_.push_back(std::make_unique<Worksheet>(*this, name));
    return *sheets_.back();
}

// Moves only the active index and leaves the saved flag alone, so selecting a sheet does not count
// as an edit.
void Workbook::selectSheet(const QString& name)
{
    for (size_t i = 0; i < sheets_.size(); ++i)
        if (sheets_[i]->name().compare(name, Qt::CaseInsensitive) == 0) {
            active_ = int(i);
            return;
        }
    throw SpreadsheetError(QStringLiteral("The workbook has no sheet named '%1'").arg(name));
}

Worksheet& Workbook::activeSheet()
{
    if (sheets_.empty())
        throw SpreadsheetError(QStringLiteral("The workbook has no worksheet"));
    return *sheets_[active_];
}

const Worksheet& Workbook::activeSheet() const
{
    return const_cast<Workbook*>(this)->activeSheet();
}

std::vector<const Worksheet*> Workbook::sheetList() const
{
    std::vector<const Worksheet*> list;
    for (const auto& sheet : sheets_)
        list.push_back(sheet.get());
    return list;
}

namespace {

// The file a workbook is saved under, as an absolute path.
QString targetPath(const QString& path)
{
    // Trimming serves only this test; the path itself keeps its spaces. A relative path is
    // resolved against the current directory here, so a later change of directory does not move
    // the target.
    if (path.trimmed().isEmpty())
        throw SpreadsheetError(QStringLiteral("No file name was given to save the workbook under"));
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

void Workbook::saveAs(const QString& path)
{
    const QString absolute = targetPath(path);
    XlsxWriter::write(sheetList(), activeIndex(), absolute);
    markSaved(absolute);
}

void Workbook::setFile(const QString& path)
{
    const QString absolute = targetPath(path);
    XlsxWriter::checkTarget(absolute);
    // Set only after the check has passed, so a refused path leaves the old one in place.
    path_ = absolute;
}

void Workbook::save()
{
    if (path_.isEmpty())
        throw SpreadsheetError(QStringLiteral("The workbook '%1' has never been saved under a file name").arg(title_));
    XlsxWriter::write(sheetList(), activeIndex(), path_);
    saved_ = true;
}

void Workbook::markSaved(const QString& absolutePath)
{
    path_ = absolutePath;
    saved_ = true;
}

} // namespace spreadsheet
