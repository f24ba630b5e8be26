// The type count: its rows, their order and icons, the filter, and the labels of prompts.
#include <QProgressBar>

#include <gtest/gtest.h>

#include "explorer/FolderTools.h"
#include "explorer/FolderToolsProject.h"
#include "platform/IProgress.h"
#include "metadata/modMetadata.h"
#include "tools/frmAnalyze.h"
#include "ui/WaitCursor.h"

namespace {

using namespace folderproject;

// Counts the objects of a chosen tree folder by type and checks the rows that frmAnalyze shows.
// count() selects the folder and presses button 13, and rows() turns the window's list model into
// plain Row values that a test can compare in one step. Row order matters in these comparisons.
// The tests also follow what the count does to the main window: its progress bar, wait cursor and
// tool buttons.
struct Row {
    QString type, count, icon;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace;
// without it a failed comparison would print raw bytes.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.type.toStdString() << " " << row.count.toStdString() << " [" << row.icon.toStdString() << "]";
}

class frmAnalyzeTest : public FolderToolTest {
protected:
    frmAnalyze* count(const QString& folder)
    {
        // The tool works on the folder selected in the tree, so the selection comes before the
        // button.
        chooseTreeFolder(folder);
        FolderTools::ButtonClick(*main, 13);
        return frmAnalyze::loadedInstance();
    }
    static std::vector<Row> rows(const frmAnalyze* window)
    {
        const ReportListModel* model = window->listView()->listModel();
        std::vector<Row> out;
        // The model's own accessors count rows and columns from 1: column 1 is the type, column 2
        // the count.
        for (int i = 1; i <= model->count(); ++i)
            out.push_back({model->text(i, 1), model->text(i, 2), model->iconKey(i)});
        return out;
    }
};

TEST_F(frmAnalyzeTest, OneRowPerTypeInTheOrderOfFirstAppearance)
{
    frmAnalyze* window = count(kMixed);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->listView()->listModel()->columns(), (QStringList{QStringLiteral("Object Type"), QStringLiteral("Count")}));
    // Sub-folder, metric, shortcut, filter, metric, shortcut, metric: the rows keep the order of
    // each type's first object; the sub-folder's own metric is not visited.
    EXPECT_EQ(rows(window), (std::vector<Row>{{QStringLiteral("Folder"), QStringLiteral("1"), QStringLiteral("Folder")},
                                              {QStringLiteral("Metric"), QStringLiteral("3"), QStringLiteral("Metric")},
                                              {QStringLiteral("Metric Shortcut"), QStringLiteral("2"), QStringLiteral("Metric Shortcut")},
                                              {QStringLiteral("Filter"), QStringLiteral("1"), QStringLiteral("Filter")}}));
    // The first row is selected once the list is filled.
    EXPECT_EQ(window->listView()->selectedPosition(), 1);
    EXPECT_EQ(window->folderName(), QStringLiteral("Mixed"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(isWaitCursorShown());
    EXPECT_FALSE(main->progressBar()->isVisible());
    // The bar's range is the number of objects in the folder: 1 + 3 + 2 + 1 = 7.
    EXPECT_EQ(main->progress().maximum(), 7);
}

TEST_F(frmAnalyzeTest, TheCountStandsRightAndTheTypeLeft)
{
    frmAnalyze* window = count(kMixed);
    ASSERT_NE(window, nullptr);
    const ReportListModel* model = window->listView()->listModel();
    // Unlike text(), Qt's index() and headerData() count from 0, so the count is column 1 here and
    // column 2 in rows().
    const auto cell = [model](int row, int column) {
        return Qt::Alignment(model->data(model->index(row, column), Qt::TextAlignmentRole).toInt());
    };
    const auto header = [model](int column) {
        return Qt::Alignment(model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
    };
    for (int row = 0; row < model->count(); ++row) {
        // The flags are tested bit by bit, because an alignment may carry a vertical part as well.
        EXPECT_TRUE(cell(row, 1) & Qt::AlignRight) << row;
        EXPECT_TRUE(cell(row, 0) & Qt::AlignLeft) << row;
    }
    EXPECT_TRUE(header(1) & Qt::AlignRight);
    EXPECT_TRUE(header(0) & Qt::AlignLeft);
}

TEST_F(frmAnalyzeTest, PromptsShareThePromptIcons)
{
    frmAnalyze* window = count(kPrompts);
    ASSERT_NE(window, nullptr);
    const QString shortcutIcon = modMetadata::GetTypeCategory(QStringLiteral("Prompt Shortcut"));
    // The type texts stay apart and are counted apart; they share just the icon key, which is
    // "Prompt" for both "Text Prompt" and "Date Prompt".
    EXPECT_EQ(rows(window), (std::vector<Row>{{QStringLiteral("Text Prompt"), QStringLiteral("1"), QStringLiteral("Prompt")},
                                              {QStringLiteral("Date Prompt"), QStringLiteral("1"), QStringLiteral("Prompt")},
                                              {QStringLiteral("Date Prompt Shortcut"), QStringLiteral("1"), shortcutIcon},
                                              {QStringLiteral("Prompt Answer"), QStringLiteral("1"), QStringLiteral("Prompt")}}));
}

// In these cases a text with "Prompt" in it shrinks to "Prompt", or to "Prompt Shortcut" if
// "Shortcut" is there too. The last case has a small "s", so it does not count as a shortcut.
// Texts without "Prompt" come back unchanged.
TEST_F(frmAnalyzeTest, LabelsOfTypeTexts)
{
    const struct {
        const char* text;
        const char* label;
    } cases[] = {
        {"Text Prompt", "Prompt"},
        {"Prompt Answer", "Prompt"},
        {"Date Prompt Shortcut", "Prompt Shortcut"},
        {"Metric Shortcut", "Metric Shortcut"},
        {"Data Mart Report", "Data Mart Report"},
        {"text prompt", "text prompt"},             // letter case counts
        {"Prompt shortcut", "Prompt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frmAnalyze::TypeLabel(QString::fromLatin1(c.text)), QString::fromLatin1(c.label)) << c.text;
}

TEST_F(frmAnalyzeTest, HiddenAndLockedObjectsCountOnlyInGodMode)
{
    frmAnalyze* window = count(kFiltered);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Empty folder."));
    EXPECT_EQ(boxes.last().icon, MsgIcon::None);
    // The window is loaded even though there is nothing to list, and stays without a selected row.
    EXPECT_EQ(window->listView()->listModel()->count(), 0);
    EXPECT_FALSE(window->listView()->selectedPosition());
    EXPECT_FALSE(isWaitCursorShown());
    EXPECT_FALSE(main->progressBar()->isVisible());
    // The first window is unloaded so that the second count does not start from its empty list.
    testsupport::unloadToolWindows();

    // The message of the first count has to go, or the check for no boxes below would see it.
    boxes.clear();
    modMain::bGodMode = true;
    window = count(kFiltered);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(boxes.empty());
    // Both metrics that were left out before are now counted in one row.
    EXPECT_EQ(rows(window), (std::vector<Row>{{QStringLiteral("Metric"), QStringLiteral("2"), QStringLiteral("Metric")}}));
}

TEST_F(frmAnalyzeTest, TheToolsAreOffWhileOpenAndComeBackOnClose)
{
    frmAnalyze* window = count(kMixed);
    ASSERT_NE(window, nullptr);
    // These are positions on the main window's toolbar. Each must be off while the count is open
    // and on again after the close.
    for (int pos : {5, 6, 8, 9, 10, 12, 13, 14, 16})
        EXPECT_FALSE(main->isToolButtonEnabled(pos)) << pos;
    window->close();
    EXPECT_FALSE(frmAnalyze::isLoaded());
    for (int pos : {5, 6, 8, 9, 10, 12, 13, 14, 16})
        EXPECT_TRUE(main->isToolButtonEnabled(pos)) << pos;
}

} // namespace
