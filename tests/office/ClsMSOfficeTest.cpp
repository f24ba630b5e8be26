// clsMSOffice on real files: styles read back by openpyxl, DOCU_* on the shipped template by python-docx.
#include "office/clsMSOffice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// One column entry can cover a range, so min to max is expanded to single letters, and only custom
// widths are kept. The width stored in the file includes padding, which is subtracted to get back
// the width as set: 37.7109375 reads as 37.
const char* kStyle = R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])["Sheet1"]
widths = {}
for dim in ws.column_dimensions.values():
    if dim.width and dim.customWidth:
        for c in range(dim.min, dim.max + 1):
            widths[openpyxl.utils.get_column_letter(c)] = round(dim.width - 0.7109375, 3)
bold = [c.coordinate for row in ws.iter_rows() for c in row if c.font is not None and c.font.b]
print(json.dumps({"widths": widths, "bold": bold, "filter": ws.auto_filter.ref, "freeze": ws.freeze_panes}))
)PY";

// Reader output that is not valid JSON gives an empty object, so the comparisons in the caller
// fail instead of crashing.
QJsonObject style(const QString& file)
{
    return QJsonDocument::fromJson(testsupport::runReader(QString::fromUtf8(kStyle), {file}).toUtf8()).object();
}

const QString kSheet = QStringLiteral("Sheet1");

} // namespace

TEST(ClsMSOfficeVersion, ExtensionsFollowTheMajorVersion)
{
    // The last case matters: "16" without a minor part gets the old extensions, although "16.0"
    // gets the new ones. Callers have to pass the dotted form.
    const struct {
        const char* version;
        const char* xls;
        const char* wrd;
    } cases[] = {{"9.0", ".xls", ".doc"}, {"11.0", ".xls", ".doc"}, {"12.0", ".xlsx", ".docx"},
                 {"14.0", ".xlsx", ".docx"}, {"16.0", ".xlsx", ".docx"}, {"16", ".xls", ".doc"}};
    for (const auto& c : cases) {
        EXPECT_EQ(clsMSOffice::xlsExtensionFor(QString::fromLatin1(c.version)), QLatin1String(c.xls)) << c.version;
        EXPECT_EQ(clsMSOffice::wrdExtensionFor(QString::fromLatin1(c.version)), QLatin1String(c.wrd)) << c.version;
    }
    // A new object already has the newer extensions but holds no application; one appears only
    // once a workbook or document is created or opened.
    clsMSOffice office;
    EXPECT_EQ(office.extXls(), QStringLiteral(".xlsx"));
    EXPECT_EQ(office.extWrd(), QStringLiteral(".docx"));
    EXPECT_EQ(office.xlsApp(), nullptr);
    EXPECT_EQ(office.wrdApp(), nullptr);
}

