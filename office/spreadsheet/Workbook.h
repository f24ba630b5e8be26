#pragma once
#include "office/spreadsheet/Worksheet.h"

#include <memory>
#include <vector>

#include <QString>

namespace spreadsheet {

// A workbook held in memory. It reaches the disk only through saveAs()/save(), which write the
// whole file at once: a failed save leaves the target as it was.
class Workbook final : public SheetOwner {
public:
    // A new workbook with the one sheet "Sheet1"; `name` is its title until it is saved ("Book1").
    explicit Workbook(QString name);
    // A workbook with no sheets yet, for the reader.
    struct Empty {};
    Workbook(QString name, Empty);
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // The file name once saved or opened, else the title.
    QString name() const;
    // The absolute path once saved or opened, else the title.
    QString fullName() const;
    bool hasFile() const { return !path_.isEmpty(); }

    int worksheetCount() const { return int(sheets_.size()); }
    Worksheet& worksheet(int index1Based);
    const Worksheet& worksheet(int index1Based) const;
    Worksheet* findWorksheet(const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    // Adds a sheet before the active one, named "SheetN" with the next free N, and activates it.
    Worksheet& addWorksheet();
    // Appends a sheet under a given name (the reader's way).
    Worksheet& appendWorksheet(const QString& name);

    // Selecting a sheet by name ignores letter case, as sheet look-ups by name do; throws when none matches.
    void selectSheet(const QString& name);
    Worksheet& activeSheet();
    const Worksheet& activeSheet() const;
    int activeIndex() const { return active_ + 1; }

    // Writes the workbook under a new path and keeps that path. Throws SpreadsheetError.
    void saveAs(const QString& path);
    // The file the next save() writes, checked as a save checks it (its folder, its name, a
    // read-only file there); nothing is written yet, so a file of that name stays as it is until
    // the workbook is saved. Throws SpreadsheetError.
    void setFile(const QString& path);
    // Writes the workbook in place. Throws when it has no file yet.
    void save();
    // True when nothing changed since the last save or open.
    bool saved() const { return saved_; }
    void markChanged() override { saved_ = false; }
    void markSaved(const QString& absolutePath);

    // Throws SpreadsheetError when `name` cannot name a sheet of this workbook (besides `self`).
    void checkSheetName(const QString& name, const Worksheet* self) const override;

private:
    std::vector<const Worksheet*> sheetList() const;

    QString title_;
    QString path_;
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    int active_ = 0;
    bool saved_ = true;
};

} // namespace spreadsheet
