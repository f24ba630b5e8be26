/*
 * Starts a real slapd for each test, points a repository source at it and logs in through LDAP
 * mode. The order in SetUp matters: configuration and data are written, slapadd fills the
 * database, a port is picked and slapd started, and only then is the source laid out, because its
 * URL holds the port. logIn turns an attempt into an error text that is empty on success, so the
 * tests compare texts. TearDown stops the server by the number from its pid file.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "TestSupport.h"
#include "metadata/service/Metadata.h"
#include "support/TestProject.h"

namespace {

// A free port on the loopback address (bound once by us, then released for slapd).
int freeLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname then tells which one it was. The
    // result stays 0 if either call fails, and SetUp checks for that.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// True once something listens on the port. The probe makes a full connection and closes it at once
// without sending anything.
bool accepts(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

// A slapd of our own on 127.0.0.1 with one user, cn=ann,dc=example,dc=org.
class LdapLogin : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here also skips the test body, but TearDown still runs; pid is then 0 and nothing
        // is signalled.
        if (!QFileInfo::exists("/usr/sbin/slapd") || !QFileInfo::exists("/usr/sbin/slapadd"))
            GTEST_SKIP() << "slapd is not installed";
        const QString base = dir.path();
        ASSERT_TRUE(QDir().mkpath(base + "/db"));
        // One arg() call fills both places of %1. The pid file is what later tells which process
        // to stop.
        write(base + "/slapd.conf", QStringLiteral("include /etc/ldap/schema/core.schema\n"
                                                   "modulepath /usr/lib/ldap\n"
                                                   "moduleload back_mdb\n"
                                                   "pidfile %1/slapd.pid\n"
                                                   "database mdb\n"
                                                   "maxsize 10485760\n"
                                                   "suffix \"dc=example,dc=org\"\n"
                                                   "rootdn \"cn=manager,dc=example,dc=org\"\n"
                                                   "directory %1/db\n")
                                        .arg(base));
        write(base + "/data.ldif", "dn: dc=example,dc=org\nobjectClass: dcObject\nobjectClass: organization\n"
                                   "o: Example\ndc: example\n\n"
                                   "dn: cn=ann,dc=example,dc=org\nobjectClass: person\ncn: ann\nsn: Ann\n"
                                   "userPassword: ann-ldap-pw\n");
        // slapadd writes straight into the database files, so it runs before the server is started
        // on them.
        ASSERT_EQ(QProcess::execute("/usr/sbin/slapadd", {"-f", base + "/slapd.conf", "-l", base + "/data.ldif"}), 0);
        port = freeLoopbackPort();
        ASSERT_NE(port, 0);
        // slapd puts itself in the background, so execute() returns while the server runs on. That
        // is why its pid has to come from the file and its readiness from polling.
        ASSERT_EQ(QProcess::execute("/usr/sbin/slapd",
                                    {"-f", base + "/slapd.conf", "-h", QStringLiteral("ldap://127.0.0.1:%1/").arg(port)}),
                  0);
        // Waits at most 100 times 50 ms, about 5 seconds.
        for (int i = 0; i < 100 && !accepts(port); ++i)
            QThread::msleep(50);
        // Read before the check below, so that TearDown can stop the server even if that check
        // fails.
        QFile pidFile(base + "/slapd.pid");
        if (pidFile.open(QIODevice::ReadOnly))
            pid = pidFile.readAll().trimmed().toInt();
        ASSERT_TRUE(accepts(port)) << "slapd did not start";

        const int s = directory.source("Directory", {.ldapUrl = QStringLiteral("ldap://127.0.0.1:%1").arg(port)});
        // Only ann can succeed. ghost has a directory name that the directory does not hold, plain
        // points at ann's entry but is not given LDAP mode, and nodn has the mode but no directory
        // name.
        const auto ann = directory.user(s, "ann", {.authModes = AuthMode::LDAP, .ldapDn = "cn=ann,dc=example,dc=org"});
        directory.user(s, "ghost", {.authModes = AuthMode::LDAP, .ldapDn = "cn=ghost,dc=example,dc=org"});
        directory.user(s, "plain", {.password = "plain-pw", .ldapDn = "cn=ann,dc=example,dc=org"});
        directory.user(s, "nodn", {.authModes = AuthMode::LDAP});
        directory.allow(directory.project(s, "Directory Project"), ann);
        directory.layOut();
    }

    void TearDown() override
    {
        // The check is needed because kill() with pid 0 would signal the whole process group, the
        // test included.
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Signal 0 only asks whether the process still exists. Waiting for its end keeps the
            // temporary folder from being removed under a running server.
            for (int i = 0; i < 100 && kill(pid, 0) == 0; ++i)
                QThread::msleep(50);
        }
    }

    static void write(const QString& file, const QString& text)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }

    QString logIn(const QString& user, const QString& password)
    {
        return testsupport::failure([&] { directory.open({user, {}, password, AuthMode::LDAP}); });
    }

    QTemporaryDir dir;
    testsupport::TestProject directory;
    int port = 0;
    pid_t pid = 0;
};

TEST_F(LdapLogin, BindsWithTheRightPasswordOnly)
{
    EXPECT_EQ(logIn("ann", "ann-ldap-pw"), "");
    EXPECT_EQ(logIn("ann", "wrong"), "Wrong user name or password.");
    // An empty password would be an anonymous bind that any directory accepts.
    EXPECT_EQ(logIn("ann", ""), "Wrong user name or password.");
    // The password is right for ann, but ghost's directory name has no entry to bind to.
    EXPECT_EQ(logIn("ghost", "ann-ldap-pw"), "Wrong user name or password.");
}

// A name that does not exist, one that may not use LDAP and one without a directory name are
// answered as a wrong password is, after a bind of their own, so the directory's answer (and
// its time) is what every refused name meets.
const char* const kRefusedNames[] = {"nobody", "plain", "nodn", "ghost", "ann"};

TEST_F(LdapLogin, EveryRefusedNameHearsWhatAWrongPasswordHears)
{
    // ann stands in the list too: her plain wrong password is the answer the others are measured
    // against.
    for (const char* name : kRefusedNames)
        EXPECT_EQ(logIn(name, "not-the-password"), "Wrong user name or password.") << name;
    // The right password of another user opens nothing either.
    EXPECT_EQ(logIn("plain", "ann-ldap-pw"), "Wrong user name or password.");
    EXPECT_EQ(logIn("nodn", "ann-ldap-pw"), "Wrong user name or password.");
}

TEST_F(LdapLogin, UnreachableServerIsReportedForEveryName)
{
    // Stops the server early. Clearing pid keeps the regular TearDown from signalling a number
    // that may by then belong to another process.
    TearDown();
    pid = 0;
    const QString error = logIn("ann", "ann-ldap-pw");
    // The port differs from run to run, so only the start is fixed. The loop then compares each
    // name's full text with ann's, so an outage does not reveal which names exist.
    EXPECT_TRUE(error.startsWith("LDAP log-in to 'ldap://127.0.0.1:")) << error.toStdString();
    for (const char* name : kRefusedNames)
        EXPECT_EQ(logIn(name, "not-the-password"), error) << name;
}

} // namespace
