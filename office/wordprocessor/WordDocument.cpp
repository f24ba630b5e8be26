/*
 * Keeps one document as a package of raw parts plus an editable XML tree of its main part. Both
 * ways of creating one fill the package and then call parseMain(), which finds the main part,
 * takes its text out of the package and parses it. Edits go to the tree through body() and are
 * reported with markChanged(). Saving turns the tree back into text, lends it to the package for
 * the write and empties that part again.
 */
#include "office/wordprocessor/WordDocument.h"

#include "office/wordprocessor/WordError.h"
#include "office/wordprocessor/WordXml.h"

#include <sstream>

#include <QDir>
#include <QFileInfo>

namespace wordprocessor {

namespace {

// The part name in the override, the target in kRels and the name blank() stores kDocument under
// must agree, or the main part is not found.
constexpr const char* kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(</Types>)";
constexpr const char* kRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";
// The empty paragraph gives a new selection somewhere to stand. Page measures are twentieths of a
// point: 12240 by 15840 is 8.5 by 11 inches, and 1440 is a one-inch margin.
constexpr const char* kDocument =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p/>)"
    R"(<w:sectPr><w:pgSz w:w="12240" w:h="15840"/><w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="720" w:footer="720" w:gutter="0"/></w:sectPr>)"
    R"(</w:body></w:document>)";
constexpr const char* kOfficeDocument = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Keeping the declaration node lets parseMain() correct its encoding. Text made only of white
// space survives where it is its parent's sole child, so a run text of one space is kept while
// indentation between elements is dropped.
constexpr unsigned kParse = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

// What a part may expand to: a parsed tree costs some 64 bytes a node, and a few hundred KB of a
// package may hold hundreds of MB of empty elements. Every element and text node is next to a
// '<', every attribute holds a '=': a part with more of them than this (some 500 MB of tree) is
// refused before it is parsed. The deployment notes of 100,000 objects hold under 5 million.
constexpr size_t kMaxNodeMarks = 8'000'000;

// Counts without parsing, and rather too high than too low, since end tags and equals signs in
// text count as well. An element with one attribute and some text, closed by an end tag, gives 3.
// A part with exactly the limit still passes.
void checkExpansion(const std::string& name, const std::string& xml)
{
    size_t marks = 0;
    for (const char c : xml)
        marks += c == '<' || c == '=';
    if (marks > kMaxNodeMarks)
        throw WordError(QStringLiteral("the part '%1' is damaged").arg(QString::fromStdString(name)));
}

} // namespace

std::unique_ptr<WordDocument> WordDocument::blank(const QString& title)
{
    auto doc = std::make_unique<WordDocument>(Tag{});
    doc->package_.set("[Content_Types].xml", kContentTypes);
    doc->package_.set("_rels/.rels", kRels);
    doc->package_.set("word/document.xml", kDocument);
    doc->title_ = title;
    doc->parseMain();
    // The flag starts out true, so a new document must clear it to count as unsaved.
    doc->saved_ = false;
    return doc;
}

std::unique_ptr<WordDocument> WordDocument::open(const QString& absolutePath)
{
    auto doc = std::make_unique<WordDocument>(Tag{});
    doc->package_ = DocxPackage::load(absolutePath);
    doc->path_ = absolutePath;
    doc->title_ = QFileInfo(absolutePath).fileName();
    try {
        doc->parseMain();
    } catch (const WordError& e) {
        // The messages of parseMain() do not name the file, so the path is added here; those of
        // load() already carry it and stay outside the try.
        throw WordError(QStringLiteral("Cannot open the document '%1': %2").arg(absolutePath, e.description()));
    }
    return doc;
}

