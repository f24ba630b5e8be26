/*
 * Drives the list model without a view and checks its contents, its answers per role and the
 * signals it sends. The fixture sets six columns and then connects three counters, so a test can
 * tell a signal per row from one reset for a whole bulk. Two numberings meet here: the model's own
 * calls, such as text() and setText(), count rows and columns from 1, while index(), data() and
 * headerData() follow Qt and count from 0. Where Qt's model tester is available, a last test runs
 * similar changes under it.
 */
#include <QIcon>
#include <gtest/gtest.h>

#if __has_include(<QAbstractItemModelTester>)
#include <QAbstractItemModelTester>
// Defined only where the header is found; elsewhere the last test drops out and the others still
// build.
#define ORDAVEL_HAS_MODEL_TESTER 1
#endif

#include "ui/IconSet.h"
#include "ui/ReportListModel.h"

namespace {

// Counts signals, not rows or cells: one dataChanged that covers a whole column adds 1.
struct SignalCounts {
    int inserted = 0;
    int resets = 0;
    int changed = 0;
};


class ReportListModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The columns come before the connections, so signals sent by this call are not counted.
        model.setColumns({"Name", "Type", "Description", "ID", "TypeCode", "Modification Time"});
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this] { ++counts.inserted; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++counts.resets; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [this] { ++counts.changed; });
    }

    ReportListModel model;
    SignalCounts counts;
};

TEST_F(ReportListModelTest, HundredThousandRowsInsertedAtTheTopReadInReverse)
{
    constexpr int total = 100000;
    {
        // The bulk lasts as long as this object, and the single reset comes when the block closes,
        // so the counts are read after it.
        ReportListModel::BulkFill bulk(model);
        for (int i = 1; i <= total; ++i)
            model.insertTop({QString::number(i), "Metric"}, "Metric");
    }
    ASSERT_EQ(model.count(), total);
    EXPECT_EQ(model.rowCount(), total);
    for (int position = 1; position <= total; ++position) {
        // Each row goes in above the earlier ones: the last, 100000, ends at position 1 and the
        // first at position 100000, so text and position add up to 100001. ASSERT stops at the
        // first mismatch instead of reporting up to 100000 of them.
        ASSERT_EQ(model.text(position, 1), QString::number(total + 1 - position)) << "position " << position;
    }
    // One reset for the whole fill, no per-row signal.
    EXPECT_EQ(counts.inserted, 0);
    EXPECT_EQ(counts.resets, 1);
}

TEST_F(ReportListModelTest, InsertTopAndAppendOutsideABulkSignalTheirRow)
{
    model.append({"b"});
    model.insertTop({"a"});
    model.append({"c"});
    EXPECT_EQ(counts.inserted, 3);
    EXPECT_EQ(counts.resets, 0);
    EXPECT_EQ(model.text(1, 1), "a");
    EXPECT_EQ(model.text(2, 1), "b");
    EXPECT_EQ(model.text(3, 1), "c");
}

TEST_F(ReportListModelTest, ReadsOutsideTheRowsOrColumnsGiveEmptyTexts)
{
    model.insertTop({"Revenue", "Metric"}, "Metric");
    struct Case {
        int position, column;
        QString expected;
    };
    // The row was given two cells for six columns. Columns 3 and 6 exist but were never written, 7
    // and 0 do not exist, and positions 0, 2 and -1 hold no row; all of them read as an empty
    // text.
    const Case cases[] = {
        {1, 1, "Revenue"}, {1, 2, "Metric"}, {1, 3, ""}, {1, 6, ""}, {1, 7, ""},
        {0, 1, ""},        {2, 1, ""},       {-1, 1, ""}, {1, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.text(c.position, c.column), c.expected) << c.position << "," << c.column;
    EXPECT_EQ(model.iconKey(1), "Metric");
    EXPECT_EQ(model.iconKey(2), "");
    EXPECT_EQ(model.cells(1).size(), 6); // padded to the columns
    // An empty list tells a missing row from a short one, which comes back with six cells.
    EXPECT_TRUE(model.cells(5).isEmpty());
}

TEST_F(ReportListModelTest, CellsWrittenAfterTheInsertShowAndSignal)
{
    // The fillers insert a row with its text first and write its other cells after.
    model.insertTop({"Revenue"}, "Metric");
    EXPECT_TRUE(model.setText(1, 4, "ID-1"));
    EXPECT_TRUE(model.setText(1, 2, "Metric"));
    EXPECT_FALSE(model.setText(2, 1, "nothing there"));
    EXPECT_FALSE(model.setText(1, 0, "no column 0"));
    EXPECT_EQ(model.text(1, 4), "ID-1");
    EXPECT_EQ(model.text(1, 3), "");
    // Qt's index (0, 3) is the cell written above as position 1, column 4.
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), "ID-1");
    // Only the two accepted writes signal; the two refused ones return false and leave the count
    // alone.
    EXPECT_EQ(counts.changed, 2);

    EXPECT_TRUE(model.setIconKey(1, "Metric Shortcut"));
    EXPECT_EQ(model.iconKey(1), "Metric Shortcut");
}

