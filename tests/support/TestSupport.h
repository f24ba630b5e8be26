#pragma once
// Small helpers every test folder may use.
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The interpreter that has python3-openpyxl and python3-docx.
QString readerPython();

// Runs readerPython() on a script with arguments; returns its standard output, fails the test on a non-zero exit.
QString runReader(const QString& script, const QStringList& args);

// The source tree, for fixtures kept beside the tests.
QString sourceDir();

} // namespace testsupport
