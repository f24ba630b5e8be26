// The login dialog's source list and user-name pre-fill, over hand-written registry hives.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "WindowTest.h"
#include "metadata/basRegistry.h"
#include "metadata/frmConnection.h"

namespace {

// Must return void for the ASSERT_TRUE, which leaves just this function. Closing the file at the
// end of the scope puts the content on disk before the caller goes on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The variable has to name the temporary hives before a test first calls
// frmConnection::instance(), and the dialog has to be gone again afterwards, or the next test
// would meet a list filled from the previous hives.
class LoginRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefix.isValid());
        qputenv("BIPLATFORM_PREFIX", prefix.path().toLocal8Bit());
        // Each subkey of Data Sources is one source. Two of the names are expected to be left out
        // of the list, and "castor lower" and "{open" are near misses that must stay in. The
        // number under Test is hexadecimal: 2a is 42.
        writeFile(prefix.filePath(QStringLiteral("machine.reg")),
                  "Windows Registry Editor Version 5.00\r\n\r\n"
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\BIPlatform\\Data Sources\\Production]\r\n"
                  "\"Location\"=\"prod.db\"\r\n"
                  "\"MetadataLogin\"=\"alice\"\r\n\r\n"
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\BIPlatform\\Data Sources\\Castor Archive]\r\n"
                  "\"Location\"=\"castor.db\"\r\n\r\n"
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\BIPlatform\\Data Sources\\castor lower]\r\n"
                  "\"Location\"=\"castor2.db\"\r\n\r\n"
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\BIPlatform\\Data Sources\\{B3A1-0001}]\r\n"
                  "\"Location\"=\"guid.db\"\r\n\r\n"
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\BIPlatform\\Data Sources\\{open]\r\n"
                  "\"Location\"=\"open.db\"\r\n\r\n"
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\BIPlatform\\Data Sources\\Test]\r\n"
                  "\"Location\"=\"test.db\"\r\n"
                  "\"MetadataLogin\"=dword:0000002a\r\n\r\n"
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\BIPlatform\\Data Sources\\Staging]\r\n"
                  "\"Location\"=\"staging.db\"\r\n");
        // Four backslashes in the C++ literal are two in the file, which the format reads as one,
        // so the value is named Staging\LOGIN. Production has a user here as well as in the
        // machine hive, to show which of them wins.
        writeFile(prefix.filePath(QStringLiteral("user.reg")),
                  "REGEDIT4\n\n"
                  "[HKEY_CURRENT_USER\\SOFTWARE\\BIPlatform\\Client\\Logon]\n"
                  "\"Staging\\\\LOGIN\"=\"bob\"\n"
                  "\"Production\\\\LOGIN\"=\"not used\"\n"
                  "\"Binary\\\\LOGIN\"=hex:62,6f,62\n");
    }
    void TearDown() override
    {
        testsupport::unloadAllWindows();
        qunsetenv("BIPLATFORM_PREFIX");
    }

    QTemporaryDir prefix;
};

TEST_F(LoginRegistryTest, ListsSourcesExceptTheClientsOwn)
{
    frmConnection* dialog = frmConnection::instance();
    QStringList names;
    for (int i = 0; i < dialog->cbProjectList->count(); ++i)
        names << dialog->cbProjectList->itemText(i);
    // The order is that of the hive, not alphabetical: Test comes before Staging. "Castor Archive"
    // and the name enclosed in braces are missing, while a lower-case "castor" and a brace that is
    // never closed do not exclude a source.
    EXPECT_EQ(names, (QStringList{"Production", "castor lower", "{open", "Test", "Staging"}));
    // The first source is chosen and its remembered user filled in.
    EXPECT_EQ(dialog->cbProjectList->currentText(), QStringLiteral("Production"));
    // The machine hive's MetadataLogin wins over the user hive's Production\LOGIN, which holds
    // "not used".
    EXPECT_EQ(dialog->txtUID->text(), QStringLiteral("alice"));
}