TEST_F(ReportListModelTest, CellsAreExposedForDisplayAndAccessibility)
{
    model.insertTop({"Revenue", "Metric", "total sales"}, "Metric");
    model.append({"Odd", "x"}, "No Such Key");
    const QModelIndex name = model.index(0, 0);
    const QModelIndex type = model.index(0, 1);
    EXPECT_EQ(model.data(name, Qt::DisplayRole).toString(), "Revenue");
    EXPECT_EQ(model.data(type, Qt::AccessibleTextRole).toString(), "Metric");
    EXPECT_EQ(model.data(name, ReportListModel::IconKeyRole).toString(), "Metric");
    EXPECT_FALSE(model.data(name, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(model.data(type, Qt::DecorationRole).isValid()); // icons only in the first column
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "Odd");

    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model.headerData(5, Qt::Horizontal).toString(), "Modification Time");
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_FALSE(model.flags(name) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(name) & Qt::ItemIsSelectable);
}

TEST_F(ReportListModelTest, AKeyWithoutAnImageShowsTheOtherImageAndNoKeyShowsNone)
{
    // Icons are compared by cache key, which is equal only for the same shared icon. This relies
    // on IconSet returning one and the same icon for repeated calls with a key.
    const qint64 other = IconSet::icon("Other").cacheKey();
    const struct {
        const char* key;
        qint64 expected; // 0: no icon
    } cases[] = {
        {"Metric", IconSet::icon("Metric").cacheKey()},
        {"Metric Shortcut", IconSet::icon("Metric Shortcut").cacheKey()},
        {"HTML Document Shortcut", other},
        {"Shortcut Shortcut", other},
        {"No Such Key", other},
        {"", 0},
    };
    for (const auto& c : cases) {
        model.append({c.key}, c.key);
        // The row just appended is the last: index count() - 1 for Qt, position count() for
        // iconKey() below.
        const QVariant icon = model.data(model.index(model.count() - 1, 0), Qt::DecorationRole);
        // An empty key gives an invalid variant, not a QIcon without a picture.
        if (c.expected == 0) {
            EXPECT_FALSE(icon.isValid()) << c.key;
        } else {
            ASSERT_TRUE(icon.canConvert<QIcon>()) << c.key;
            EXPECT_EQ(icon.value<QIcon>().cacheKey(), c.expected) << c.key;
        }
        // The row keeps its own key.
        EXPECT_EQ(model.iconKey(model.count()), c.key);
    }
}

TEST_F(ReportListModelTest, ColumnAlignmentAppliesToCellsAndHeaderAndOutlivesNewHeaders)
{
    model.append({"Metric", "3"});
    // The role carries the alignment as an int; wrapping it back into Qt::Alignment lets single
    // flags be tested.
    const auto alignment = [this](int row, int column) {
        return Qt::Alignment(model.data(model.index(row, column), Qt::TextAlignmentRole).toInt());
    };
    const auto headerAlignment = [this](int column) {
        return Qt::Alignment(model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
    };
    EXPECT_TRUE(alignment(0, 1) & Qt::AlignLeft);
    // Column 2 here is column 1 in the two lambdas, which count from 0.
    model.setColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(counts.changed, 1);
    EXPECT_TRUE(alignment(0, 1) & Qt::AlignRight);
    EXPECT_TRUE(headerAlignment(1) & Qt::AlignRight);
    EXPECT_TRUE(alignment(0, 0) & Qt::AlignLeft);
    EXPECT_TRUE(headerAlignment(0) & Qt::AlignLeft);
    // The alignment belongs to the column number, not to its title: "Count" takes over what was
    // set for "Type", even though headers and rows are replaced.
    model.setColumns({"Object Type", "Count"});
    model.clear();
    model.append({"Filter", "1"});
    EXPECT_TRUE(alignment(0, 1) & Qt::AlignRight);
    // A column never given an alignment, here one past the last, answers with the default.
    EXPECT_EQ(model.columnAlignment(7), Qt::AlignLeft | Qt::AlignVCenter);
}

TEST_F(ReportListModelTest, ClearAndNestedBulksResetOnce)
{
    model.append({"a"});
    model.append({"b"});
    // The two appends above have already signalled, so the counters start again at 0.
    counts = {};
    model.beginBulk();
    // Inside a bulk even clear() holds back its reset. The rows then go from none to c, and to d
    // above c, and all of it shows as one reset at the outermost end.
    model.clear();
    model.beginBulk();
    model.append({"c"});
    model.endBulk();
    EXPECT_EQ(counts.resets, 0); // the inner end is not the outermost one
    model.insertTop({"d"});
    model.endBulk();
    model.endBulk(); // an unpaired end does nothing
    EXPECT_EQ(counts.resets, 1);
    EXPECT_EQ(counts.inserted, 0);
    EXPECT_EQ(model.count(), 2);
    EXPECT_EQ(model.text(1, 1), "d");
    EXPECT_EQ(model.text(2, 1), "c");

    model.clear();
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(counts.resets, 2);
    model.clear(); // already empty: no signal
    EXPECT_EQ(counts.resets, 2);
}

#ifdef ORDAVEL_HAS_MODEL_TESTER
TEST(ReportListModelTester, QtsModelTesterFindsNoFault)
{
    ReportListModel model;
    // The tester listens from before the first change and checks the model after each signal. In
    // Fatal mode a broken rule ends the process, so reaching SUCCEED is the result.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setColumns({"Name", "Type"});
    for (int i = 0; i < 50; ++i)
        model.insertTop({QString::number(i), "Metric"}, "Metric");
    model.append({"last"}, "Unknown");
    model.setText(3, 2, "Filter");
    {
        ReportListModel::BulkFill bulk(model);
        model.clear();
        for (int i = 0; i < 20; ++i)
            model.append({QString::number(i)}, "Folder");
    }
    // The column count changes here while 20 rows are present; the earlier call was made on an
    // empty model.
    model.setColumns({"Name", "Type", "Description"});
    model.clear();
    SUCCEED();
}
#endif

} // namespace
