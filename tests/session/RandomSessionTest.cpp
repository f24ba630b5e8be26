// Random user sessions over the real windows (offscreen), on the demo and on the demo with
// faults: definitions missing their parts, the repository changing under the windows, a damaged
// or missing Template.doc.
//
// Each session draws its actions from a PRNG seeded anew for every run; the seed is printed, and
// the same seed gives the same actions (the demo's object IDs are new on every lay-out, so a
// replay types other ID texts, taken from the same rows). Environment:
//   ORDAVEL_SESSION_SEED=<seed>      every session of the run uses this seed (replays a failure)
//   ORDAVEL_SESSION_ACTIONS=<n>      actions per session (default 2000)
//   ORDAVEL_SESSION_TRACE=1          prints each action to stderr before it runs
// A long run of one session under the sanitizers, as one command line:
//   ORDAVEL_SESSION_SEED=42 ORDAVEL_SESSION_ACTIONS=50000 QT_QPA_PLATFORM=offscreen
//     ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
//     build/asan/tests/session_tests --gtest_filter='RandomSession/*/ChangingRepository0'
#include <ostream>
#include <random>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashSeed>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Login.h"
#include "TestSupport.h"
#include "RepositoryDamage.h"
#include "SessionDriver.h"
#include "platform/ProgramFolder.h"
#include "ui/Form.h"

namespace {

struct SessionKind {
    const char* name;
    bool faults;
};

void PrintTo(const SessionKind& kind, std::ostream* out)
{
    *out << kind.name;
}

std::uint64_t sessionSeed()
{
    const QByteArray fixed = qgetenv("ORDAVEL_SESSION_SEED");
    if (!fixed.isEmpty())
        return fixed.toULongLong();
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

int sessionActions()
{
    bool ok = false;
    const int actions = qEnvironmentVariableIntValue("ORDAVEL_SESSION_ACTIONS", &ok);
    return ok && actions > 0 ? actions : 2000;
}

QByteArray digestOf(const QString& folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            hash.addData(name.toUtf8());
            hash.addData(file.readAll());
        }
    }
    return hash.result();
}

class RandomSessionTest : public ::testing::TestWithParam<SessionKind> {
protected:
    void SetUp() override
    {
        // Hash order must not change between two runs of one seed.
        QHashSeed::setDeterministicGlobalSeed();
        ASSERT_TRUE(prefix.isValid());
        ASSERT_TRUE(programFolder.isValid());
        const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/../repository/ordavel-demo");
        ASSERT_TRUE(QFileInfo::exists(tool)) << "ordavel-demo is not built";
        ASSERT_EQ(QProcess::execute(tool, QStringList{testsupport::sourceDir() + QStringLiteral("/data/demo"), prefix.path()}), 0);
        for (const char* file : {"Template.doc", "manual.pdf"}) {
            const QString name = QString::fromLatin1(file);
            ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + u'/' + name, programFolder.filePath(name)))
                << file;
        }
        testsupport::ResetProgramState();
        qputenv("BIPLATFORM_PREFIX", prefix.path().toLocal8Bit());
        setProgramFolderForTests(programFolder.path());
    }

    void TearDown() override
    {
        for (FormBase* form : FormBase::loadedForms())
            form->unloadForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testsupport::ResetProgramState();
        setProgramFolderForTests({});
        qunsetenv("BIPLATFORM_PREFIX");
    }

    QTemporaryDir prefix;
    QTemporaryDir programFolder;
};

TEST_P(RandomSessionTest, EveryActionLeavesTheWindowsUsable)
{
    session::SessionConfig config;
    config.seed = sessionSeed();
    config.actions = sessionActions();
    config.prefix = prefix.path();
    config.programFolder = programFolder.path();
    config.changeRepository = GetParam().faults;
    config.trace = qEnvironmentVariableIntValue("ORDAVEL_SESSION_TRACE") != 0;
    std::fprintf(stderr, "random session %s: seed %llu, %d actions (replay: ORDAVEL_SESSION_SEED=%llu)\n",
                 GetParam().name, static_cast<unsigned long long>(config.seed), config.actions,
                 static_cast<unsigned long long>(config.seed));
    RecordProperty("seed", std::to_string(config.seed));

    if (GetParam().faults) {
        const QDir dir(prefix.path());
        for (const QString& file : dir.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name)) {
            const QStringList damage = session::RepositoryDamage(dir.filePath(file)).damageDefinitions();
            ASSERT_FALSE(damage.isEmpty()) << file.toStdString();
        }
    }
    const QByteArray before = digestOf(prefix.path());

    session::SessionDriver driver(config);
    const bool completed = driver.run();
    std::fprintf(stderr, "random session %s: seed %llu ran %d actions, %d message boxes, %d repository changes\n  %s\n",
                 GetParam().name, static_cast<unsigned long long>(config.seed), driver.actionsRun(), driver.messageBoxes(),
                 driver.repositoryChanges(),
                 qPrintable(driver.summary().join(QStringLiteral(", "))));
    if (completed) {
        EXPECT_EQ(driver.actionsRun(), config.actions);
    }
    // The program only reads: without changes of our own the repository files stay as they were.
    if (!GetParam().faults) {
        EXPECT_EQ(digestOf(prefix.path()), before) << "the repository files changed";
    }
}

// Several sessions of each kind make the CI run's thousands of actions in parallel processes.
INSTANTIATE_TEST_SUITE_P(RandomSession, RandomSessionTest,
                         ::testing::Values(SessionKind{"Demo0", false}, SessionKind{"Demo1", false},
                                           SessionKind{"Demo2", false}, SessionKind{"ChangingRepository0", true},
                                           SessionKind{"ChangingRepository1", true},
                                           SessionKind{"ChangingRepository2", true}),
                         [](const ::testing::TestParamInfo<SessionKind>& info) { return std::string(info.param.name); });

} // namespace
