// What a layout may not do with the names and files it is given: write outside its prefix, or
// write hive lines that read back as something else.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "platform/RegistryHive.h"
#include "repository/RepositoryBuilder.h"

namespace {

const QString SourcesKey = QStringLiteral("SOFTWARE\\BIPlatform\\Data Sources");

// A string value's text, or a marker when it is missing.
QString textOf(const RegistryHive& hive, const QString& key, const QString& name)
{
    // A missing value gives the marker and not an empty text, so a comparison can tell a value
    // that was never written from one that is empty.
    const auto value = hive.value(key, name);
    return value ? value->text : QStringLiteral("<missing>");
}

// Hidden entries are included and the order is by name, so a test can compare the whole list and a
// stray dot file fails it too.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The prefix sits in a folder of its own, so anything written beside it shows.
class Layout : public ::testing::Test {
protected:
    // Only the outer folder is made here. The prefix is left for the code under test to create.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(outer()));
    }
    QString outer() const { return dir.filePath(QStringLiteral("a")); }
    QString prefix() const { return dir.filePath(QStringLiteral("a/prefix")); }

    // Removed with the fixture. Each test gets a new fixture, so no case sees what another one
    // wrote.
    QTemporaryDir dir;
};

// The demo tool on a description that names a file outside the prefix and a source name that
// carries hive lines of its own: refused, with nothing touched beside the prefix.
class DemoTool : public Layout, public ::testing::WithParamInterface<const char*> {};

TEST_P(DemoTool, RefusesTheDescriptionAndWritesNothingOutsideThePrefix)
{
    // /proc/self/exe resolves to the running test binary, so the tool is looked for in the
    // "repository" folder next to the binary's own, whatever the working directory is.
    const QString tool = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + "/../repository/ordavel-demo";
    if (!QFileInfo::exists(tool))
        GTEST_SKIP() << "ordavel-demo is not built";
    const QString description = dir.filePath(QStringLiteral("description"));
    // The description lies beside the outer folder, not in it, so it does not show in the listing
    // checked below.
    ASSERT_TRUE(QDir().mkpath(description));
    ASSERT_TRUE(QFile::copy(testsupport::sourceDir() + "/tests/fixtures/readers/" + GetParam(),
                            description + "/demo.json"));
    // The file the description aims at, beside the prefix.
    QFile victim(outer() + "/victim.txt");
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("keep me");
    victim.close();

    QProcess run;
    run.start(tool, {description, prefix()});
    // This is false both on a timeout and when the tool did not start; the exit code below means
    // something only after a finished run.
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 1);
    const QString error = QString::fromUtf8(run.readAllStandardError());
    EXPECT_TRUE(error.startsWith("ordavel-demo: ")) << error.toStdString();
    EXPECT_EQ(error.count(u'\n'), 1) << "one line: " << error.toStdString();

    // The prefix folder itself is expected even after a refusal. What must not appear is a further
    // entry next to it.
    EXPECT_EQ(entriesOf(outer()), (QStringList{"prefix", "victim.txt"}));
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    // The listing would not notice an existing file being overwritten, so the content is compared
    // as well.
    EXPECT_EQ(victim.readAll(), "keep me");
    // A refused layout is not a laid-out prefix.
    EXPECT_FALSE(QFileInfo::exists(prefix() + "/machine.reg"));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DemoTool,
                         ::testing::Values("demo_file_outside_prefix.json", "demo_source_name_backslash.json"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Drops "demo_" and the extension to get a valid test name. For
                             // "demo_file_outside_prefix.json" the dot is at 24, so 19 characters
                             // from position 5 are kept: "file_outside_prefix".
                             return std::string(info.param).substr(5, std::string(info.param).find('.') - 5);
                         });

// One source that addSource must refuse. The label becomes the test name, because the source names
// hold blanks and backslashes that a test name may not have.
struct RefusedSource {
    const char* label;
    QString name;
    QString file;
};

// GoogleTest finds this by argument type and prints the label, which keeps line breaks and lone
// surrogates out of the test output.
void PrintTo(const RefusedSource& c, std::ostream* out)
{
    *out << c.label;
}

class RefusedSources : public Layout, public ::testing::WithParamInterface<RefusedSource> {};

TEST_P(RefusedSources, AreRefusedBeforeAnythingIsWritten)
{
    const RefusedSource& c = GetParam();
    {
        RepositoryBuilder b(prefix());
        // A good source goes in first. It gives the cases "FINE" and "Fine.db" something to
        // collide with, and shows that a refusal does not spoil what was added before.
        b.addSource(QStringLiteral("Fine"));
        RepositoryBuilder::SourceOptions options;
        options.file = c.file;
        EXPECT_THROW(b.addSource(c.name, options), std::invalid_argument);
        // The builder must stay usable after the exception: finish() still writes the hives for
        // the source that was accepted.
        b.finish();
    }
    EXPECT_EQ(entriesOf(outer()), QStringList{"prefix"});
    // The lists are compared whole, so a database or folder left over from the refused source
    // fails the test. Fine.db is the name a source gets when no file is given.
    EXPECT_EQ(entriesOf(prefix()), (QStringList{"Fine.db", "machine.reg", "user.reg"}));
    EXPECT_EQ(machineHive(prefix()).subKeys(SourcesKey), QStringList{"Fine"});
}