TEST(ClsMSOfficeExcel, HeaderStylesReadBackFromTheFile)
{
    using Widths = std::map<QString, double>;
    // Each style is reached through a member pointer, so all four share one check. CoolLook4 has
    // an empty width map because it must leave no custom width behind, while still making eleven
    // header cells bold.
    const struct {
        QString (clsMSOffice::*apply)(const QString&);
        Widths widths;
        QStringList bold;
    } cases[] = {
        {&clsMSOffice::CoolLook, {{"A", 37}, {"B", 17}, {"C", 15}, {"D", 17}, {"E", 40}}, {"A1", "B1", "C1", "D1", "E1"}},
        {&clsMSOffice::CoolLook2, {{"A", 25}, {"B", 13}, {"C", 25}, {"D", 25}, {"E", 25}, {"F", 17}}, {"A1", "B1", "C1", "D1", "E1", "F1"}},
        {&clsMSOffice::CoolLook3, {{"A", 20}, {"B", 15}, {"C", 15}, {"D", 15}, {"E", 19}, {"F", 15}, {"G", 15}, {"H", 15}, {"I", 50}},
         {"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", "I1"}},
        {&clsMSOffice::CoolLook4, {}, {"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", "I1", "J1", "K1"}},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const auto& c : cases) {
        clsMSOffice office;
        // The counter gives every style its own file and also labels the failures below.
        const QString file = dir.filePath(QStringLiteral("style%1.xlsx").arg(++n));
        // These methods report by text: an empty string is success. The test stops here on
        // failure, since every later call needs the workbook.
        ASSERT_EQ(office.createExcelFile(file), QString());
        // Only the header row: the style still sets everything.
        for (int col = 1; col <= 3; ++col)
            office.setValue(qint16(col), 1, kSheet, QStringLiteral("H%1").arg(col));
        EXPECT_EQ((office.*c.apply)(kSheet), QString());
        // The reader opens the file from disk, so the workbook must be saved and closed before
        // style() runs.
        office.saveExcelFile();
        office.closeExcelFile();
        const QJsonObject s = style(file);
        Widths widths;
        const QJsonObject read = s[u"widths"].toObject();
        for (auto it = read.begin(); it != read.end(); ++it)
            widths[it.key()] = it.value().toDouble();
        EXPECT_EQ(widths, c.widths) << n;
        QStringList bold;
        for (const auto& v : s[u"bold"].toArray())
            bold << v.toString();
        EXPECT_EQ(bold, c.bold) << n;
        // The filter follows the three headers actually written, whereas the bold range above is
        // fixed by the style and runs past them. A freeze at A2 keeps row 1 in view.
        EXPECT_EQ(s[u"filter"].toString(), QStringLiteral("A1:C1")) << n;
        EXPECT_EQ(s[u"freeze"].toString(), QStringLiteral("A2")) << n;
    }
}

TEST(ClsMSOfficeExcel, FailureTextsAndCleanUp)
{
    QTemporaryDir dir;
    clsMSOffice office;
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/book.xlsx"));
    // A creation that fails must leave neither application nor workbook behind, so the same object
    // can go straight on to the next attempt.
    const QString failed = office.createExcelFile(missingFolder);
    EXPECT_TRUE(failed.startsWith(QStringLiteral("Error createExcelFile(): Cannot save the workbook"))) << failed.toStdString();
    EXPECT_EQ(office.xlsApp(), nullptr);
    EXPECT_EQ(office.xlsBook(), nullptr);
    // A name of 300 characters is over the 255 that common file systems allow.
    EXPECT_TRUE(office.createExcelFile(dir.filePath(QString(300, u'x') + QStringLiteral(".xlsx"))).startsWith(QStringLiteral("Error createExcelFile(): ")));

    const QString file = dir.filePath(QStringLiteral("book.xlsx"));
    ASSERT_EQ(office.createExcelFile(file), QString());
    EXPECT_FALSE(QFile::exists(file)); // written at the first save, not before
    // Sheet names are matched by case, so "sheet1" does not find "Sheet1".
    EXPECT_EQ(office.setValue(1, 1, QStringLiteral("sheet1"), QStringLiteral("x")), QStringLiteral("Error setValue(): Worksheet sheet1 not found"));
    // setValueL takes rows beyond the 32767 of a 16-bit number, but its errors carry the
    // setValue() prefix.
    EXPECT_EQ(office.setValueL(1, 40000, QStringLiteral("Other"), QStringLiteral("x")), QStringLiteral("Error setValue(): Worksheet Other not found"));
    EXPECT_TRUE(office.setValue(1, -5, kSheet, QStringLiteral("x")).startsWith(QStringLiteral("Error setValue(): ")));
    // The failed writes above must not have added a sheet as a side effect.
    EXPECT_EQ(office.xlsBook()->worksheetCount(), 1);
    // Asking for a sheet that exists counts as success and adds nothing, so the count stays at 1
    // until "Extra" makes it 2.
    EXPECT_EQ(office.createWorksheet(kSheet), QString());
    EXPECT_EQ(office.xlsBook()->worksheetCount(), 1);
    EXPECT_EQ(office.createWorksheet(QStringLiteral("Extra")), QString());
    EXPECT_EQ(office.xlsBook()->worksheetCount(), 2);
    // The column comes before the row here, while cell() takes the row first: this text is read
    // back below as cell(40000, 2).
    EXPECT_EQ(office.setValueL(2, 40000, kSheet, QStringLiteral("far down")), QString());
    // No explicit save came before this close, yet the reopened file is expected to hold "far
    // down", so the edits must reach the disk without one.
    office.closeExcelFile();
    EXPECT_EQ(office.createWorksheet(QStringLiteral("Late")), QStringLiteral("Creating workbookLatefailed!"));
    office.saveExcelFile(); // nothing held: nothing done
    office.closeExcelFile();

    EXPECT_EQ(office.openExcelFile(file), QString());
    EXPECT_EQ(office.xlsBook()->findWorksheet(kSheet)->cell(40000, 2), QStringLiteral("far down"));
    office.closeExcelFile();
    const QString relative = QStringLiteral("./") + QFileInfo(file).fileName();
    // With the current folder set to the workbook's own, the relative path does point at an
    // existing file. The refusal therefore comes from the path being relative, not from a missing
    // file.
    QDir::setCurrent(dir.path());
    EXPECT_EQ(office.openExcelFile(relative), QStringLiteral("Error openExcelFile(): Quenmar workbook was not found"));
    EXPECT_TRUE(office.openExcelFile(dir.filePath(QStringLiteral("none.xlsx"))).startsWith(QStringLiteral("Error openExcelFile(): ")));
    office.closeExcelFile();
    EXPECT_EQ(office.xlsApp(), nullptr);
}

