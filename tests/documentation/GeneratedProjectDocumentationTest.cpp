// A generated project documents whole: every metric, prompt, filter, attribute and fact it holds
// has a definition that each of its block's reads can take, in the folder documentation and in
// the tracker's list.
#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include "WindowTest.h"
#include "documentation/ObjectDocumentationRows.h"
#include "documentation/frmDocumentation.h"
#include "explorer/FolderTools.h"
#include "metadata/modMetadata.h"
#include "repository/ProjectGenerator.h"

namespace {

// The whole generated project with an open session on it. Members are destroyed in reverse order,
// so the session is released before the project it reads from; keep the project declared first.
struct Generated {
    Generated()
    {
        const int source = project.source(QStringLiteral("Generated"));
        ProjectGenerator::Options options;
        options.objects = 1200;
        options.bigFolderSize = 240;
        options.hubDependents = 60;
        options.chainLength = 20;
        options.owner = project.admin(source, QStringLiteral("admin"), QStringLiteral("admin-pw"));
        result = ProjectGenerator::generate(project.builder(), source, QStringLiteral("Generated"), options);
        // Generation and layOut both come before open, so the session is opened on a project that
        // is already complete.
        project.layOut();
        session = project.open({.project = QStringLiteral("Generated")});
    }

    testsupport::TestProject project;
    ProjectGenerator::Result result;
    Ref<ISession> session;
};

Generated& generated()
{
    // Built on the first call and shared by both tests, which generate nothing again. The tests
    // only read its objects, so their order does not matter.
    static Generated project;
    return project;
}

// Every label an object of this type text gets when each of its reads succeeds.
QStringList wholeLabels(const QString& typeText, bool facts)
{
    // The order counts as well as the set, since the tests compare whole lists. Prompts are
    // matched by category because their type texts differ, such as "Text Prompt" and "Object
    // Prompt"; the other kinds match one exact text.
    QStringList labels;
    if (typeText == u"Metric")
        labels = {"Smart Metric", "Alias", "Format", "Transformation", "Condition", "Dimensionality", "Formula"};
    else if (modMetadata::GetTypeCategory(typeText) == u"Prompt")
        labels = {"Items", "Display Description", "Prompt Title", "Mandatory"};
    else if (typeText == u"Filter")
        labels = {"Expression", "Mandatory"};
    else if (typeText == u"Attribute")
        labels = {"Attribute Parents", "Attribute Children", "Attribute Forms", "Lookup Table"};
    else if (facts && typeText == u"Fact")
        labels = {"Tables", "Column"};
    // A type without a block gets only these two, so a list longer than two means that the type
    // has a block.
    return labels + QStringList{"Path", "Description"};
}

// Values that every generated object of its kind has.
const QSet<QString> kNeverEmpty{"Smart Metric", "Alias", "Format", "Dimensionality", "Formula", "Display Description",
                                "Prompt Title", "Mandatory", "Expression", "Attribute Forms", "Lookup Table",
                                "Tables", "Column", "Path"};

using Labels = QHash<QString, QStringList>;

// The labels each object got, by ID, checking the never-empty values on the way.
Labels labelsById(const QList<QStringList>& rows)
{
    // In each row, cell 1 is the object's ID, cell 3 the label and cell 4 the value. Labels are
    // appended, not made unique, so an object documented twice gets a doubled list and fails the
    // comparison.
    Labels labels;
    for (const auto& row : rows) {
        labels[row.at(1)] << row.at(3);
        // Labels outside the set, such as "Items" or "Condition", may have an empty value without
        // failing.
        if (kNeverEmpty.contains(row.at(3))) {
            EXPECT_FALSE(row.at(4).isEmpty()) << row.join(u'|').toStdString();
        }
    }
    return labels;
}

class GeneratedDocumentation : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        generated().project.logIn({.project = QStringLiteral("Generated")});
    }
};

TEST_F(GeneratedDocumentation, TheBigFolderDocumentsEveryObjectWhole)
{
    const auto& project = generated();
    chooseTreeFolder(project.result.bigFolder.id);
    FolderTools::ButtonClick(*main, 12);
    frmDocumentation* window = frmDocumentation::loadedInstance();
    ASSERT_NE(window, nullptr);
    const ReportListModel& model = *window->listView()->listModel();
    // The list counts its rows from 1 and has the newest on top, so it is read from the bottom up.
    QList<QStringList> rows;
    // Back into the order they were made.
    for (int i = model.count(); i >= 1; --i)
        rows << model.cells(i);
    const Labels labels = labelsById(rows);

    const auto folder = as<IFolder>(project.session->ObjectSource()->FindObject(project.result.bigFolder.id, 8)->Definition());
    // Stops here on a wrong count, since a folder with too few items would make the loop below
    // prove little.
    ASSERT_EQ(folder->Count(), project.result.bigFolderSize);
    QSet<QString> blocks;
    for (int i = 1; i <= folder->Count(); ++i) {
        const auto item = folder->Item(i);
        const QString typeText = modMetadata::GetSubTypeName(static_cast<qint16>(item->SubType()));
        // An ID without rows gives an empty list, so an undocumented object fails here instead of
        // being passed over.
        EXPECT_EQ(labels.value(item->ID()), wholeLabels(typeText, false)) << typeText.toStdString() << " " << item->Name().toStdString();
        if (wholeLabels(typeText, false).size() > 2)
            blocks << typeText;
    }
    // With the check on each item above, equal counts mean that no object from outside the folder
    // got rows.
    EXPECT_EQ(labels.size(), folder->Count());
    // Keeps the test from passing on a folder that has lost one of the kinds with a block.
    EXPECT_EQ(blocks, (QSet<QString>{"Metric", "Filter", "Attribute", "Text Prompt", "Object Prompt"}));
}

TEST(GeneratedProjectDocumentation, EveryObjectOfTheProjectDocumentsWholeInTheTrackersStyle)
{
    const auto& project = generated();
    const auto objects = project.session->ObjectSource();
    const auto all = as<ISearch>(objects->NewObject(ObjectType::Search))->Execute(1);
    QList<QStringList> rows;
    // One writer serves the whole project, so anything it carried over from one object to the next
    // would show in the later rows.
    ObjectDocumentationRows writer(objects, [&rows](const QStringList& cells) { rows << cells; });
    writer.setFactBlock(true);
    for (int i = 1; i <= all->Count(); ++i) {
        const auto item = all->Item(i);
        // The callback appends to the same list for every object; clearing it leaves just the
        // current object's rows to check.
        rows.clear();
        writer.write(as<IObjectInfo>(objects->FindObject(item->ID(), item->Type())->Definition()));
        const QString typeText = modMetadata::GetSubTypeName(static_cast<qint16>(item->SubType()));
        EXPECT_EQ(labelsById(rows).value(item->ID()), wholeLabels(typeText, true))
            << typeText.toStdString() << " " << item->Name().toStdString();
    }
    // The search returns folders as well as objects, and the generator counts the two apart.
    EXPECT_EQ(all->Count(), project.result.objects + project.result.folders);
}

} // namespace
