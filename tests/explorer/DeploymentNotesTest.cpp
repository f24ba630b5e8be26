// The Deployment List button on a built project and the shipped template: the document made or
// reused beside the program, read back by python-docx; the rows, their order and filter; the
// closing message and the shell; the failures.
#include <algorithm>
#include <functional>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTest.h"
#include "explorer/DeploymentNotes.h"
#include "office/clsMSOffice.h"
#include "office/wordprocessor/WordApplication.h"
#include "office/wordprocessor/WordXml.h"
#include "ui/WaitCursor.h"

namespace {

using testsupport::ObjectRef;

const QString kSource = QStringLiteral("Notes Source");
const QString kProject = QStringLiteral("Shop");
const QString kAdmin = QStringLiteral("admin");
const QString kUser = QStringLiteral("ann");
const QString kPassword = QStringLiteral("secret");

const QString kReports = QStringLiteral("EEEE0000000000000000000000000001");
const QString kDrafts = QStringLiteral("EEEE0000000000000000000000000002");
const QString kLockedOnly = QStringLiteral("EEEE0000000000000000000000000003");
const QString kEmpty = QStringLiteral("EEEE0000000000000000000000000004");
const QString kSlashed = QStringLiteral("EEEE0000000000000000000000000005");
const QString kPublic = QStringLiteral("EEEE0000000000000000000000000006");
const QString kOdd = QStringLiteral("EEEE0000000000000000000000000007");
// A name holding characters XML cannot carry.
const QString kOddName = QStringLiteral("Big") + QChar(0xFFFF) + QChar(0xFFFE) + QStringLiteral("Name");

// Shop
//   Public Objects
//     Archive / Deep: Sales (grid), Secret (grid, no access)
//     Reports: Drafts (folder: Draft Metric), zeta report (grid), Alpha Graph (graph),
//              Cube (data cube), basis (metric), Forecast (predictive metric),
//              Hidden Metric (hidden), Locked Metric (no access), S Sales (shortcut to Sales),
//              S Secret (shortcut to Secret), Locked Shortcut (no access, to Sales)
//     Locked Only: Locked A, Locked B (no access)
//     Empty
//     In/Out: Thing (filter)
//     Odd: Big<U+FFFF><U+FFFE>Name (filter)
void describe(testsupport::TestProject& p)
{
    const int source = p.source(kSource);
    const auto admin = p.admin(source, kAdmin, kPassword);
    const auto ann = p.user(source, kUser, kPassword);
    const int project = p.project(source, kProject);
    p.allow(project, ann);
    const auto object = [&p](const ObjectRef& parent, const QString& name, int subtype, bool hidden = false) {
        return p.object(parent, {.name = name, .subtype = subtype, .hidden = hidden});
    };
    const auto lock = [&](const ObjectRef& o) { p.deny(o, {admin, ann}); };

    const auto publicObjects = p.folder(p.root(project), QStringLiteral("Public Objects"), kPublic);
    const auto deep = p.folder(p.folder(publicObjects, QStringLiteral("Archive")), QStringLiteral("Deep"));
    const auto sales = object(deep, QStringLiteral("Sales"), 768);
    const auto secret = object(deep, QStringLiteral("Secret"), 768);
    lock(secret);

    const auto reports = p.folder(publicObjects, QStringLiteral("Reports"), kReports);
    object(p.folder(reports, QStringLiteral("Drafts"), kDrafts), QStringLiteral("Draft Metric"), 1024);
    object(reports, QStringLiteral("zeta report"), 768);
    object(reports, QStringLiteral("Alpha Graph"), 769);
    object(reports, QStringLiteral("Cube"), 776);
    object(reports, QStringLiteral("basis"), 1024);
    object(reports, QStringLiteral("Forecast"), 1027);
    object(reports, QStringLiteral("Hidden Metric"), 1024, true);
    lock(object(reports, QStringLiteral("Locked Metric"), 1024));
    p.shortcut(reports, sales, QStringLiteral("S Sales"));
    p.shortcut(reports, secret, QStringLiteral("S Secret"));
    lock(p.shortcut(reports, sales, QStringLiteral("Locked Shortcut")));

    const auto lockedOnly = p.folder(publicObjects, QStringLiteral("Locked Only"), kLockedOnly);
    lock(object(lockedOnly, QStringLiteral("Locked A"), 1024));
    lock(object(lockedOnly, QStringLiteral("Locked B"), 256));
    p.folder(publicObjects, QStringLiteral("Empty"), kEmpty);
    object(p.folder(publicObjects, QStringLiteral("In/Out"), kSlashed), QStringLiteral("Thing"), 256);
    object(p.folder(publicObjects, QStringLiteral("Odd"), kOdd), kOddName, 256);
}

const testsupport::TestProject& project()
{
    return testsupport::TestProject::shared(describe);
}

Ref<ISession> session(const QString& user)
{
    return project().open({user});
}

// The Reports folder's rows, as every user and mode sees them: sorted by type group, then name,
// letter case aside; hidden objects kept; shortcuts shown as their targets.
const QList<QJsonArray>& reportsRows()
{
    static const QList<QJsonArray> rows = [] {
        const QString here = QStringLiteral("\\Public Objects\\Reports\\");
        const QString deep = QStringLiteral("\\Public Objects\\Archive\\Deep\\");
        return QList<QJsonArray>{
            QJsonArray{"Data Cube", "Cube", here},    QJsonArray{"Folder", "Drafts", here},
            QJsonArray{"Metric", "basis", here},      QJsonArray{"Metric", "Forecast", here},
            QJsonArray{"Metric", "Hidden Metric", here}, QJsonArray{"Report", "Alpha Graph", here},
            QJsonArray{"Report", "Sales", deep},      QJsonArray{"Report", "zeta report", here},
        };
    }();
    return rows;
}

const QJsonArray kHeader{"Type", "Name", "Location"};

class DeploymentNotesTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        project().logIn({kAdmin});
        useProgramFolder(Template::Shipped);
        recordShellOpens();
    }

    QString document(const QString& folderName) const
    {
        return programFolder.filePath(QStringLiteral("Deployment notes for '%1'.docx").arg(folderName));
    }

    // The folder paragraph, its underlined runs and the table's rows.
    static QJsonObject readBack(const QString& file)
    {
        static const QString script = QStringLiteral(R"PY(
import sys, json, docx
d = docx.Document(sys.argv[1])
p = [x for x in d.paragraphs if x.text.startswith("Folder: ")][0]
print(json.dumps({"folder": p.text, "kept": any(x.text == "[kept]" for x in d.paragraphs), "underlined": "".join(r.text for r in p.runs if r.underline),
  "tables": len(d.tables), "rows": [[c.text for c in r.cells] for r in d.tables[0].rows]}))
)PY");
        return QJsonDocument::fromJson(testsupport::runReader(script, {file}).toUtf8()).object();
    }

    static QJsonArray withHeader(const QList<QJsonArray>& body)
    {
        QJsonArray rows{kHeader};
        for (const auto& row : body)
            rows.append(row);
        return rows;
    }

    void expectPutBack()
    {
        EXPECT_FALSE(isWaitCursorShown());
        EXPECT_FALSE(main->progressBar()->isVisible());
        EXPECT_TRUE(main->isEnabled());
        EXPECT_EQ(objOffice().wrdApp(), nullptr);
        EXPECT_EQ(objOffice().wrdDoc(), nullptr);
    }
};

