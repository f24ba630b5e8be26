// How a log-in holds the password it is given, and what a failed standard log-in tells.
#include <gtest/gtest.h>

#include <algorithm>

#include "metadata/service/Metadata.h"
#include "repository/Authenticator.h"
#include "repository/LoginSettings.h"
#include "support/TestProject.h"

namespace {

// One text for every refusal tested here, so the message does not tell an unknown user from a
// wrong password.
const QString WrongCredentials = QStringLiteral("Wrong user name or password.");

// The bytes a log-in checks are the bytes the builder hashed, whatever the text.
class PasswordTexts : public ::testing::TestWithParam<QString> {};

// Lays out a project whose user has the parameter as password, then logs in with the same text.
// Both sides have to turn the text into bytes in the same way for this to succeed.
TEST_P(PasswordTexts, LogInWithTheTextTheyWereSetTo)
{
    testsupport::TestProject project;
    project.user(project.source(QStringLiteral("S")), QStringLiteral("u"), GetParam());
    project.layOut();
    auto source = testsupport::FindSource(project.prefix(), QStringLiteral("S"));
    source->setLogin(QStringLiteral("u"));
    source->setPasswd(GetParam());
    EXPECT_NO_THROW(source->Init());
    // The password is set again before the second Init, because one Init uses it up. A single
    // added character must be enough for a refusal, so a check that compared only a prefix would
    // fail here.
    source->setPasswd(GetParam() + u'x');
    EXPECT_THROW(source->Init(), MetadataError);
}

// The texts go from plain ASCII to accented letters with a euro sign, then a character that takes
// two UTF-16 units, and last a lone surrogate, which has no valid UTF-8 form. Tests are named by
// index because gtest allows only letters, digits and underscores in names.
INSTANTIATE_TEST_SUITE_P(Texts, PasswordTexts,
                         ::testing::Values(QStringLiteral("ann-pw"), QStringLiteral("p\u00e4ssw\u00f6rd \u20ac"),
                                           QStringLiteral("\U0001F511 key"), QStringLiteral("lone ") + QChar(0xd800)),
                         [](const ::testing::TestParamInfo<QString>& info) { return "Text" + std::to_string(info.index); });

TEST(LoginSettings, HandsThePasswordOverOnceAndItsBytesAreZeroed)
{
    const QString typed = QStringLiteral("Admin#2024");
    LoginSettings settings;
    settings.setPassword(typed);
    EXPECT_TRUE(settings.hasPassword());

    SecretBytes taken = settings.takePassword();
    EXPECT_FALSE(settings.hasPassword());
    // A second take gives an empty holder and raises no error.
    EXPECT_TRUE(settings.takePassword().empty());
    // This view points into the buffer of taken and is read again after the wipe. That works only
    // while wipe overwrites the bytes in place and keeps the buffer allocated.
    const std::string_view bytes = taken.view();
    // Has to be an assertion that stops the test: all_of is true for an empty range, so the zero
    // check below would otherwise pass without looking at any byte.
    ASSERT_EQ(bytes, "Admin#2024");

    taken.wipe();
    // The very bytes that were checked, not a copy of them.
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; }));
    EXPECT_TRUE(taken.empty());
    // The caller's text is the caller's.
    EXPECT_EQ(typed, QStringLiteral("Admin#2024"));
}

TEST(LoginSettings, MovingTheBytesLeavesNoSecondHolder)
{
    SecretBytes first(QStringLiteral("secret"));
    // The address is noted before the move. Finding it again in the new holder shows that the
    // buffer was handed over, whereas a copy would leave the text in two places.
    const char* where = first.view().data();
    SecretBytes second(std::move(first));
    // The moved-from holder is required to be empty, which is more than the standard library
    // promises for its own types in general.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second.view().data(), where);
    SecretBytes third;
    third = std::move(second);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(third.view(), "secret");
}

// Source "S": "known" (password "right"), "winonly" (Windows mode only), "nopass" (standard
// mode without a password).
class StandardLogIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        const int s = project.source(QStringLiteral("S"));
        project.user(s, QStringLiteral("known"), QStringLiteral("right"));
        project.user(s, QStringLiteral("winonly"),
                     {.authModes = AuthMode::Windows, .osAccount = QStringLiteral("someone-else")});
        project.user(s, QStringLiteral("nopass"), testsupport::User{});
        project.layOut();
        source = testsupport::FindSource(project.prefix(), QStringLiteral("S"));
    }

    // The error of a standard log-in ("" when it succeeds).
    QString logIn(const QString& user, const QString* password)
    {
        source->setAuthMode(AuthMode::Standard);
        source->setLogin(user);
        // A null pointer skips setPasswd, so Init runs with whatever the source still holds. An
        // empty string is different: it is set as a password.
        if (password)
            source->setPasswd(*password);
        try {
            // Only MetadataError becomes a result. Any other exception leaves the helper and fails
            // the test.
            source->Init();
        } catch (const MetadataError& error) {
            return error.description();
        }
        return {};
    }
    // Passing nullptr selects the pointer overload, while a string literal converts to QString and
    // selects this one.
    QString logIn(const QString& user, const QString& password) { return logIn(user, &password); }

    testsupport::TestProject project;
    Ref<IDataSource> source;
};

// The attempts share one source and their order matters: each call with nullptr would succeed or
// fail on what the call before it left behind. The last one shows that earlier refusals do not
// block a correct password.
TEST_F(StandardLogIn, EachPasswordServesOneInit)
{
    EXPECT_EQ(logIn("known", "right"), QString());
    EXPECT_EQ(logIn("known", nullptr), WrongCredentials) << "the first Init kept the password";
    EXPECT_EQ(logIn("known", "wrong"), WrongCredentials);
    EXPECT_EQ(logIn("known", nullptr), WrongCredentials) << "a failed Init kept the password";
    EXPECT_EQ(logIn("known", "right"), QString());
}

struct RefusalCase {
    const char* user;
    const char* password;
    bool standIn; // answered after the stand-in check: no hash of the user's own to check against
};

// gtest uses this to describe a case in its output. It prints the user name and leaves the
// password out.
void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << "'" << c.user << "'";
}

// Adds the parameter to the existing fixture, so its users and logIn serve these cases too.
class StandardRefusals : public StandardLogIn, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(StandardRefusals, SayTheSameAfterTheSameWork)
{
    const RefusalCase& c = GetParam();
    // The counter is static and keeps growing over the whole run, so only the difference across
    // one log-in says anything.
    const int before = Authenticator::standInChecks();
    EXPECT_EQ(logIn(QString::fromUtf8(c.user), QString::fromUtf8(c.password)), WrongCredentials);
    EXPECT_EQ(Authenticator::standInChecks() - before, c.standIn ? 1 : 0);
}

// Only "known" has a standard password to check against, so it alone expects a difference of 0.
// "nopass" with an empty password must still be refused: having no password is not the same as
// having an empty one.
INSTANTIATE_TEST_SUITE_P(Users, StandardRefusals,
                         ::testing::Values(RefusalCase{"known", "wrong", false}, RefusalCase{"nobody", "right", true},
                                           RefusalCase{"", "right", true}, RefusalCase{"winonly", "x", true},
                                           RefusalCase{"nopass", "", true}, RefusalCase{"nopass", "x", true}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

} // namespace
