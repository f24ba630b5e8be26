#pragma once
#include "office/wordprocessor/DocxPackage.h"

#include <pugixml.hpp>

#include <memory>
#include <string>

#include <QString>

namespace wordprocessor {

// One open .docx: its package, and the main document part parsed for editing.
class WordDocument {
public:
    // A blank document titled `title` ("Document1") until it is saved.
    static std::unique_ptr<WordDocument> blank(const QString& title);
    // Throws WordError when the file is missing, a legacy binary document or no word-processing package.
    static std::unique_ptr<WordDocument> open(const QString& absolutePath);
    WordDocument(const WordDocument&) = delete;
    WordDocument& operator=(const WordDocument&) = delete;

    QString name() const;
    // The absolute path once saved or opened, else the title.
    QString fullName() const;
    bool hasFile() const { return !path_.isEmpty(); }

    // Throws WordError; a failed save leaves the target as it was.
    void saveAs(const QString& path);
    void save();
    bool saved() const { return saved_; }
    void markChanged() { saved_ = false; }

    pugi::xml_node body() const;
    // An element name in the main namespace, with the prefix this document uses ("w:p").
    std::string qualified(const char* localName) const;

private:
    struct Tag {};

public:
    explicit WordDocument(Tag) {}

private:
    void parseMain();
    void write(const QString& absolutePath);

    DocxPackage package_;
    std::string mainPart_;
    // The main part's text, parsed in place (the package holds it empty until a save).
    std::string mainText_;
    std::string prefix_;
    pugi::xml_document xml_;
    QString title_;
    QString path_;
    bool saved_ = true;
};

} // namespace wordprocessor
