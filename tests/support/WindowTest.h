#pragma once
// What every window test shares: the main window shown, every message box recorded and
// answered, and after each test every window unloaded, Qt's deferred deletes run and the
// program state back to a fresh run's. The helpers click and choose as a user would.
#include <optional>

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "TestProject.h"
#include "explorer/FrmExplorer_new.h"
#include "metadata/modMain.h"
#include "metadata/service/Metadata.h"
#include "ui/MsgBoxRecorder.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"

class QTreeWidgetItem;

namespace testsupport {

// Unloads every window and lets Qt delete them.
void unloadAllWindows();
// The same for every window but the main window.
void unloadToolWindows();

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Exports and documents go to programFolder, with a copy of the shipped template in it when
    // asked; TearDown points the program back at its own folder.
    enum class Template { None, Shipped };
    void useProgramFolder(Template withTemplate = Template::None);
    // The shell's open is recorded in opened and answered, never run.
    void recordShellOpens(bool answer = true);

    // Logs in to the project as the login dialog does and shows its first level in the tree.
    void openMain(const TestProject& project, const Account& account = {}, bool godMode = false);

    // The header of an object, found through the open session.
    static Ref<IObjectInfo> find(const QString& id, int type = 0);
    // One column of a list, top row first.
    static QStringList column(const ReportListView* list, int column);

    QTreeWidgetItem* node(const QString& id) const;
    QTreeWidgetItem* node(const ObjectRef& folder) const { return node(folder.id); }
    void clickNode(const QString& id);
    void clickNode(const ObjectRef& folder) { clickNode(folder.id); }
    void expandNode(const QString& id);

    // The main list's names, top row first.
    QStringList listNames() const;
    // The position of the object's row in the main list, by its hidden ID column.
    std::optional<int> rowOf(const QString& id) const;
    void clickRow(const QString& id);
    void doubleClickRow(const QString& id);
    // A row of the main list for the object, as the folder contents list writes it; its position.
    int addMainRow(const QString& id);
    // A click on a row of the main list.
    void clickMainRow(int position);
    void selectMainRow(const QString& id) { clickMainRow(addMainRow(id)); }

    // A folder chosen in the tree, as the node click leaves it.
    void chooseTreeFolder(const QString& id);
    // A folder row clicked in the list of its parent.
    void chooseFolderRow(const QString& parentId, const QString& id);

    FrmExplorer_new* main = nullptr;
    MsgBoxRecorder boxes;
    QTemporaryDir programFolder;
    QStringList opened;
};

} // namespace testsupport