TEST_F(DeploymentNotesTest, MakesTheDocumentFromTheTemplate)
{
    chooseTreeFolder(kReports);
    const QString file = document(QStringLiteral("Reports"));
    ASSERT_FALSE(QFile::exists(file));
    int highest = 0;
    const auto watch = QObject::connect(main->progressBar(), &QProgressBar::valueChanged,
                                        [&](int value) { highest = std::max(highest, value); });
    DeploymentNotes::ButtonClick(*main);
    QObject::disconnect(watch);
    // One step per item of the folder, those left out included (11 items, 8 rows).
    EXPECT_EQ(main->progressBar()->maximum(), 11);
    EXPECT_EQ(highest, 11);

    ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(u'|').toStdString();
    const MsgBoxCall done = boxes.last();
    EXPECT_EQ(done.text, file + QStringLiteral(" created successfully.\rWould you like to open the file?"));
    EXPECT_EQ(done.title, QStringLiteral("Success!"));
    EXPECT_EQ(done.buttons, MsgButtons::YesNo);
    EXPECT_EQ(done.icon, MsgIcon::None);
    EXPECT_TRUE(opened.isEmpty()); // answered No
    expectPutBack();

    const QJsonObject d = readBack(file);
    EXPECT_EQ(d[u"folder"].toString(), QStringLiteral("Folder: \\Shop\\Public Objects\\Reports"));
    EXPECT_EQ(d[u"underlined"].toString(), QStringLiteral("\\Shop\\Public Objects\\Reports"));
    EXPECT_EQ(d[u"rows"].toArray(), withHeader(reportsRows()));
    EXPECT_EQ(DeploymentNotes::DocumentPath(QStringLiteral("Reports"), QStringLiteral(".docx")), file);
}