// Name cases leave the file empty and file cases use the plain name "S", so just one of the two
// can be the reason for the refusal. "sub/../../victim.db" enters sub, returns to the prefix and
// then leaves it, which a check of the first step alone would let through. The newline name would
// end its own hive line and start a key header. "FINE" is refused because registry key names
// ignore case.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSources,
    ::testing::Values(RefusedSource{"EmptyName", "", ""},
                      RefusedSource{"NameWithBackslash", "No\\Repo", ""},
                      RefusedSource{"NameWithNewline", "B\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\X]", ""},
                      RefusedSource{"NameWithTab", "a\tb", ""},
                      RefusedSource{"NameEndingInBlank", "Trailing ", ""},
                      RefusedSource{"NameWithLoneSurrogate", QStringLiteral("x") + QChar(0xd800), ""},
                      RefusedSource{"SameNameInOtherCase", "FINE", ""},
                      RefusedSource{"FileUpward", "S", "../victim.db"},
                      RefusedSource{"FileUpwardInside", "S", "sub/../../victim.db"},
                      RefusedSource{"FileAbsolute", "S", "/tmp/elsewhere.db"},
                      RefusedSource{"FileDotStep", "S", "./s.db"},
                      RefusedSource{"FileEmptyStep", "S", "sub//s.db"},
                      RefusedSource{"FileFolder", "S", "sub/"},
                      RefusedSource{"FileMachineHive", "S", "machine.reg"},
                      RefusedSource{"FileUserHive", "S", "user.reg"},
                      RefusedSource{"FileWithNewline", "S", "s\n.db"},
                      RefusedSource{"FileOfAnotherSource", "S", "Fine.db"}),
    [](const ::testing::TestParamInfo<RefusedSource>& info) { return std::string(info.param.label); });

TEST_F(Layout, HiveStringsReadBackAsTheyWereGiven)
{
    // The text ends in a backslash: written without escaping, it would take the closing quote of
    // the hive string with it.
    const QString quoted = QStringLiteral("say \"hi\" to C:\\temp\\");
    // Holds both kinds of line break and a line that looks like a key header, which must stay
    // text.
    const QString multiline = QStringLiteral("line one\r\nline two\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\X]");
    // A low surrogate without its partner has no valid UTF-8 form. A source name with a lone
    // surrogate is refused, but a value must carry it through unchanged.
    const QString surrogate = QStringLiteral("a") + QChar(0xdc00) + QStringLiteral("b");
    // On Linux a backslash is an ordinary character in a file name, so this names one file
    // directly in the prefix.
    const QString fileName = QStringLiteral("we\"ird\\name [1].db");
    {
        RepositoryBuilder b(prefix());
        RepositoryBuilder::SourceOptions options;
        options.file = fileName;
        options.metadataLogin = quoted;
        options.ldapUrl = multiline;
        // The name becomes part of a key header, which itself ends in a bracket, so the reader
        // must not stop at the first one.
        b.addSource(QStringLiteral("Quote \" and ] bracket"), options);
        RepositoryBuilder::SourceOptions second;
        second.metadataLogin = surrogate;
        b.addSource(QStringLiteral("Second"), second);
        b.setUserLogin(QStringLiteral("Back\\slash \"source\""), multiline);
        b.finish();
    }
    const RegistryHive machine = machineHive(prefix());
    EXPECT_EQ(machine.subKeys(SourcesKey), (QStringList{"Quote \" and ] bracket", "Second"}));
    // Had the line breaks been written raw, the last line of the multiline text would have created
    // this key.
    EXPECT_FALSE(machine.hasKey(QStringLiteral("SOFTWARE\\X")));
    const QString first = SourcesKey + QStringLiteral("\\Quote \" and ] bracket");
    EXPECT_EQ(textOf(machine, first, QStringLiteral("Location")), fileName);
    EXPECT_EQ(textOf(machine, first, QStringLiteral("MetadataLogin")), quoted);
    EXPECT_EQ(textOf(machine, first, QStringLiteral("LdapUrl")), multiline);
    EXPECT_EQ(textOf(machine, SourcesKey + QStringLiteral("\\Second"), QStringLiteral("MetadataLogin")), surrogate);
    EXPECT_TRUE(QFileInfo::exists(prefix() + u'/' + fileName));

    const RegistryHive user = userHive(prefix());
    const QString logon = QStringLiteral("SOFTWARE\\BIPlatform\\Client\\Logon");
    // The value name is the source name followed by "\LOGIN". Its backslashes belong to the name
    // and do not lead to subkeys.
    EXPECT_EQ(user.valueNames(logon), QStringList{"Back\\slash \"source\"\\LOGIN"});
    EXPECT_EQ(textOf(user, logon, QStringLiteral("Back\\slash \"source\"\\LOGIN")), multiline);
    EXPECT_FALSE(user.hasKey(QStringLiteral("SOFTWARE\\X")));
}

} // namespace
