// What the documentation makes of objects whose reads are not plain: saved prompt answers, found
// as prompts, and definitions that fail part way through a block. The folder documentation keeps
// every row read before the failure and the common rows; the tracker's list keeps every row.
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "WindowTest.h"
#include "documentation/ObjectDocumentationRows.h"
#include "documentation/frmDocumentation.h"
#include "explorer/FolderTools.h"
#include "platform/IProgress.h"
#include "tracker/DocumentationListing.h"
#include "ui/ReportListModel.h"

namespace {

using testsupport::ObjectRef;

// Both names are fixed here because the project name comes back in the expected rows: common()
// writes it out again as the start of each path.
const QString kSource = QStringLiteral("Reads Source");
const QString kProject = QStringLiteral("Reads");

// Objects that a test looks up or compares have fixed IDs; the others are reached through the
// references that describe() gets back. These constants must stay above kReadCases, which copies
// them while the file's globals are initialised from top to bottom.
const QString kAnswers = QStringLiteral("DD000000000000000000000000000001");
const QString kBroken = QStringLiteral("DD000000000000000000000000000002");
const QString kAnswer = QStringLiteral("DD000000000000000000000000000011");
const QString kBareAnswer = QStringLiteral("DD000000000000000000000000000012");
const QString kBareMetric = QStringLiteral("DD000000000000000000000000000021");
const QString kLevelGap = QStringLiteral("DD000000000000000000000000000022");
const QString kLostCondition = QStringLiteral("DD000000000000000000000000000023");
const QString kLostPrompt = QStringLiteral("DD000000000000000000000000000024");
const QString kBareAttribute = QStringLiteral("DD000000000000000000000000000025");
const QString kOrphan = QStringLiteral("DD000000000000000000000000000026");
const QString kLostChild = QStringLiteral("DD000000000000000000000000000027");
const QString kNoLookup = QStringLiteral("DD000000000000000000000000000028");
// Named by definitions, never made.
const QString kMissing = QStringLiteral("DD0000000000000000000000000000FF");

// Reads (root)
//   Schema: LU_REGION, Region (attribute), Childless (attribute), Year Ago (transformation)
//   Answers: Last Year Answer (prompt answer using Region), Bare Answer (no definition)
//   Broken: metrics, a filter and attributes whose definitions fail at one read each
void describe(testsupport::TestProject& p)
{
    const int source = p.source(kSource);
    p.admin(source, QStringLiteral("admin"), QStringLiteral("admin-pw"));
    const auto root = p.root(p.project(source, kProject));
    // Each object made through this helper is described as its name plus " notes". common()
    // expects exactly that text, so the two must change together.
    const auto object = [&p](const ObjectRef& parent, const QString& name, int subtype, const QString& id,
                             const QJsonObject& definition) {
        return p.object(parent, {.name = name,
                                 .subtype = subtype,
                                 .id = id,
                                 .description = name + QStringLiteral(" notes"),
                                 .definition = definition});
    };

    const auto schema = p.folder(root, QStringLiteral("Schema"));
    const auto table = object(schema, QStringLiteral("LU_REGION"), 3840, {}, {});
    const auto expression = [&table](const QString& text) { return QJsonObject{{"table", table.id}, {"text", text}}; };
    // The lookup and the forms are shared by the attributes below. Where both are present and
    // readable they give "Attribute Forms=ID: REGION_ID" and "Lookup Table=LU_REGION", so a case
    // differs only in the part it leaves out or breaks.
    const QJsonArray lookup{expression(QStringLiteral("REGION_ID"))};
    const QJsonArray forms{QJsonObject{{"name", "ID"}, {"expression", expression(QStringLiteral("REGION_ID"))}}};
    const auto region = object(schema, QStringLiteral("Region"), 3072, {}, {{"lookup", lookup}, {"forms", forms}});
    // Has a lookup and forms but no children entry, which is what makes Orphan fail when it names
    // this attribute as its parent.
    const auto childless = object(schema, QStringLiteral("Childless"), 3072, {}, {{"lookup", lookup}, {"forms", forms}});
    const auto yearAgo = object(schema, QStringLiteral("Year Ago"), 11009, {}, {});

    const auto answers = p.folder(root, QStringLiteral("Answers"), kAnswers);
    // The three values come back as "Prompt Title=Last Year", "Display Description=The year
    // before" and "Mandatory=Yes".
    const auto answer = object(answers, QStringLiteral("Last Year Answer"), 15360, kAnswer,
                               {{"title", "Last Year"}, {"displayDescription", "The year before"}, {"requiredFlag", 15}});
    // The answer's "Items" row is built from what it uses, so this link yields "Region
    // (Attribute)".
    p.uses(answer, {region});
    // An empty definition is no failed read here: the four rows of the prompt block still appear,
    // with empty values and "Mandatory=No", in both error modes.
    object(answers, QStringLiteral("Bare Answer"), 15360, kBareAnswer, {});

    // Gives the metrics a readable alias and format, "GAP" and "0.00", so that their first failure
    // comes later in the block, at the transformation or the condition.
    const QJsonObject properties{{"DatamartProperties", QJsonObject{{"DatamartTable Column Alias", "GAP"}}},
                                 {"ResultProperties", QJsonObject{{"NumberFormat", "0.00"}}}};
    // A level that can be read, shown as "Report Level: (Standard - Standard)". It proves that
    // reading goes on after a failure when errors are ignored step by step.
    const QJsonObject reportLevel{{"unit", -4}, {"filtering", 1}, {"grouping", 1}, {"standardGrouping", true}};
    const auto broken = p.folder(root, QStringLiteral("Broken"), kBroken);
    // Without property sets the alias is the first read to fail, so only "Smart Metric=No" is left
    // of the block when a failure ends it.
    object(broken, QStringLiteral("Bare Metric"), 1024, kBareMetric, {});
    // A transformation level that names no transformation.
    object(broken, QStringLiteral("Level Gap"), 1024, kLevelGap,
           {{"metricKind", 3}, {"formula", "Sum(Gap)"}, {"propertySets", properties},
            {"levels", QJsonArray{reportLevel, QJsonObject{{"unit", -5}}}}});
    // The transformation is valid here and the condition names an object that doesn't exist. The
    // block therefore gets one row further than in Level Gap, up to "Transformation=Year Ago".
    object(broken, QStringLiteral("Lost Condition"), 1024, kLostCondition,
           {{"formula", "Sum(Lost)"}, {"propertySets", properties}, {"condition", kMissing},
            {"levels", QJsonArray{reportLevel, QJsonObject{{"unit", -5}, {"transformation", yearAgo.id}}}}});
    // The expression is read before the prompts. The missing prompt costs the "Mandatory" row when
    // a failure ends the block, and leaves it at "No" when failures are ignored.
    object(broken, QStringLiteral("Lost Prompt"), 256, kLostPrompt,
           {{"expression", "Year = 2024"}, {"prompts", QJsonArray{kMissing}}});
    // Missing parents, children and forms read as empty values; the missing lookup is the read
    // that fails, as in No Lookup.
    object(broken, QStringLiteral("Bare Attribute"), 3072, kBareAttribute, {});
    // Its parent has no child relation to read.
    object(broken, QStringLiteral("Orphan"), 3072, kOrphan,
           {{"lookup", lookup}, {"forms", forms}, {"parents", QJsonArray{childless.id}}});
    // The parents are read before the children, so one empty row survives the failure. The forms
    // and the lookup are valid and appear only when errors are ignored.
    object(broken, QStringLiteral("Lost Child"), 3072, kLostChild,
           {{"lookup", lookup}, {"forms", forms},
            {"children", QJsonArray{QJsonObject{{"attribute", kMissing}, {"relationType", 2}, {"table", table.id}}}}});
    object(broken, QStringLiteral("No Lookup"), 3072, kNoLookup, {{"forms", forms}});
}

// The project is opened on the first call and kept in a static, so the tests that read without a
// window share one session and the returned reference stays valid.
const Ref<ISession>& session()
{
    static const auto opened = testsupport::TestProject::shared(describe).open();
    return opened;
}

using Rows = QList<QStringList>;

// Label=value of each row, in the order given.
QStringList properties(const Rows& rows)
{
    // Cells 0 to 2 hold the object's name, ID and type and are checked separately by the tests; a
    // row needs at least five cells.
    QStringList out;
    for (const auto& row : rows)
        out << row.at(3) + u'=' + row.at(4);
    return out;
}

// Runs the row writer on one object without a window. The callback appends each row as soon as it
// is written, so rows from before a failed read are kept for the comparison.
Rows document(const QString& id, ObjectDocumentationRows::Errors errors)
{
    Rows rows;
    const auto objects = session()->ObjectSource();
    ObjectDocumentationRows writer(objects, [&rows](const QStringList& cells) { rows << cells; });
    // The error mode has to be set before write(), which produces all the rows in one go.
    writer.setErrors(errors);
    writer.write(as<IObjectInfo>(objects->FindObject(id, 0)->Definition()));
    return rows;
}

// The two rows that follow the type's own block even when that block failed. For "Bare Metric" in
// "Broken" they are "Path=\Reads\Broken\Bare Metric" and "Description=Bare Metric notes".
QStringList common(const QString& name, const QString& folder)
{
    return {QStringLiteral("Path=\\Reads\\") + folder + u'\\' + name, QStringLiteral("Description=") + name + " notes"};
}

// One object with its expected block in each error mode. Both lists leave out the common rows,
// which the tests append. The first list is always the beginning of the second, because ending a
// block only drops the rows from the failed read on.
struct ReadCase {
    const char* name;
    QString id;
    QString folder;
    // The rows of the folder documentation, a failed read ending its block.
    QStringList endBlock;
    // The rows of the tracker's list, every failed read an empty value.
    QStringList ignoreStepByStep;
};

// Shared by both error modes, since no read of a prompt answer fails in these cases. Must be
// defined before kReadCases, which copies it during initialisation.
const QStringList kAnswerBlock{"Items=Region (Attribute)", "Display Description=The year before",
                               "Prompt Title=Last Year", "Mandatory=Yes"};
const QStringList kBareAnswerBlock{"Items=", "Display Description=", "Prompt Title=", "Mandatory=No"};

// In folder order: by name.
const ReadCase kReadCases[] = {
    {"Bare Answer", kBareAnswer, "Answers", kBareAnswerBlock, kBareAnswerBlock},
    {"Last Year Answer", kAnswer, "Answers", kAnswerBlock, kAnswerBlock},
    {"Bare Attribute", kBareAttribute, "Broken", {"Attribute Parents=", "Attribute Children=", "Attribute Forms="},
     {"Attribute Parents=", "Attribute Children=", "Attribute Forms=", "Lookup Table="}},
    {"Bare Metric", kBareMetric, "Broken", {"Smart Metric=No"},
     {"Smart Metric=No", "Alias=", "Format=", "Transformation=", "Condition=", "Dimensionality=", "Formula="}},
    {"Level Gap", kLevelGap, "Broken", {"Smart Metric=Yes", "Alias=GAP", "Format=0.00"},
     {"Smart Metric=Yes", "Alias=GAP", "Format=0.00", "Transformation=", "Condition=",
      "Dimensionality=Report Level: (Standard - Standard)", "Formula=Sum(Gap)"}},
    {"Lost Child", kLostChild, "Broken", {"Attribute Parents="},
     {"Attribute Parents=", "Attribute Children=", "Attribute Forms=ID: REGION_ID", "Lookup Table=LU_REGION"}},
    {"Lost Condition", kLostCondition, "Broken",
     {"Smart Metric=No", "Alias=GAP", "Format=0.00", "Transformation=Year Ago"},
     {"Smart Metric=No", "Alias=GAP", "Format=0.00", "Transformation=Year Ago", "Condition=",
      "Dimensionality=Report Level: (Standard - Standard)", "Formula=Sum(Lost)"}},
    {"Lost Prompt", kLostPrompt, "Broken", {"Expression=Year = 2024"}, {"Expression=Year = 2024", "Mandatory=No"}},
    {"No Lookup", kNoLookup, "Broken", {"Attribute Parents=", "Attribute Children=", "Attribute Forms=ID: REGION_ID"},
     {"Attribute Parents=", "Attribute Children=", "Attribute Forms=ID: REGION_ID", "Lookup Table="}},
    {"Orphan", kOrphan, "Broken", {},
     {"Attribute Parents=", "Attribute Children=", "Attribute Forms=ID: REGION_ID", "Lookup Table=LU_REGION"}},
};

// Writes each object twice, once per error mode. A failed read must not escape as an exception in
// either, and the common rows must close the list in both.
TEST(DocumentationReads, EachObjectKeepsWhatCouldBeReadInEitherErrorMode)
{
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        const QStringList tail = common(QString::fromLatin1(c.name), c.folder);
        Rows rows;
        ASSERT_NO_THROW(rows = document(c.id, ObjectDocumentationRows::Errors::EndBlock));
        EXPECT_EQ(properties(rows), c.endBlock + tail);
        // A row carries its object's name and ID even when the block was cut short, so it can be
        // told apart in a list of many objects.
        for (const auto& row : rows)
            EXPECT_EQ(row.mid(0, 2), (QStringList{QString::fromLatin1(c.name), c.id}));
        ASSERT_NO_THROW(rows = document(c.id, ObjectDocumentationRows::Errors::IgnoreStepByStep));
        EXPECT_EQ(properties(rows), c.ignoreStepByStep + tail);
    }
}

