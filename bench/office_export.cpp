// The workbook export of a 100,000 x 11 list against libxlsxwriter writing the same cells itself.
#include "BenchRatio.h"
#include "office/ReportListRows.h"
#include "office/WorkbookExport.h"
#include "platform/ProgramFolder.h"
#include "ui/MsgBox.h"
#include "ui/ReportListModel.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QApplication>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

// Data rows only; the raw writer puts its header in sheet row 0 and these in rows 1 to 100,000,
// which makes 1,100,000 data cells.
constexpr int kRows = 100000;
constexpr int kColumns = 11;

// Row 1, column 2 gives "Object 1 property 2 value". Both benchmarks take their cells from here,
// so they write the same text.
QString cellText(int r, int c)
{
    return QStringLiteral("Object %1 property %2 value").arg(r).arg(c);
}

// Made at the first call and shared by both benchmarks; the folder is removed when the program
// ends.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_ExportSequence(benchmark::State& state)
{
    ReportListModel list;
    {
        // The inner block ends the bulk fill before the list is exported. Filling lies outside the
        // timed loop.
        ReportListModel::BulkFill bulk(list);
        for (int r = 1; r <= kRows; ++r) {
            QStringList cells;
            for (int c = 1; c <= kColumns; ++c)
                cells << cellText(r, c);
            list.append(cells);
        }
    }
    setProgramFolderForTests(folder().path());
    setMsgBoxHandler([](const MsgBoxCall&) { return MsgResult::No; });
    const auto p = WorkbookExportParameters::objectTracking(TrackerLayout::Classic, QStringLiteral("Bench"), QDateTime::currentDateTime());
    for (auto _ : state)
        if (WorkbookExport::run(nullptr, ReportListRows(list), p, nullptr) != WorkbookExport::Outcome::Exported)
            state.SkipWithError("export failed");
    setMsgBoxHandler({});
}

void BM_RawLibxlsxwriter(benchmark::State& state)
{
    // The text is converted before the loop, so the timed part holds library calls and no Qt
    // string work.
    std::vector<std::string> cells;
    cells.reserve(size_t(kRows) * kColumns);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            cells.push_back(cellText(r, c).toStdString());
    const std::string file = (folder().path() + QStringLiteral("/raw.xlsx")).toStdString();
    for (auto _ : state) {
        lxw_workbook_options options{};
        // In this mode libxlsxwriter keeps just the current row in memory, so cells must be
        // written row by row downwards; a write to an earlier row would be lost.
        options.constant_memory = LXW_TRUE;
        lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        for (int c = 0; c < kColumns; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), "Header", bold);
        // Runs through cells in the order they were filled, row by row: sheet row 2, column 0
        // reads cells[11].
        size_t i = 0;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cells[i++].c_str(), nullptr);
        worksheet_autofilter(sheet, 0, 0, kRows, kColumns - 1);
        worksheet_freeze_panes(sheet, 1, 0);
        // Closing writes the file and frees the workbook with its sheet and format, so each
        // iteration has to create them anew.
        if (workbook_close(book) != LXW_NO_ERROR)
            state.SkipWithError("raw write failed");
    }
}

BENCHMARK(BM_ExportSequence)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RawLibxlsxwriter)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin while being constructed. A
    // value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchratio::run(argc, argv, {{"BM_ExportSequence", "BM_RawLibxlsxwriter", 1.5}});
}