void WordDocument::parseMain()
{
    mainPart_ = "word/document.xml";
    if (const std::string* rels = package_.find("_rels/.rels")) {
        checkExpansion("_rels/.rels", *rels);
        pugi::xml_document doc;
        if (doc.load_buffer(rels->data(), rels->size()))
            for (const pugi::xml_node& r : WordXml::children(doc.first_child(), "Relationship"))
                if (std::string(r.attribute("Type").value()) == kOfficeDocument) {
                    std::string target = r.attribute("Target").value();
                    // Part names in the package have no leading slash: "/word/document.xml"
                    // becomes "word/document.xml". Without a matching relationship the default
                    // name above stands.
                    mainPart_ = !target.empty() && target[0] == '/' ? target.substr(1) : target;
                }
    }
    std::string* main = package_.find(mainPart_);
    if (!main)
        throw WordError(QStringLiteral("it is not a word-processing document"));
    checkExpansion(mainPart_, *main);
    // Moved rather than copied, so the text is not held twice. The emptied entry stays in the
    // package, where write() looks it up again. The tree is parsed in place and may point into
    // mainText_, which must therefore stay untouched as long as the tree is in use.
    mainText_ = std::move(*main);
    main->clear();
    const pugi::xml_parse_result parsed = xml_.load_buffer_inplace(mainText_.data(), mainText_.size(), kParse);
    if (!parsed)
        throw WordError(QStringLiteral("its main part cannot be read (%1)").arg(QString::fromUtf8(parsed.description())));
    // Written back as UTF-8 whatever it was read as: so says its declaration then.
    for (pugi::xml_node n = xml_.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_declaration)
            if (pugi::xml_attribute encoding = n.attribute("encoding"))
                encoding.set_value("UTF-8");
    const pugi::xml_node root = xml_.document_element();
    if (!WordXml::is(root, "document") || !WordXml::child(root, "body"))
        throw WordError(QStringLiteral("it is not a word-processing document"));
    // The prefix bound to the main namespace on the root; documents nearly always use "w".
    prefix_.clear();
    const std::string rootName = root.name();
    const size_t colon = rootName.find(':');
    // A root named "w:document" gives "w". Without a colon, the loop below takes the first prefix
    // declared for the main namespace, cutting the six characters of "xmlns:". With neither, the
    // prefix stays empty and qualified() returns bare names.
    if (colon != std::string::npos)
        prefix_ = rootName.substr(0, colon);
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute())
        if (std::string(a.value()) == kMainNamespace && std::string(a.name()).starts_with("xmlns:") && prefix_.empty())
            prefix_ = std::string(a.name()).substr(6);
}

QString WordDocument::name() const
{
    return path_.isEmpty() ? title_ : QFileInfo(path_).fileName();
}

QString WordDocument::fullName() const
{
    return path_.isEmpty() ? title_ : path_;
}

pugi::xml_node WordDocument::body() const
{
    return WordXml::child(xml_.document_element(), "body");
}

std::string WordDocument::qualified(const char* localName) const
{
    return prefix_.empty() ? std::string(localName) : prefix_ + ":" + localName;
}

void WordDocument::write(const QString& absolutePath)
{
    std::ostringstream out;
    // Raw format adds no indentation, which could otherwise end up as text in the document.
    xml_.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    // The package holds the main part only while it is written.
    std::string& main = *package_.find(mainPart_);
    main = std::move(out).str();
    struct Release {
        std::string& part;
        // Swapping with an empty string gives the memory back, and the destructor does so even
        // when the save throws.
        ~Release() { std::string().swap(part); }
    } release{main};
    package_.save(absolutePath);
}

void WordDocument::saveAs(const QString& path)
{
    if (path.trimmed().isEmpty())
        throw WordError(QStringLiteral("No file name was given to save the document under"));
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Written before the path and the flag change, so after a failed save the document keeps its
    // former name and still counts as changed if it did before.
    write(absolute);
    path_ = absolute;
    saved_ = true;
}

void WordDocument::save()
{
    if (path_.isEmpty())
        throw WordError(QStringLiteral("The document '%1' has never been saved under a file name").arg(title_));
    write(path_);
    saved_ = true;
}

} // namespace wordprocessor
