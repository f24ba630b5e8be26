// Looking objects up by ID and type code: a saved prompt answer is found with the prompt type
// and serves its prompt definition; every other pairing of object and type stays as it was.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "metadata/service/Metadata.h"
#include "support/TestProject.h"

namespace {

// The IDs are fixed here and given to the builder, so the tests can look objects up without
// keeping the references it returns.
const QString kTextPrompt = QStringLiteral("AB000000000000000000000000000001");
const QString kAnswer = QStringLiteral("AB000000000000000000000000000002");
const QString kReport = QStringLiteral("AB000000000000000000000000000003");
const QString kRegion = QStringLiteral("AB000000000000000000000000000004");

// Builds one root folder with a text prompt, a saved answer, a report and an attribute. The
// attribute exists to be the answer's only component.
void describe(testsupport::TestProject& p)
{
    const int source = p.source(QStringLiteral("Lookup Source"));
    p.admin(source, QStringLiteral("admin"), QStringLiteral("admin-pw"));
    const auto root = p.root(p.project(source, QStringLiteral("Lookup")));
    const auto add = [&p, &root](const QString& name, int subtype, const QString& id, const QJsonObject& definition) {
        return p.object(root, {.name = name, .subtype = subtype, .id = id, .definition = definition});
    };
    add(QStringLiteral("Choose Text"), 2563, kTextPrompt, {{"title", "Text"}});
    // Subtype 15360 is 60 * 256, and 60 is the type the tests expect in the answer's header. The
    // text prompt's 2563 lies in another range, 10 * 256 + 3.
    const auto answer = add(QStringLiteral("Last Year Answer"), 15360, kAnswer,
                            {{"title", "Last Year"}, {"displayDescription", "Saved"}, {"requiredFlag", 15}});
    add(QStringLiteral("Sales"), 768, kReport, {});
    p.uses(answer, {add(QStringLiteral("Region"), 3072, kRegion, {})});
}

class PromptFamilyLookup : public ::testing::Test {
protected:
    static Ref<IObjectSource> objects() { return testsupport::TestProject::shared(describe).open()->ObjectSource(); }
};

TEST_F(PromptFamilyLookup, TypeCodesThatFindAnObjectAndThoseThatDoNot)
{
    // The rule works in one direction only: the prompt type finds an answer, but the answer's type
    // 60 does not find a text prompt. The metric, report and attribute rows keep the exception
    // from widening to other types.
    const struct {
        const char* what;
        QString id;
        int type;
        bool found;
    } cases[] = {
        {"answer, any type", kAnswer, 0, true},
        {"answer, its own type", kAnswer, 60, true},
        {"answer, the prompt type", kAnswer, ObjectType::Prompt, true},
        {"answer, the metric type", kAnswer, ObjectType::Metric, false},
        {"text prompt, the prompt type", kTextPrompt, ObjectType::Prompt, true},
        {"text prompt, the answer's type", kTextPrompt, 60, false},
        {"report, the prompt type", kReport, ObjectType::Prompt, false},
        {"attribute, the prompt type", kRegion, ObjectType::Prompt, false},
    };
    const auto source = objects();
    for (const auto& c : cases) {
        // Names the row in any failure message, since all rows share the same checks.
        SCOPED_TRACE(c.what);
        if (!c.found) {
            EXPECT_THROW(source->FindObject(c.id, c.type), MetadataError);
            continue;
        }
        const auto object = source->FindObject(c.id, c.type);
        EXPECT_EQ(object->ID(), c.id);
    }
}

TEST_F(PromptFamilyLookup, AnAnswerFoundAsAPromptKeepsItsOwnHeaderAndServesItsDefinition)
{
    const auto object = objects()->FindObject(kAnswer, ObjectType::Prompt);
    // The type passed to FindObject only decides whether the object matches. It does not rewrite
    // the header, so a caller that asked for a prompt still reads 60 here.
    EXPECT_EQ(object->Type(), 60);
    EXPECT_EQ(object->SubType(), 15360);
    EXPECT_EQ(object->Name(), QStringLiteral("Last Year Answer"));
    const auto prompt = as<IPrompt>(object->Definition());
    EXPECT_EQ(prompt->Title(), QStringLiteral("Last Year"));
    EXPECT_EQ(prompt->DisplayDescription(), QStringLiteral("Saved"));
    // The 15 stored in the definition is read back as this constant.
    EXPECT_EQ(prompt->RequiredFlag(), IPrompt::Required);
    // Components hang on the header, which the prompt view reaches through Info.
    const auto components = prompt->Info()->Components();
    ASSERT_EQ(components->Count(), 1);
    EXPECT_EQ(components->Item(1)->ID(), kRegion);
}

// The demo's own prompt answer, laid out by the real tool.
TEST(PromptFamilyLookupDemo, TheDemosAnswerIsFoundAsAPrompt)
{
    // On Linux this link leads to the running test binary. canonicalPath resolves it and gives the
    // binary's directory, so the tool is found whatever the working directory is.
    const QString tool = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + "/../repository/ordavel-demo";
    ASSERT_TRUE(QFileInfo::exists(tool)) << "ordavel-demo is built with the tests";
    // The directory is deleted when this object goes out of scope. It is declared before the
    // source, so it outlives the source that is opened on it.
    QTemporaryDir dir;
    // execute waits for the tool to finish and returns its exit code, or a negative value if it
    // could not start or crashed. Either way nothing is opened on a half-made layout.
    ASSERT_EQ(QProcess::execute(tool, {testsupport::sourceDir() + "/data/demo", dir.path()}), 0);
    const auto source =
        testsupport::OpenSession({dir.path(), "Ordavel Demo", "Sales Demo", "administrator", "Admin#2024"})->ObjectSource();
    Ref<IFolder> folder = source->ProjectRoot()->RootFolder();
    // Goes down one level per name, from the root to "Public Objects" and then to "Prompts".
    for (const QString& name : {QStringLiteral("Public Objects"), QStringLiteral("Prompts")}) {
        // Starts out null for every level, so a missing folder is noticed here and the previous
        // level is not mistaken for it.
        Ref<IFolder> next;
        for (int i = 1; i <= folder->Count() && !next; ++i)
            if (folder->Item(i)->Name() == name)
                next = as<IFolder>(folder->Item(i)->Definition());
        ASSERT_TRUE(next) << name.toStdString();
        folder = next;
    }
    // The demo's ID is not fixed in this test, so the answer is found by name first and its ID is
    // then used for the lookup under test.
    QString answer;
    for (int i = 1; i <= folder->Count(); ++i)
        if (folder->Item(i)->Name() == u"Last Year Answer")
            answer = folder->Item(i)->ID();
    ASSERT_FALSE(answer.isEmpty());
    const auto found = source->FindObject(answer, ObjectType::Prompt);
    EXPECT_EQ(found->SubType(), 15360);
    EXPECT_NO_THROW(as<IPrompt>(found->Definition()));
}

} // namespace
