// The deployment notes of "Big Folder", 20,000 generated objects (the Deployment List button:
// look-up, every object found again, its row typed cell by cell into a fresh copy of the shipped
// template, the rows sorted, the document saved), against the same rows written with pugixml
// directly: the same metadata reads, the template's main part parsed, one row copied per object
// in sorted order, the package zipped again.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "BenchRatio.h"
#include "BenchSession.h"
#include "explorer/DeploymentNotes.h"
#include "explorer/FrmExplorer_new.h"
#include "metadata/modMain.h"
#include "metadata/modMetadata.h"
#include "metadata/service/As.h"
#include "metadata/service/Metadata.h"
#include "office/WorkbookExport.h"
#include "platform/ProgramFolder.h"
#include "repository/ProjectGenerator.h"
#include "ui/MsgBox.h"

namespace {

// Plain pointers, so that the closing callback in main decides when the folders go: deleting a
// QTemporaryDir removes it from disk. Both benchmarks need what buildProject sets here, so it must
// have run before them.
QTemporaryDir* prefixDir = nullptr;
QTemporaryDir* programDir = nullptr;
QString bigFolderID;
int bigFolderSize = 0;

void buildProject()
{
    prefixDir = new QTemporaryDir;
    ProjectGenerator::Options options;
    options.objects = 100000;
    options.bigFolderSize = 20000;
    const auto result = benchsession::openGeneratedProject(prefixDir->path(), options);
    bigFolderID = result.bigFolder.id;
    bigFolderSize = result.bigFolderSize;
    programDir = new QTemporaryDir;
    QFile::copy(QStringLiteral(ORDAVEL_BENCH_TEMPLATE), programDir->filePath(QStringLiteral("Template.doc")));
    setProgramFolderForTests(programDir->path());
    // Answers No to each message box that reaches the handler, so no iteration waits for a user.
    setMsgBoxHandler([](const MsgBoxCall&) { return MsgResult::No; });
}

// The field order is the column order of the table: writeWithPugixml fills cells one to three with
// group, name and location.
struct Row {
    QString group, name, location;
};

// The rows the notes list, read as the notes read them: every item with access, a shortcut by
// its target, each found again by ID and type.
std::vector<Row> readRows()
{
    const auto objects = modMain::objSession->ObjectSource();
    const QString project = modMain::objSession->DataSource()->ProjectName();
    const auto folder = as<IFolder>(objects->FindObject(bigFolderID, ObjectType::Folder)->Definition());
    std::vector<Row> rows;
    const int n = folder->Count();
    // Items count from 1, so the last valid index is n itself.
    for (int i = 1; i <= n; ++i) {
        const auto item = folder->Item(i);
        // Access is asked twice: here for the folder's entry, below for the object found. For a
        // shortcut these are two different objects, so a visible shortcut to a target without
        // access gives no row.
        if (item->AccessGranted() == 0)
            continue;
        Ref<IObjectInfo> object;
        if (item->Type() == ObjectType::Shortcut) {
            const auto shortcut = as<IShortcut>(item->Definition());
            object = as<IObjectInfo>(objects->FindObject(shortcut->TargetID(), shortcut->TargetType())->Definition());
        } else {
            object = as<IObjectInfo>(objects->FindObject(item->ID(), item->Type())->Definition());
        }
        if (object->AccessGranted() == 0)
            continue;
        const QString name = object->Name();
        rows.push_back({modMetadata::GetSubTypeGroupName(static_cast<qint16>(object->SubType())), name,
                        WorkbookExport::location(object->Path(), name, project)});
    }
    return rows;
}

// Unpacks the whole archive into memory as name and content pairs, in archive order. An archive
// that can't be opened gives an empty list, which writeWithPugixml then reports as a missing main
// part.
std::vector<std::pair<std::string, std::string>> readTemplate(const QString& file)
{
    std::vector<std::pair<std::string, std::string>> parts;
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, zip_uint64_t(i), 0, &st);
        // The size in the entry's stat is the uncompressed one, so the buffer can be made at full
        // length before reading.
        std::string data(st.size, '\0');
        zip_file_t* f = zip_fopen_index(zip, zip_uint64_t(i), 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        parts.emplace_back(st.name, std::move(data));
    }
    zip_discard(zip);
    return parts;
}