// Logs the main window in to the same shared project that session() opens, so the window tests and
// the direct tests can use one table of expectations.
class DocumentationReadsWindow : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        testsupport::TestProject::shared(describe).logIn();
    }
    // Button 12 on a folder chosen in the tree.
    frmDocumentation* open(const QString& folder)
    {
        // The folder must be chosen before the button is pressed, because the button works on the
        // current choice. The result is null if no window was loaded, which the callers check
        // first.
        chooseTreeFolder(folder);
        FolderTools::ButtonClick(*main, 12);
        return frmDocumentation::loadedInstance();
    }
    static Rows shown(const ReportListModel& model)
    {
        // The model counts its rows from 1, so the loop includes count() itself.
        Rows out;
        for (int i = 1; i <= model.count(); ++i)
            out << model.cells(i);
        return out;
    }
    // The cases of one folder, in folder order, as the folder documentation shows them.
    static QStringList expectedShown(const QString& folder)
    {
        // Prepending reverses both the objects and the rows within each. For "Answers" the top row
        // is "Description=Last Year Answer notes" and the last is "Items=" of Bare Answer, 12 rows
        // in all. This relies on kReadCases being sorted by name within a folder.
        QStringList out;
        for (const ReadCase& c : kReadCases)
            if (c.folder == folder)
                for (const QString& property : c.endBlock + common(QString::fromLatin1(c.name), folder))
                    out.prepend(property);
        return out;
    }
};

