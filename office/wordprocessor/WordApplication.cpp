/*
 * Owns the open documents and keeps at most one of them active, with a single selection that
 * follows it. Adding and opening go through activate(), as does closing the active document while
 * others remain. The active pointer and the selection refer to documents in the list without
 * owning them, so both must let go before their document is destroyed.
 */
#include "office/wordprocessor/WordApplication.h"

#include "office/wordprocessor/WordError.h"

#include <algorithm>
#include <atomic>

#include <QDir>
#include <QFileInfo>

namespace wordprocessor {

namespace {
std::atomic<quint64> instances{0};
}

WordApplication::WordApplication()
    : instance_(++instances)
{
}

WordDocument& WordApplication::addDocument()
{
    docs_.push_back(WordDocument::blank(QStringLiteral("Document%1").arg(nextDocument_++)));
    activate(*docs_.back());
    return *docs_.back();
}

WordDocument& WordApplication::openDocument(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The cleaned absolute path is the key, so "a/../b.docx" and "b.docx" find the same open
    // document.
    for (const auto& doc : docs_)
        if (doc->fullName() == absolute) {
            activate(*doc);
            return *doc;
        }
    docs_.push_back(WordDocument::open(absolute));
    activate(*docs_.back());
    return *docs_.back();
}

WordDocument& WordApplication::document(int index1Based)
{
    if (index1Based < 1 || index1Based > documentCount())
        throw WordError(QStringLiteral("The application has no document %1").arg(index1Based));
    return *docs_[index1Based - 1];
}

void WordApplication::activate(WordDocument& document)
{
    // Activating the active document again leaves the selection where it is.
    if (active_ == &document)
        return;
    active_ = &document;
    selection_.reset(&document);
}

void WordApplication::closeDocument(WordDocument& document, bool saveChanges)
{
    const auto it = std::find_if(docs_.begin(), docs_.end(), [&](const auto& d) { return d.get() == &document; });
    if (it == docs_.end())
        throw WordError(QStringLiteral("The document '%1' is not open").arg(document.name()));
    if (saveChanges && !document.saved())
        document.save();
    // Done before the erase destroys the document, because the selection holds nodes of its tree.
    // The caller's reference is dead after the erase.
    if (selection_.document() == &document)
        selection_.reset(nullptr);
    const bool wasActive = active_ == &document;
    docs_.erase(it);
    if (wasActive) {
        active_ = nullptr;
        if (!docs_.empty())
            activate(*docs_.back());
    }
}

void WordApplication::quit()
{
    selection_.reset(nullptr);
    active_ = nullptr;
    docs_.clear();
}

WordSelection& WordApplication::selection()
{
    if (!active_)
        throw WordError(QStringLiteral("No document is open"));
    return selection_;
}

} // namespace wordprocessor
