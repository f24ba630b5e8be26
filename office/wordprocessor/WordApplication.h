#pragma once
#include "office/wordprocessor/WordDocument.h"
#include "office/wordprocessor/WordSelection.h"

#include <memory>
#include <vector>

#include <QString>

namespace wordprocessor {

// The in-process word processor: its open documents, the active one and the selection in it.
// It starts hidden.
class WordApplication {
public:
    WordApplication();
    WordApplication(const WordApplication&) = delete;
    WordApplication& operator=(const WordApplication&) = delete;

    static QString versionText() { return QStringLiteral("16.0"); }
    QString version() const { return versionText(); }
    quint64 instanceNumber() const { return instance_; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // A blank document "DocumentN"; it becomes the active document.
    WordDocument& addDocument();
    // Opens a .docx (a document already open under that full name is activated as it is).
    // Throws WordError.
    WordDocument& openDocument(const QString& path);
    int documentCount() const { return int(docs_.size()); }
    WordDocument& document(int index1Based);
    WordDocument* activeDocument() const { return active_; }
    void activate(WordDocument& document);
    // Closes a document, saving its changes first when asked (a failed save throws and keeps it open).
    void closeDocument(WordDocument& document, bool saveChanges);
    // Closes every document without saving.
    void quit();

    // The selection in the active document; throws WordError when no document is open.
    WordSelection& selection();

private:
    std::vector<std::unique_ptr<WordDocument>> docs_;
    WordDocument* active_ = nullptr;
    WordSelection selection_;
    quint64 instance_;
    int nextDocument_ = 1;
    bool visible_ = false;
};

} // namespace wordprocessor