TEST(ClsMSOfficeExcel, EachWorkbookStartsAFreshApplication)
{
    QTemporaryDir dir;
    clsMSOffice office;
    ASSERT_EQ(office.createExcelFile(dir.filePath(QStringLiteral("a.xlsx"))), QString());
    // The number is compared instead of the pointer, because a new application may be allocated at
    // the address of the one just freed.
    const quint64 first = office.xlsApp()->instanceNumber();
    office.saveExcelFile();
    office.closeExcelFile();
    EXPECT_EQ(office.xlsApp(), nullptr);
    // The same name again: the file is replaced.
    ASSERT_EQ(office.createExcelFile(dir.filePath(QStringLiteral("a.xlsx"))), QString());
    EXPECT_NE(office.xlsApp()->instanceNumber(), first);
    office.closeExcelFile();
}

class ClsMSOfficeWord : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString copyTemplate()
    {
        // Works on a copy so that the shipped template stays unchanged for the next test. The
        // check is an EXPECT because ASSERT macros cannot be used in a function that returns a
        // value.
        const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/Template.doc");
        const QString file = dir.filePath(QStringLiteral("Deployment notes for 'Sales'.docx"));
        EXPECT_TRUE(QFile::copy(shipped, file)) << shipped.toStdString();
        return file;
    }
};

