/*
 * Follows a log-in from the list of sources in the hive, through a project source, to a project
 * session, and checks the exact error at each point where it can be refused. Source and project
 * each take a mode, a login and a password, and Init() does the checking, so the setters come
 * first. The failure() helper gives the error text, or an empty one on success. Further tests put
 * damaged or foreign files in place of a repository, and look at what is stored in the repository
 * file and the hives.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "SampleRepository.h"
#include "TestSupport.h"
#include "platform/RegistryHive.h"
#include "repository/Authenticator.h"
#include "repository/RepositoryBuilder.h"
#include "repository/SqliteDatabase.h"

namespace {

using testsupport::failure;

// Each test lays out a sample of its own, so a test may write Broken.db without disturbing
// another.
class Login : public ::testing::Test {
protected:
    SampleRepository sample;
};

TEST_F(Login, EnumeratorListsTheHiveSourcesInOrder)
{
    auto sources = CreateDataSourceEnumerator(sample.prefix);
    EXPECT_EQ(sources->Count(), 0); // nothing before Refresh
    sources->Refresh();
    ASSERT_EQ(sources->Count(), 2);
    // Sales comes before Broken, so the sources are not sorted by name.
    EXPECT_EQ(sources->Item(1)->Name(), "Sales");
    EXPECT_EQ(sources->Item(2)->Name(), "Broken");
    // Items count from 1, so 0 is the first index outside the range at the lower end and 3 at the
    // upper one.
    EXPECT_EQ(failure([&] { sources->Item(0); }), "Index 0 is out of range (1 to 2).");
    EXPECT_FALSE(failure([&] { sources->Item(3); }).isEmpty());
}

TEST_F(Login, EnumeratorFollowsThePrefixOfTheEnvironmentByDefault)
{
    // The variable holds for the whole process and is removed at the end, so that later tests do
    // not pick up this sample. The count is checked with EXPECT, which does not leave the test
    // before that happens.
    qputenv("BIPLATFORM_PREFIX", sample.prefix.toUtf8());
    auto sources = CreateDataSourceEnumerator();
    sources->Refresh();
    EXPECT_EQ(sources->Count(), 2);
    qunsetenv("BIPLATFORM_PREFIX");
}

TEST_F(Login, StandardLogInListsProjectsAndOpensASession)
{
    auto src = sample.source("Sales");
    // Before Init() the source has no projects to give and must report an error, not an empty
    // list.
    EXPECT_FALSE(failure([&] { src->Enumerator(); }).isEmpty());
    src->setAuthMode(AuthMode::Standard);
    src->setLogin("ann");
    src->setPasswd("ann-pw");
    src->Init();
    EXPECT_EQ(src->Login(), "ann");
    EXPECT_EQ(src->AuthMode(), AuthMode::Standard);
    auto projects = src->Enumerator();
    ASSERT_EQ(projects->Count(), 2);
    EXPECT_EQ(projects->Item(1)->ProjectName(), "Sales Demo");
    EXPECT_EQ(projects->Item(2)->ProjectName(), "Quiet");

    auto project = projects->Item(1);
    // Being logged in to the source does not open its projects: the project has credentials of its
    // own and needs its own Init().
    EXPECT_EQ(failure([&] { project->Session(); }), "Not logged in to project 'Sales Demo'.");
    project->setAuthMode(AuthMode::Standard);
    project->setLogin("ann");
    project->setPasswd("ann-pw");
    project->Init();
    auto session = project->Session();
    EXPECT_EQ(session->DataSource()->ProjectName(), "Sales Demo");
    EXPECT_EQ(session->DataSource()->Name(), "Sales");
    EXPECT_EQ(session->ObjectSource()->ProjectRoot()->RootFolder()->FolderInfo()->Name(), "Sales Demo");
}

// One log-in attempt and the text it must end with. The mode is a plain number so that a value
// outside the known modes, such as 5, can be tried too.
struct LoginCase {
    const char* user;
    const char* password;
    int mode;
    const char* project;
    const char* error; // "" = succeeds
};

// Names a failing case by user, mode and project in the test output.
void PrintTo(const LoginCase& c, std::ostream* out)
{
    *out << c.user << " mode " << c.mode << " " << c.project;
}

class LoginModes : public Login, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginModes, AcceptsOnlyTheRightCredentials)
{
    const LoginCase& c = GetParam();
    const QString error = failure([&] { sample.open(c.user, c.password, c.project, c.mode); });
    // The account depends on who runs the tests, so the table holds a placeholder that is filled
    // in here. Success compares as two empty texts.
    EXPECT_EQ(error, QString::fromUtf8(c.error).replace("%ACCOUNT%", Authenticator::currentOsAccount()));
}

// Neighbouring cases differ in little, so each shows one rule. ADMIN shows that the case of a user
// name does not matter. bob's password is right, and he is refused only for the project, with a
// text of its own. In Windows mode win gets in with any password, because the account running the
// program decides. ann's right password does not help her there, and she hears what an unknown
// name hears. Mode 5 must be refused by number and not fall back to another mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginModes,
    ::testing::Values(
        LoginCase{"admin", "admin-pw", AuthMode::Standard, "Sales Demo", ""},
        LoginCase{"ADMIN", "admin-pw", AuthMode::Standard, "Sales Demo", ""},
        LoginCase{"admin", "wrong", AuthMode::Standard, "Sales Demo", "Wrong user name or password."},
        LoginCase{"admin", "", AuthMode::Standard, "Sales Demo", "Wrong user name or password."},
        LoginCase{"nobody", "admin-pw", AuthMode::Standard, "Sales Demo", "Wrong user name or password."},
        // win has no standard mode: the same answer as a wrong password
        LoginCase{"win", "", AuthMode::Standard, "Sales Demo", "Wrong user name or password."},
        LoginCase{"bob", "bob-pw", AuthMode::Standard, "Sales Demo", "User 'bob' may not open project 'Sales Demo'."},
        LoginCase{"ann", "ann-pw", AuthMode::Standard, "Quiet", ""},
        LoginCase{"win", "", AuthMode::Windows, "Sales Demo", ""},
        LoginCase{"win", "any text", AuthMode::Windows, "Sales Demo", ""},
        LoginCase{"stranger", "", AuthMode::Windows, "Sales Demo",
                  "Windows authentication failed: user 'stranger' is not mapped to the account '%ACCOUNT%' that runs "
                  "the program."},
        // Every name Windows mode refuses hears the same, whether it exists or not.
        LoginCase{"ann", "ann-pw", AuthMode::Windows, "Sales Demo",
                  "Windows authentication failed: user 'ann' is not mapped to the account '%ACCOUNT%' that runs "
                  "the program."},
        LoginCase{"nobody", "", AuthMode::Windows, "Sales Demo",
                  "Windows authentication failed: user 'nobody' is not mapped to the account '%ACCOUNT%' that runs "
                  "the program."},
        // Without a directory no name is looked up.
        LoginCase{"ann", "ann-pw", AuthMode::LDAP, "Sales Demo",
                  "LDAP authentication is not configured for project source 'Sales': it has no LdapUrl value."},
        LoginCase{"nobody", "x", AuthMode::LDAP, "Sales Demo",
                  "LDAP authentication is not configured for project source 'Sales': it has no LdapUrl value."},
        LoginCase{"ann", "ann-pw", 5, "Sales Demo", "Unknown authentication mode 5."}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(Login, LdapWithoutLdapUrlFailsSayingSo)
{
    testsupport::TestProject directory;
    // The user may use LDAP and has a directory name, so the missing URL is the only thing left to
    // fail on. The cases above go through open(); here the source's own Init() must report it.
    directory.user(directory.source("Directory"), "ann",
                   {.authModes = AuthMode::LDAP, .ldapDn = "uid=ann,dc=example,dc=org"});
    directory.layOut();
    auto src = testsupport::FindSource(directory.prefix(), "Directory");
    src->setAuthMode(AuthMode::LDAP);
    src->setLogin("ann");
    src->setPasswd("secret");
    EXPECT_EQ(failure([&] { src->Init(); }),
              "LDAP authentication is not configured for project source 'Directory': it has no LdapUrl value.");
}

// The parameter is the content to write to Broken.db. A null array means that nothing is written.
class BadRepositoryFiles : public Login, public ::testing::WithParamInterface<QByteArray> {};

TEST_P(BadRepositoryFiles, FailWithTheFileNameAndNeverCrash)
{
    const QString file = sample.prefix + "/Broken.db";
    // isNull() is true only for the default-made array, so an array of length zero still creates a
    // file.
    if (!GetParam().isNull()) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(GetParam());
    }
    auto src = sample.source("Broken");
    src->setLogin("admin");
    src->setPasswd("admin-pw");
    const QString error = failure([&] { src->Init(); });
    // The reason after the colon is left open; what counts is that the message names the file.
    EXPECT_TRUE(error.startsWith("Cannot open the repository file '" + file + "': ")) << error.toStdString();
}

// The last content needs its length given, because the zero byte after "SQLite format 3" would
// otherwise end the array at 15 bytes. It opens like a real SQLite file, so looking at the first
// bytes is not enough to refuse it.
INSTANTIATE_TEST_SUITE_P(Files, BadRepositoryFiles,
                         ::testing::Values(QByteArray(), QByteArray(""), QByteArray("this is not a database at all"),
                                           QByteArray("SQLite format 3\0garbage garbage garbage garbage", 48)),
                         [](const ::testing::TestParamInfo<QByteArray>& info) {
                             return "File" + std::to_string(info.index);
                         });

TEST_F(Login, ForeignSqliteDatabaseIsRefused)
{
    // A real database, but not a repository: the schema check speaks, not a failing query later.
    testsupport::TestProject other;
    other.source("X");
    other.layOut();
    QFile::copy(other.repositoryFile(), sample.prefix + "/Broken.db");
    {
        // Drop its marker so it looks like someone else's database.
        SqliteDatabase db(sample.prefix + "/Broken.db", SqliteDatabase::Mode::Create);
        // The other tables stay, so the file opens as a valid database and only the check for the
        // marker can refuse it. The block ends the connection before the source opens the file.
        db.execute("DROP TABLE meta");
    }
    auto src = sample.source("Broken");
    src->setLogin("admin");
    src->setPasswd("x");
    EXPECT_EQ(failure([&] { src->Init(); }),
              "Cannot open the repository file '" + sample.prefix + "/Broken.db': not a metadata repository");
}

TEST_F(Login, RepositoryOfAnotherFormatIsRefused)
{
    QFile::copy(sample.prefix + "/Sales.db", sample.prefix + "/Broken.db");
    {
        SqliteDatabase db(sample.prefix + "/Broken.db", SqliteDatabase::Mode::Create);
        // Only the format value differs from a working repository, and the password below is right
        // for the original. This shows that the value is read, and not just whether the table
        // exists.
        db.execute("UPDATE meta SET value = 'another-format' WHERE key = 'format'");
    }
    auto src = sample.source("Broken");
    src->setLogin("admin");
    src->setPasswd("admin-pw");
    EXPECT_EQ(failure([&] { src->Init(); }),
              "Cannot open the repository file '" + sample.prefix + "/Broken.db': not a metadata repository");
}

TEST_F(Login, PasswordsAreNotStoredInTheRepositoryFile)
{
    // Reads the raw bytes of the file, so a password would be found in whatever table or column it
    // was stored.
    QFile file(sample.prefix + "/Sales.db");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains("admin-pw"));
    EXPECT_FALSE(content.contains("ann-pw"));
    // The positive check shows that password hashes really are in the bytes read. Without it, the
    // two checks above would also pass on an empty file.
    EXPECT_TRUE(content.contains("$argon2id$"));
}

TEST_F(Login, HivesCarryTheRememberedLogins)
{
    // A prefix of its own below the sample's, so the sample's hives are not overwritten.
    RepositoryBuilder b(sample.prefix + "/hives");
    RepositoryBuilder::SourceOptions options;
    options.metadataLogin = "jdoe";
    options.ldapUrl = "ldap://127.0.0.1:1";
    b.addSource("One", options);
    b.addSource("Two \"quoted\" name");
    // A value name may hold a backslash (a source name may not: it would split the key).
    b.setUserLogin("Two \"quoted\" \\ name", "mary");
    b.finish();
    const RegistryHive machine = machineHive(sample.prefix + "/hives");
    EXPECT_EQ(machine.value("SOFTWARE\\BIPlatform\\Data Sources\\One", "MetadataLogin")->text, "jdoe");
    EXPECT_EQ(machine.value("SOFTWARE\\BIPlatform\\Data Sources\\One", "LdapUrl")->text, "ldap://127.0.0.1:1");
    // No file was given in the options, so the location is made from the source name.
    EXPECT_EQ(machine.value("SOFTWARE\\BIPlatform\\Data Sources\\One", "Location")->text, "One.db");
    const RegistryHive user = userHive(sample.prefix + "/hives");
    // The key is found with a backslash at its end too. The value name is the given name followed
    // by "\LOGIN", with the backslash inside the given name kept.
    EXPECT_EQ(user.value("SOFTWARE\\BIPlatform\\Client\\Logon\\", "Two \"quoted\" \\ name\\LOGIN")->text, "mary");
}

} // namespace