// Access decides alone: the same rows for an administrator in either mode and for a user who
// never sees the objects without access.
TEST_F(DeploymentNotesTest, OnlyObjectsWithAccessGrantedInEitherMode)
{
    const struct {
        const char* label;
        QString user;
        bool godMode;
    } cases[] = {{"admin, normal mode", kAdmin, false}, {"admin, God Mode", kAdmin, true}, {"user", kUser, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        modMain::objSession = session(c.user);
        modMain::bGodMode = c.godMode;
        QFile::remove(document(QStringLiteral("Reports")));
        boxes.clear();
        chooseTreeFolder(kReports);
        DeploymentNotes::ButtonClick(*main);
        ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(u'|').toStdString();
        EXPECT_EQ(boxes.last().title, QStringLiteral("Success!"));
        EXPECT_EQ(readBack(document(QStringLiteral("Reports")))[u"rows"].toArray(), withHeader(reportsRows()));
    }
}

TEST_F(DeploymentNotesTest, YesOpensTheFileThroughTheShell)
{
    boxes.setYesNoAnswer(MsgResult::Yes);
    chooseTreeFolder(kReports);
    DeploymentNotes::ButtonClick(*main);
    EXPECT_EQ(opened, QStringList{document(QStringLiteral("Reports"))});
    expectPutBack();
}

TEST_F(DeploymentNotesTest, AFolderRowOfTheListGivesThatSubFoldersNotes)
{
    chooseTreeFolder(kReports);
    clickMainRow(addMainRow(kDrafts));
    DeploymentNotes::ButtonClick(*main);
    EXPECT_EQ(modMain::strObjectID, kDrafts);
    EXPECT_EQ(main->progressBar()->maximum(), 1);
    const QJsonObject d = readBack(document(QStringLiteral("Drafts")));
    EXPECT_EQ(d[u"folder"].toString(), QStringLiteral("Folder: \\Shop\\Public Objects\\Reports\\Drafts"));
    EXPECT_EQ(d[u"rows"].toArray(),
              withHeader({QJsonArray{"Metric", "Draft Metric", "\\Public Objects\\Reports\\Drafts\\"}}));
    EXPECT_FALSE(QFile::exists(document(QStringLiteral("Reports"))));
}

// A run that lists nothing leaves the first body row, emptied, with the bookmark later runs type
// from: a document with rows is emptied, and the next run into it, listing or not, works.
TEST_F(DeploymentNotesTest, NoAccessibleObjectLeavesAnEmptyRowForTheNextRun)
{
    const QString file = document(QStringLiteral("Locked Only"));
    const QJsonArray emptied = withHeader({QJsonArray{"", "", ""}});
    chooseTreeFolder(kReports);
    DeploymentNotes::ButtonClick(*main);
    ASSERT_TRUE(QFile::copy(document(QStringLiteral("Reports")), file));
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        boxes.clear();
        chooseTreeFolder(kLockedOnly);
        DeploymentNotes::ButtonClick(*main);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, file + QStringLiteral(" created successfully.\rWould you like to open the file?"));
        EXPECT_EQ(readBack(file)[u"rows"].toArray(), emptied);
        expectPutBack();
    }
    // The same file written for a folder that lists objects.
    ASSERT_TRUE(QFile::copy(file, document(QStringLiteral("Drafts"))));
    boxes.clear();
    chooseTreeFolder(kDrafts);
    DeploymentNotes::ButtonClick(*main);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!")) << boxes.last().text.toStdString();
    EXPECT_EQ(readBack(document(QStringLiteral("Drafts")))[u"rows"].toArray(),
              withHeader({QJsonArray{"Metric", "Draft Metric", "\\Public Objects\\Reports\\Drafts\\"}}));
    expectPutBack();
}

// A name with characters XML cannot carry gives a document that opens: they read as U+FFFD.
TEST_F(DeploymentNotesTest, ANameXmlCannotCarryGivesADocumentThatOpens)
{
    chooseTreeFolder(kOdd);
    DeploymentNotes::ButtonClick(*main);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!"));
    EXPECT_EQ(readBack(document(QStringLiteral("Odd")))[u"rows"].toArray(),
              withHeader({QJsonArray{"Filter", QStringLiteral("Big\uFFFD\uFFFDName"), "\\Public Objects\\Odd\\"}}));
}

