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