TEST_F(DocumentationReadsWindow, PromptAnswersGetThePromptBlockUnderTheirOwnType)
{
    frmDocumentation* window = open(kAnswers);
    ASSERT_NE(window, nullptr);
    const Rows rows = shown(*window->listView()->listModel());
    EXPECT_EQ(properties(rows), expectedShown(QStringLiteral("Answers")));
    for (const auto& row : rows)
        EXPECT_EQ(row.at(2), QStringLiteral("Prompt Answer"));
    EXPECT_TRUE(boxes.empty());
}

// Eight objects with a failing read stand in one folder, so this also shows that a failure ends
// only its own object's block: 16 block rows and 16 common rows remain.
TEST_F(DocumentationReadsWindow, AFailedReadKeepsTheRowsBeforeItAndTheCommonRows)
{
    frmDocumentation* window = open(kBroken);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(properties(shown(*window->listView()->listModel())), expectedShown(QStringLiteral("Broken")));
    // The first position is the top row, which belongs to the last object written.
    EXPECT_EQ(window->listView()->selectedPosition(), 1);
    EXPECT_TRUE(boxes.empty());
}

// Keeps the maximum and value it is given, so that code reading them back gets consistent numbers,
// and draws nothing. This lets the tracker's list be filled without a window.
class NoProgress : public IProgress {
public:
    void setMaximum(int m) override { max = m; }
    void setValue(int v) override { current = v; }
    int value() const override { return current; }
    int maximum() const override { return max; }
    void setVisible(bool) override {}
    void refresh() override {}

private:
    int max = 0, current = 0;
};

TEST(DocumentationReadsTracker, ThePromptAnswersBlockInTheTrackersList)
{
    const auto objects = session()->ObjectSource();
    const auto answers = as<IFolder>(objects->FindObject(kAnswers, ObjectType::Folder)->Definition());
    ReportListModel list;
    // The columns are set up before filling, since the rows are read back cell by cell afterwards.
    list.setColumns(DocumentationListing::headers());
    NoProgress progress;
    // The result counts documented objects, not rows: two prompt answers, which make 12 rows.
    EXPECT_EQ(DocumentationListing::fill(*answers, objects, list, progress), 2);
    // The last object of the folder stands on top.
    QStringList expected;
    // Builds the reversed order as expectedShown() does, but from the rows of the mode that
    // ignores failed reads, which is how the tracker documents objects.
    for (const ReadCase& c : kReadCases)
        if (c.folder == u"Answers")
            for (const QString& property : c.ignoreStepByStep + common(QString::fromLatin1(c.name), c.folder))
                expected.prepend(property);
    Rows rows;
    for (int i = 1; i <= list.count(); ++i)
        rows << list.cells(i);
    EXPECT_EQ(properties(rows), expected);
}

} // namespace
