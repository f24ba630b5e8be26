#pragma once
#include "office/WorkbookExportParameters.h"

#include <QString>

class ExportRowSource;
class IProgress;
class QWidget;

// The workbook export sequence: a list copied under a header row into "Sheet1" of a new workbook
// in the program's folder, styled, saved, closed, and offered to be opened.
class WorkbookExport {
public:
    enum class Outcome { Exported, Refused, CreateFailed, Failed };

    // Runs on the UI thread; `window` parents the message boxes, `progress` may be null.
    static Outcome run(QWidget* window, const ExportRowSource& rows, const WorkbookExportParameters& parameters,
                       IProgress* progress);

    // The rows a sheet holds under its header.
    static constexpr int kMaxListRows = 1048575;

    // ProgramFolder() + "/" + the base made safe + the workbook extension.
    static QString filePath(const QString& fileNameBase, const QString& extension);
    // `/`, `\` and control characters become `_`, so no name reaches outside the folder.
    static QString safeFileName(const QString& name);
    // The folder path inside the project: the path without the trailing name, without the
    // project name and one separator in front; empty when the path is too short for that.
    static QString location(const QString& path, const QString& name, const QString& projectName);
};
