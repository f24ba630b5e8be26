#include "WindowTest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTreeWidget>

#include "explorer/FolderContentsList.h"
#include "explorer/FolderTree.h"
#include "listing/RowTypeResolution.h"
#include "platform/ProgramFolder.h"
#include "platform/gui/Shell.h"
#include "ui/Form.h"

namespace testsupport {

void unloadAllWindows()
{
    for (FormBase* form : FormBase::loadedForms())
        form->unloadForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void unloadToolWindows()
{
    for (FormBase* form : FormBase::loadedForms()) {
        if (form->widget() != FrmExplorer_new::loadedInstance())
            form->unloadForm();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WindowTest::SetUp()
{
    ResetProgramState();
    main = FrmExplorer_new::instance();
    main->show();
}

void WindowTest::TearDown()
{
    unloadAllWindows();
    setShellOpenHandler({});
    setProgramFolderForTests({});
    ResetProgramState();
}

void WindowTest::useProgramFolder(Template withTemplate)
{
    ASSERT_TRUE(programFolder.isValid());
    setProgramFolderForTests(programFolder.path());
    if (withTemplate == Template::Shipped) {
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Template.doc"),
                                programFolder.filePath(QStringLiteral("Template.doc"))));
    }
}

void WindowTest::recordShellOpens(bool answer)
{
    setShellOpenHandler([this, answer](const QString& target) {
        opened << target;
        return answer;
    });
}

void WindowTest::openMain(const TestProject& project, const Account& account, bool godMode)
{
    project.logIn(account, godMode);
    main = FrmExplorer_new::instance();
    main->show();
    main->SetNodes();
}

Ref<IObjectInfo> WindowTest::find(const QString& id, int type)
{
    return as<IObjectInfo>(modMain::objSession->ObjectSource()->FindObject(id, type)->Definition());
}

QStringList WindowTest::column(const ReportListView* list, int column)
{
    QStringList texts;
    for (int i = 1; i <= list->listModel()->count(); ++i)
        texts << list->listModel()->text(i, column);
    return texts;
}

QTreeWidgetItem* WindowTest::node(const QString& id) const
{
    return main->folderTree().node(id);
}

void WindowTest::clickNode(const QString& id)
{
    QTreeWidgetItem* item = node(id);
    ASSERT_NE(item, nullptr) << id.toStdString();
    main->treeView()->setCurrentItem(item);
    main->contentsList().twExplore_NodeClick(item);
}

void WindowTest::expandNode(const QString& id)
{
    QTreeWidgetItem* item = node(id);
    ASSERT_NE(item, nullptr) << id.toStdString();
    main->treeView()->setCurrentItem(item);
    item->setExpanded(true);
}

QStringList WindowTest::listNames() const
{
    return column(main->listView(), FrmExplorer_new::kName);
}

std::optional<int> WindowTest::rowOf(const QString& id) const
{
    const ReportListModel* model = main->listView()->listModel();
    for (int i = 1; i <= model->count(); ++i) {
        if (model->text(i, FrmExplorer_new::kID) == id)
            return i;
    }
    return std::nullopt;
}

void WindowTest::clickRow(const QString& id)
{
    const auto position = rowOf(id);
    ASSERT_TRUE(position.has_value()) << id.toStdString();
    clickMainRow(*position);
}

void WindowTest::doubleClickRow(const QString& id)
{
    clickRow(id);
    main->contentsList().ListView1_DblClick();
}

int WindowTest::addMainRow(const QString& id)
{
    const auto object = find(id);
    const RowType type = ResolveRowType(*object);
    const QString typeText = object->Type() == ObjectType::Folder ? QStringLiteral("Folder") : type.typeName;
    ReportListModel* model = main->listView()->listModel();
    model->append({ListedName(*object), typeText, object->Description(), object->ID(), QString::number(object->Type()),
                   QString()},
                  type.iconKey);
    return model->count();
}

void WindowTest::clickMainRow(int position)
{
    main->listView()->selectPosition(position);
    main->ListView1_ItemClick();
}

void WindowTest::chooseTreeFolder(const QString& id)
{
    modMain::bFolderSelected = true;
    main->setCurrentID(id);
    main->setFolderToolsEnabled(true);
}

void WindowTest::chooseFolderRow(const QString& parentId, const QString& id)
{
    chooseTreeFolder(parentId);
    clickMainRow(addMainRow(id));
}

} // namespace testsupport
