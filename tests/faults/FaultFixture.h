#pragma once
// The main window over a fresh faulty project, with every message box recorded, exports and
// documents written into a temporary program folder, and helpers that click as a user would.
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "FaultyProject.h"
#include "Login.h"
#include "explorer/FolderContentsList.h"
#include "explorer/FolderTree.h"
#include "explorer/FrmExplorer_new.h"
#include "metadata/modMain.h"
#include "platform/ProgramFolder.h"
#include "platform/gui/Shell.h"
#include "ui/Form.h"
#include "ui/MainWindowLock.h"
#include "ui/MsgBoxRecorder.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"

namespace faults {

using namespace faulty;

// The nine tools a tool window switches off while it fills its list.
inline constexpr std::array<int, 9> kTools = {5, 6, 8, 9, 10, 12, 13, 14, 16};

class FaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(project.isValid());
        ASSERT_TRUE(programFolder.isValid());
        testsupport::ResetProgramState();
        modMain::strObjectID.clear();
        modMain::strObjectType.clear();
        modMain::bDependents = false;
        setProgramFolderForTests(programFolder.path());
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Template.doc"),
                                programFolder.filePath(QStringLiteral("Template.doc"))));
        setShellOpenHandler([this](const QString& target) {
            opened << target;
            return true;
        });
    }

    void TearDown() override
    {
        QObject::disconnect(progressHook);
        for (FormBase* form : FormBase::loadedForms())
            form->unloadForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setShellOpenHandler({});
        setProgramFolderForTests({});
        testsupport::ResetProgramState();
    }

    // Logs in and shows the main window with the project's first level, as the login dialog does.
    void openMain(const QString& user = kAdmin, bool godMode = false)
    {
        project.logIn(user, godMode);
        main = FrmExplorer_new::instance();
        main->show();
        main->SetNodes();
    }

    QTreeWidgetItem* node(const QString& id) const { return main->folderTree().node(id); }

    void clickNode(const QString& id)
    {
        QTreeWidgetItem* item = node(id);
        ASSERT_NE(item, nullptr) << id.toStdString();
        main->treeView()->setCurrentItem(item);
        main->contentsList().twExplore_NodeClick(item);
    }

    // Clicks the folder's node, opening "Public" first for the folders below it.
    void listFolder(const QString& id)
    {
        if (!node(id))
            expandNode(kPublic);
        clickNode(id);
    }

    void expandNode(const QString& id)
    {
        QTreeWidgetItem* item = node(id);
        ASSERT_NE(item, nullptr) << id.toStdString();
        main->treeView()->setCurrentItem(item);
        item->setExpanded(true);
    }

    // The position of the object's row in the main list, by its hidden ID column.
    std::optional<int> rowOf(const QString& id) const
    {
        const ReportListModel* model = main->listView()->listModel();
        for (int i = 1; i <= model->count(); ++i) {
            if (model->text(i, FrmExplorer_new::kID) == id)
                return i;
        }
        return std::nullopt;
    }

    void clickRow(const QString& id)
    {
        const auto position = rowOf(id);
        ASSERT_TRUE(position.has_value()) << id.toStdString();
        main->listView()->selectPosition(*position);
        main->ListView1_ItemClick();
    }

    void doubleClickRow(const QString& id)
    {
        clickRow(id);
        main->contentsList().ListView1_DblClick();
    }

    QStringList listNames() const
    {
        QStringList names;
        const ReportListModel* model = main->listView()->listModel();
        for (int i = 1; i <= model->count(); ++i)
            names << model->text(i, FrmExplorer_new::kName);
        return names;
    }

    std::array<bool, kTools.size()> toolStates() const
    {
        std::array<bool, kTools.size()> states{};
        for (std::size_t i = 0; i < kTools.size(); ++i)
            states[i] = main->isToolButtonEnabled(kTools[i]);
        return states;
    }

    enum class Bar {
        Hidden,
        Emptied  // the exports on the main window's bar empty it and leave it shown
    };

    // After a failure: the pointer is back, the progress bar hidden, and with no locking window
    // open the main window can be used again.
    void expectPutBack(Bar bar = Bar::Hidden) const
    {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        if (bar == Bar::Hidden) {
            EXPECT_FALSE(main->progressBar()->isVisible());
        } else {
            EXPECT_EQ(main->progressBar()->value(), 0);
        }
        EXPECT_EQ(MainWindowLock::holderCount(), 0);
        EXPECT_TRUE(main->isEnabled());
    }

    // Runs act once, when the bar reaches value: a fault between two reads of one loop.
    void whenProgressReaches(QProgressBar* bar, int value, std::function<void()> act)
    {
        progressHook = QObject::connect(bar, &QProgressBar::valueChanged, bar, [this, value, act](int now) {
            if (now != value)
                return;
            QObject::disconnect(progressHook);
            act();
        });
    }

    FaultyProject project;
    QMetaObject::Connection progressHook;
    QTemporaryDir programFolder;
    MsgBoxRecorder boxes;
    QStringList opened;
    FrmExplorer_new* main = nullptr;
};

// The description the library gives for an object that is not there (any more).
inline QString notFound(const QString& id, int type)
{
    return QStringLiteral("The object with ID '%1' and type %2 was not found.").arg(id).arg(type);
}

} // namespace faults