bool writeWithPugixml(const std::vector<Row>& rows, const QString& templateFile, const QString& out)
{
    auto parts = readTemplate(templateFile);
    // An iterator into parts, not a copy: the new XML later replaces the content in place, so the
    // part keeps its position in the archive.
    auto main = std::find_if(parts.begin(), parts.end(), [](const auto& p) { return p.first == "word/document.xml"; });
    if (main == parts.end())
        return false;
    pugi::xml_document doc;
    if (!doc.load_buffer(main->second.data(), main->second.size()))
        return false;
    // pugixml doesn't resolve namespaces, so the names must match with their "w:" prefix as
    // written. The first table row stays untouched; the second is the one to be copied.
    pugi::xml_node table = doc.document_element().child("w:body").child("w:tbl");
    const pugi::xml_node body = table.child("w:tr").next_sibling("w:tr");
    // The template's body row, without its bookmark, is the pattern of every row.
    pugi::xml_document pattern;
    // The pattern lives in a document of its own, so filling the table and removing the body row
    // don't change it.
    pugi::xml_node shape = pattern.append_copy(body);
    for (pugi::xml_node cell = shape.child("w:tc"); cell; cell = cell.next_sibling("w:tc"))
        cell.child("w:p").remove_children();
    pugi::xml_node after = body;
    for (const Row& row : rows) {
        // Moving the anchor to the row just added keeps the order: A, B, C end up as A, B, C.
        // Inserting each one after the body row would give C, B, A.
        after = table.insert_copy_after(shape, after);
        const QString* texts[] = {&row.group, &row.name, &row.location};
        int c = 0;
        // Ends at the third cell, or sooner if the row has fewer, so texts is never read past its
        // end.
        for (pugi::xml_node cell = after.child("w:tc"); cell && c < 3; cell = cell.next_sibling("w:tc"), ++c) {
            pugi::xml_node t = cell.child("w:p").append_child("w:r").append_child("w:t");
            // Without this attribute a word processor may drop blanks at the start or end of the
            // text.
            t.append_attribute("xml:space") = "preserve";
            t.text().set(texts[c]->toUtf8().constData());
        }
    }
    // Can't go before the loop, because the first copy is inserted after this row. With no rows to
    // write, the table is left with just its other rows.
    table.remove_child(body);
    std::ostringstream xml;
    doc.save(xml, "", pugi::format_raw, pugi::encoding_utf8);
    main->second = std::move(xml).str();

    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(out).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    // The sources point into parts without copying or owning the bytes (last argument 0), and
    // libzip reads them in zip_close. So parts must stay alive and unchanged until that call
    // returns.
    for (const auto& [name, data] : parts)
        zip_file_add(zip, name.c_str(), zip_source_buffer(zip, data.data(), data.size(), 0), ZIP_FL_ENC_UTF_8);
    return zip_close(zip) == 0;
}

void BM_PugixmlNotes(benchmark::State& state)
{
    const QString templateFile = programDir->filePath(QStringLiteral("Template.doc"));
    const QString out = programDir->filePath(QStringLiteral("raw.docx"));
    QCollator collator{QLocale(QStringLiteral("en_CA"))};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    double total = 0;
    size_t written = 0;
    for (auto _ : state) {
        benchratio::Timer timer;
        std::vector<Row> rows = readRows();
        // Group first, then name, both ignoring case. "Sales" and "SALES" compare equal, and the
        // stable sort then leaves such rows in folder order.
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            const int first = collator.compare(a.group, b.group);
            return first != 0 ? first < 0 : collator.compare(a.name, b.name) < 0;
        });
        if (!writeWithPugixml(rows, templateFile, out))
            state.SkipWithError("the raw write failed");
        total += timer.seconds();
        written = rows.size();
    }
    state.counters["rows"] = static_cast<double>(written);
    // The name is one half of the pair given in main, so the two spellings must agree.
    benchratio::record("pugixml notes", total, static_cast<long>(state.iterations()));
}
BENCHMARK(BM_PugixmlNotes)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DeploymentNotes(benchmark::State& state)
{
    FrmExplorer_new* main = FrmExplorer_new::instance();
    const QString file = DeploymentNotes::DocumentPath(QStringLiteral("Big Folder"), QStringLiteral(".docx"));
    double total = 0;
    for (auto _ : state) {
        // Removed before the timer starts. The check after the click then proves that this
        // iteration wrote the document, and not an earlier one.
        QFile::remove(file);
        benchratio::Timer timer;
        modMain::bFolderSelected = true;
        main->setCurrentID(bigFolderID);
        main->setFolderToolsEnabled(true);
        DeploymentNotes::ButtonClick(*main);
        total += timer.seconds();
        if (!QFile::exists(file))
            state.SkipWithError("no notes were written");
    }
    state.counters["objects"] = bigFolderSize;
    benchratio::record("deployment notes", total, static_cast<long>(state.iterations()));
}
BENCHMARK(BM_DeploymentNotes)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    return benchsession::runWindowBenchmarks(argc, argv, buildProject, {{"deployment notes", "pugixml notes", 3.0}},
                                             [] {
                                                 // The handler is reset first, then the folders are
                                                 // deleted, the program folder before the project's.
                                                 setMsgBoxHandler({});
                                                 delete programDir;
                                                 delete prefixDir;
                                             });
}
