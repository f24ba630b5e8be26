#pragma once
// Small helpers every test folder may use.
#include <QString>
#include <QTemporaryDir>

#include "metadata/service/Folder.h"
#include "metadata/service/MetadataError.h"

namespace testsupport {

// The interpreter that has python3-openpyxl and python3-docx.
QString readerPython();

// Runs readerPython() on a script with arguments; returns its standard output, fails the test on a non-zero exit.
QString runReader(const QString& script, const QStringList& args);

// The source tree, for fixtures kept beside the tests.
QString sourceDir();

// A file of tests/fixtures/readers/ (inputs that once broke a reader).
QString readerFixture(const char* name);

// The growth of the process's peak resident memory since construction, in MB (the kernel's
// high-water mark, reset where that is allowed).
class PeakMemory {
public:
    PeakMemory();
    long growthMb() const;

private:
    long base_ = 0;
};

// What a reader may hold for a small file: far below what the broken ones allocated (gigabytes).
constexpr long kSmallMb = 128;

// The names of a folder's items (or of a search result's), in its order.
QStringList names(const Ref<IFolder>& folder);

// The description of the MetadataError a step raises; empty when it does not fail.
template <class Step>
QString failure(Step&& step)
{
    try {
        step();
    } catch (const MetadataError& error) {
        return error.description();
    }
    return {};
}

} // namespace testsupport