TEST_F(LoginRegistryTest, PrefillsFromMachineThenUserValueOnEveryKeystroke)
{
    frmConnection* dialog = frmConnection::instance();
    // Staging has no MetadataLogin in the machine hive, so its user comes from Staging\LOGIN in
    // the user hive.
    dialog->cbProjectList->setCurrentIndex(dialog->cbProjectList->findText(QStringLiteral("Staging")));
    EXPECT_EQ(dialog->txtUID->text(), QStringLiteral("bob"));
    dialog->cbProjectList->setCurrentIndex(dialog->cbProjectList->findText(QStringLiteral("Test")));
    EXPECT_EQ(dialog->txtUID->text(), QStringLiteral("42"));  // a number value as its decimal text

    // Typed as a user types: into the focused box of the active window, where a completer
    // would finish "S" as "Staging" and fill in its user at the first keystroke.
    dialog->show();
    dialog->activateWindow();
    // QApplication::focusWidget() is null while no window of the application has the focus, so the
    // keys below would have no receiver. That is why this is an assertion and not an expectation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->cbProjectList->setFocus();
    dialog->cbProjectList->lineEdit()->clear();
    QString typed;
    for (const QChar c : QStringLiteral("Stag")) {
        // A marker text goes in before each key. Without it the box would already be empty from
        // the previous round, and the check below could not show that this keystroke emptied it.
        dialog->txtUID->setText(QStringLiteral("typed"));
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
        typed += c;
        // An inline completion would show here as "Staging" after the first "S".
        EXPECT_EQ(dialog->cbProjectList->currentText(), typed);
        EXPECT_EQ(dialog->txtUID->text(), QString()) << "no source named so far, so the box is emptied";
    }
    // The source is named in full at the last "g", and that keystroke brings the user back.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ing"));
    EXPECT_EQ(dialog->cbProjectList->currentText(), QStringLiteral("Staging"));
    EXPECT_EQ(dialog->txtUID->text(), QStringLiteral("bob"));
}

// Works without the fixture, so it sets and removes the variable itself. Just the machine hive is
// written, which leaves the user hive as the case of a missing file.
TEST(GetRegValue, TypesAndMissingValues)
{
    QTemporaryDir prefix;
    qputenv("BIPLATFORM_PREFIX", prefix.path().toLocal8Bit());
    writeFile(prefix.filePath(QStringLiteral("machine.reg")),
              "Windows Registry Editor Version 5.00\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\n"
              "\"s\"=\"text\"\n"
              "\"n\"=dword:ffffffff\n"
              "\"b\"=hex:01,02\n"
              "\"m\"=hex(7):61,00,00,00\n");
    using namespace basRegistry;
    // Comparing as QVariant checks the type along with the text; the lines below convert first and
    // so compare the converted value alone.
    EXPECT_EQ(GetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\K", "s"), QVariant(QStringLiteral("text")));
    // All 32 bits set read as a signed number give -1, not 4294967295.
    EXPECT_EQ(GetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\K", "n").toInt(), -1);
    EXPECT_EQ(GetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\K", "b").toString(), QString());
    EXPECT_EQ(GetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\K", "m").toString(), QString());
    // From here on nothing can be found: the value name, the key, the hive file and finally the
    // root are unknown in turn. All of them must answer like an empty text, without an exception.
    EXPECT_EQ(GetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\K", "missing").toString(), QString());
    EXPECT_EQ(GetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nothing", "s").toString(), QString());
    EXPECT_EQ(GetRegValue(HKEY_CURRENT_USER, "SOFTWARE\\K", "s").toString(), QString());  // no user.reg
    EXPECT_EQ(GetRegValue(0x12345, "SOFTWARE\\K", "s").toString(), QString());
    qunsetenv("BIPLATFORM_PREFIX");
}

} // namespace