// A notes document whose first cell holds 100,000 nested content controls is written into, and
// again on the next run.
TEST_F(DeploymentNotesTest, AFirstCellNestedDeepIsWrittenInto)
{
    const QString file = document(QStringLiteral("Reports"));
    ASSERT_TRUE(QFile::copy(testsupport::readerFixture("sdt_100k.docx"), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    chooseTreeFolder(kReports);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        boxes.clear();
        DeploymentNotes::ButtonClick(*main);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Success!")) << boxes.last().text.toStdString();
        expectPutBack();
    }
    // Too deep for python-docx (its parser stops at 256 levels): read back by the word processor.
    wordprocessor::WordApplication app;
    wordprocessor::WordDocument& doc = app.openDocument(file);
    const auto rows = wordprocessor::WordXml::rows(wordprocessor::WordXml::child(doc.body(), "tbl"));
    ASSERT_EQ(int(rows.size()), 1 + reportsRows().size());
    for (int i = 0; i < reportsRows().size(); ++i) {
        QJsonArray texts;
        for (const auto& c : wordprocessor::WordXml::cells(rows[size_t(i) + 1]))
            texts.append(wordprocessor::WordXml::cellText(c));
        EXPECT_EQ(texts, reportsRows()[i]);
    }
}

TEST_F(DeploymentNotesTest, AnEmptyFolderMakesNoDocument)
{
    chooseTreeFolder(kEmpty);
    DeploymentNotes::ButtonClick(*main);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("No objects found in folder Empty"));
    EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
    EXPECT_EQ(boxes.last().icon, MsgIcon::None);
    EXPECT_EQ(QDir(programFolder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Template.doc")});
    ASSERT_TRUE(modMain::objFolderItems);
    EXPECT_EQ(modMain::objFolderItems->Count(), 0);
    expectPutBack();
}

TEST_F(DeploymentNotesTest, ANameThatIsNoFileNameIsMadeSafe)
{
    chooseTreeFolder(kSlashed);
    DeploymentNotes::ButtonClick(*main);
    const QString file = document(QStringLiteral("In_Out"));
    EXPECT_EQ(boxes.last().text.left(file.size()), file);
    EXPECT_EQ(readBack(file)[u"rows"].toArray(), withHeader({QJsonArray{"Filter", "Thing", "\\Public Objects\\In/Out\\"}}));
}

// A second run writes into the document that is there: the template is not copied over it.
TEST_F(DeploymentNotesTest, ASecondRunWritesIntoTheExistingDocument)
{
    chooseTreeFolder(kDrafts);
    DeploymentNotes::ButtonClick(*main);
    const QString file = document(QStringLiteral("Drafts"));
    ASSERT_TRUE(QFile::exists(file));
    // Mark the file as no template copy could be: a second run must keep the mark.
    testsupport::runReader(QStringLiteral(R"PY(
import sys, docx
d = docx.Document(sys.argv[1])
d.add_paragraph("[kept]")
d.save(sys.argv[1])
)PY"),
                           {file});
    boxes.clear();
    DeploymentNotes::ButtonClick(*main);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!"));
    const QJsonObject d = readBack(file);
    EXPECT_TRUE(d[u"kept"].toBool());
    // The folder's text sits inside its bookmark, so the second run's text takes its place.
    EXPECT_EQ(d[u"folder"].toString(), QStringLiteral("Folder: \\Shop\\Public Objects\\Reports\\Drafts"));
    // So do the rows typed from the first cell on: the table holds the folder's one row again.
    EXPECT_EQ(d[u"rows"].toArray(),
              withHeader({QJsonArray{"Metric", "Draft Metric", "\\Public Objects\\Reports\\Drafts\\"}}));
    EXPECT_EQ(d[u"tables"].toInt(), 1);
    expectPutBack();
}

// Later runs into the same file leave the table holding exactly that run's rows, sorted: the
// sort must not carry the first cell away, or each run would type below the rows before it.
TEST_F(DeploymentNotesTest, LaterRunsLeaveTheTableWithThisRunsRowsOnly)
{
    chooseTreeFolder(kReports);
    DeploymentNotes::ButtonClick(*main);
    const QString file = document(QStringLiteral("Reports"));
    const QJsonArray first = readBack(file)[u"rows"].toArray();
    ASSERT_GT(first.size(), 3) << "the folder needs several rows to show the fault";
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        boxes.clear();
        DeploymentNotes::ButtonClick(*main);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Success!"));
        const QJsonObject d = readBack(file);
        EXPECT_EQ(d[u"rows"].toArray(), first);
        EXPECT_EQ(d[u"tables"].toInt(), 1);
    }
    // A document holding more rows than this run writes keeps none of the others.
    const QString drafts = document(QStringLiteral("Drafts"));
    ASSERT_TRUE(QFile::copy(file, drafts));
    chooseTreeFolder(kDrafts);
    DeploymentNotes::ButtonClick(*main);
    EXPECT_EQ(readBack(drafts)[u"rows"].toArray(),
              withHeader({QJsonArray{"Metric", "Draft Metric", "\\Public Objects\\Reports\\Drafts\\"}}));
    expectPutBack();
}

// Failures are reported under the program's title; nothing is written, and the pointer, the bar,
// the main window and the word processor are all back to normal. A failure of a document this
// run copied from the template names the template, never the copy that is gone.
TEST_F(DeploymentNotesTest, FailuresAreReportedAndPutEverythingBack)
{
    const QString file = document(QStringLiteral("Drafts"));
    const QString templateFile = programFolder.filePath(QStringLiteral("Template.doc"));
    const QByteArray legacy = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(1024, '\0');
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray doubled = bytes(testsupport::readerFixture("dup_main.docx"));
    const auto writeTemplate = [&](const QByteArray& content) {
        QFile t(templateFile);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        t.write(content);
    };
    const auto templateWithout = [&](const char* bookmark) {
        const QString script = QStringLiteral(R"PY(
import sys, zipfile
src = zipfile.ZipFile(sys.argv[1]).infolist()
parts = {i.filename: zipfile.ZipFile(sys.argv[1]).read(i) for i in src}
parts['word/document.xml'] = parts['word/document.xml'].replace(b'w:name="%1"', b'w:name="Other"')
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    for name, data in parts.items():
        z.writestr(name, data)
)PY").arg(QLatin1String(bookmark));
        testsupport::runReader(script, {templateFile});
    };
    const QByteArray sound = bytes(templateFile);
    const struct {
        const char* label;
        std::function<void()> arrange;
        QString message; // the start of it
        bool namesTemplate;
        QByteArray fileAfter; // empty: no file
    } cases[] = {
        {"no template", [&] { QFile::remove(templateFile); }, QStringLiteral("The template ") + templateFile + " was not found.", true, {}},
        {"a legacy document in the way",
         [&] {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(legacy);
         },
         QStringLiteral("Error openWordFile(): Cannot open the document '") + file + "'", false, legacy},
        {"a document in the way that holds its main part twice",
         [&] {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(doubled);
         },
         QStringLiteral("Error openWordFile(): Cannot open the document '") + file + "': the part 'word/document.xml' is damaged",
         false, doubled},
        // The copy made from a damaged template goes again, or every later run would reuse it.
        {"a damaged template", [&] { writeTemplate("not a document"); },
         QStringLiteral("Error openWordFile(): Cannot open the document '") + templateFile + "'", true, {}},
        {"a template holding its main part twice", [&] { writeTemplate(doubled); },
         QStringLiteral("Error openWordFile(): Cannot open the document '") + templateFile + "': the part 'word/document.xml' is damaged",
         true, {}},
        {"a template without the folder bookmark", [&] { templateWithout("Folder"); },
         QStringLiteral("The template ") + templateFile + " cannot be used: The document has no bookmark named 'Folder'", true, {}},
        {"a template without the first cell bookmark", [&] { templateWithout("First_Cell"); },
         QStringLiteral("The template ") + templateFile + " cannot be used: The document has no bookmark named 'First_Cell'", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(file);
        writeTemplate(sound);
        c.arrange();
        boxes.clear();
        chooseTreeFolder(kDrafts);
        DeploymentNotes::ButtonClick(*main);
        ASSERT_EQ(boxes.count(), 1);
        const QString text = boxes.last().text;
        EXPECT_TRUE(text.startsWith(c.message)) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Template.doc")), c.namesTemplate) << text.toStdString();
        EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Ordavel"));
        if (c.fileAfter.isEmpty()) {
            EXPECT_FALSE(QFile::exists(file));
        } else {
            EXPECT_EQ(bytes(file), c.fileAfter);
        }
        EXPECT_TRUE(opened.isEmpty());
        expectPutBack();
    }
}

// A document without the bookmarks fails half-way; what was written is not saved into it.
TEST_F(DeploymentNotesTest, ADocumentWithoutBookmarksIsLeftAsItWas)
{
    const QString file = document(QStringLiteral("Drafts"));
    {
        clsMSOffice office;
        ASSERT_EQ(office.createWordFile(file), QString());
        office.closeWordFile();
    }
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    chooseTreeFolder(kDrafts);
    DeploymentNotes::ButtonClick(*main);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_NE(boxes.last().title, QStringLiteral("Success!"));
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    expectPutBack();
}

} // namespace