TEST_F(ClsMSOfficeWord, DeploymentNotesOnTheTemplate)
{
    const QString file = copyTemplate();
    clsMSOffice office;
    ASSERT_EQ(office.openWordFile(file), QString());
    EXPECT_FALSE(office.wrdApp()->visible());
    office.DOCU_GO_TO(QStringLiteral("Folder"));
    // The reader below expects this to be the only underlined text in its paragraph, and expects
    // no underlining in the table cells filled through DOCU_WRITE.
    office.DOCU_WRITE_(QStringLiteral("\\Sales\\Public Objects"));
    office.DOCU_GO_TO(QStringLiteral("First_Cell"));
    // Out of order and in mixed case on purpose. The sort must treat "metric" and "Metric" as
    // equal and then go by name, which puts alpha before Zeta and Report last.
    const QStringList rows[] = {{"Report", "beta", "\\R\\"}, {"metric", "Zeta", "\\M\\"}, {"Metric", "alpha", "\\N\\"}};
    for (const auto& row : rows) {
        for (const auto& t : row)
            office.DOCU_WRITE(t);
        // Three writes fill the row and leave the selection in the first cell of a new last row.
        const auto at = office.wrdApp()->selection().tablePosition();
        // The position is optional and empty outside a table, so it is checked before it is read.
        ASSERT_TRUE(at);
        EXPECT_EQ(at->second, 1);
    }
    // Row 1 is the header and rows 2 to 4 hold the data, so the third filled row opens a blank row
    // 5. Deleting that row moves the selection up to row 4.
    EXPECT_EQ(office.wrdApp()->selection().tablePosition(), std::make_pair(5, 1));
    office.DOCU_DELETE_ROW();
    EXPECT_EQ(office.wrdApp()->selection().tablePosition(), std::make_pair(4, 1));
    // Sorting comes after the blank row is gone, so only the three data rows are ordered under the
    // header.
    office.DOCU_SORT();
    office.saveWordFile();
    office.closeWordFile();
    EXPECT_EQ(office.wrdApp(), nullptr);
    EXPECT_EQ(office.wrdDoc(), nullptr);

    const QString script = QStringLiteral(R"PY(
import sys, json, docx
d = docx.Document(sys.argv[1])
p = [x for x in d.paragraphs if x.text.startswith("Folder: ")][0]
t = d.tables[0]
print(json.dumps({"folder": p.text, "underlined": [r.text for r in p.runs if r.underline],
  "rows": [[c.text for c in r.cells] for r in t.rows],
  "bodyUnderlined": any(r.underline for row in t.rows for c in row.cells for q in c.paragraphs for r in q.runs)}))
)PY");
    const QJsonObject d = QJsonDocument::fromJson(testsupport::runReader(script, {file}).toUtf8()).object();
    EXPECT_EQ(d[u"folder"].toString(), QStringLiteral("Folder: \\Sales\\Public Objects"));
    EXPECT_EQ(d[u"underlined"].toArray(), QJsonArray{QStringLiteral("\\Sales\\Public Objects")});
    EXPECT_FALSE(d[u"bodyUnderlined"].toBool());
    const QJsonArray rowsBack = d[u"rows"].toArray();
    // The header plus three data rows; a blank row left behind would make it 5.
    ASSERT_EQ(rowsBack.size(), 4);
    EXPECT_EQ(rowsBack[0].toArray(), (QJsonArray{"Type", "Name", "Location"}));
    EXPECT_EQ(rowsBack[1].toArray(), (QJsonArray{"Metric", "alpha", "\\N\\"}));
    EXPECT_EQ(rowsBack[2].toArray(), (QJsonArray{"metric", "Zeta", "\\M\\"}));
    EXPECT_EQ(rowsBack[3].toArray(), (QJsonArray{"Report", "beta", "\\R\\"}));
}

TEST_F(ClsMSOfficeWord, FailureTexts)
{
    clsMSOffice office;
    const QString legacy = dir.filePath(QStringLiteral("Legacy.doc"));
    {
        // The inner scope closes the file, and so flushes it, before openWordFile() reads it.
        QFile f(legacy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(1024, '\0'));
    }
    const QString failed = office.openWordFile(legacy);
    EXPECT_TRUE(failed.startsWith(QStringLiteral("Error openWordFile(): "))) << failed.toStdString();
    EXPECT_TRUE(failed.contains(QStringLiteral("legacy binary document")));
    // A failed open keeps the application but holds no document, unlike the failed creation
    // further down, after which there is no application either.
    EXPECT_NE(office.wrdApp(), nullptr); // Word stays started
    EXPECT_EQ(office.wrdDoc(), nullptr);

    const QString file = copyTemplate();
    QDir::setCurrent(dir.path());
    // The copy exists in the current folder, so "not found" here is the answer to a bare file
    // name.
    EXPECT_EQ(office.openWordFile(QFileInfo(file).fileName()), QStringLiteral("Error openWordFile(): File not found"));
    // The open and create calls return their errors as text, but a DOCU_ call throws, so its
    // callers need a handler.
    EXPECT_THROW(office.DOCU_GO_TO(QStringLiteral("Missing")), std::runtime_error);
    office.closeWordFile();

    EXPECT_TRUE(office.createWordFile(dir.filePath(QStringLiteral("none/x.docx"))).startsWith(QStringLiteral("Error CreateWordFile(): ")));
    EXPECT_EQ(office.wrdApp(), nullptr);
    const QString blank = dir.filePath(QStringLiteral("blank.docx"));
    ASSERT_EQ(office.createWordFile(blank), QString());
    EXPECT_EQ(office.saveWordFileAs(dir.filePath(QStringLiteral("blank2.docx"))), QString());
    office.closeWordFile();
    // Saving under a second name must not remove or rename the first file.
    EXPECT_TRUE(QFile::exists(blank));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("blank2.docx"))));
}
