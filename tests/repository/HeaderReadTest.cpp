/*
 * Builds a small repository on disk and reads it back through the metadata service, to check
 * owners, empty texts and how long objects stay usable. The fixture's constructor writes
 * everything before a test logs in. Then objects() logs in to the source and the project, and
 * reports() goes on to the one folder whose three items most checks look at.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QTemporaryDir>

#include "metadata/service/Metadata.h"
#include "repository/RepositoryBuilder.h"

namespace {

const QString AdminId = QStringLiteral("AD000000000000000000000000000001");
const QString AnnId = QStringLiteral("AD000000000000000000000000000002");

// One project whose objects have different owners, one of them without a full name, and one
// object without an owner.
class HeaderRead : public ::testing::Test {
protected:
    // The users come first, because their handles are needed to allow the project and to name
    // owners. finish() comes last, before anything is read.
    HeaderRead()
    {
        RepositoryBuilder b(dir.path());
        const int source = b.addSource("Owners");
        RepositoryBuilder::UserOptions admin;
        admin.password = "admin-pw";
        admin.admin = true;
        admin.fullName = "The Administrator";
        admin.id = AdminId;
        const auto adminUser = b.addUser(source, "admin", admin);
        // ann has no full name, so her user name has to stand in for it when she is named as an
        // owner.
        RepositoryBuilder::UserOptions ann;
        ann.password = "ann-pw";
        ann.id = AnnId;
        const auto annUser = b.addUser(source, "ann", ann);
        const int project = b.addProject(source, "Owned");
        // ann has no admin flag and is let into the project by name; the admin user gets no such
        // call.
        b.allowProject(project, annUser);
        auto spec = [&](const QString& name, int day, std::optional<RepositoryBuilder::Principal> owner) {
            RepositoryBuilder::ObjectSpec s;
            s.name = name;
            s.subtype = 768;
            // This object tests two ways to an empty text: its description is not set at all, and
            // its version ID is set to an empty string that is not null.
            if (name == "Nobody's")
                s.versionId = QStringLiteral(""); // stored as an empty text, as the description is
            else
                s.description = name + " described";
            s.created = QDateTime(QDate(2024, 1, day), QTime(12, 0));
            s.owner = owner;
            return s;
        };
        const auto root = b.rootFolder(project);
        // The folder's name is passed on its own, so its spec carries an empty one.
        folder = b.addFolder(root, "Reports", spec("", 1, adminUser));
        b.addObject(folder, spec("Admin's", 2, adminUser));
        b.addObject(folder, spec("Ann's", 3, annUser));
        b.addObject(folder, spec("Nobody's", 4, std::nullopt));
        b.finish();
    }

    // The passwords follow the pattern set in the constructor, "admin" with "admin-pw" and "ann"
    // with "ann-pw". Item(1) is enough, as there is one source with one project. Only the object
    // source is returned; the enumerators and the project are released here, so it has to work
    // without them.
    Ref<IObjectSource> objects(const QString& user)
    {
        auto sources = CreateDataSourceEnumerator(dir.path());
        sources->Refresh();
        auto source = sources->Item(1);
        source->setLogin(user);
        source->setPasswd(user + "-pw");
        source->Init();
        auto project = source->Enumerator()->Item(1);
        project->setLogin(user);
        project->setPasswd(user + "-pw");
        project->Init();
        return project->Session()->ObjectSource();
    }

    Ref<IFolder> reports(const QString& user)
    {
        // FindObject() gives the header of the folder, and Definition() leads from there to the
        // folder itself with its items.
        return as<IFolder>(objects(user)->FindObject(folder.id, ObjectType::Folder)->Definition());
    }

    QTemporaryDir dir;
    RepositoryBuilder::ObjectRef folder;
};

// Returns the message of a MetadataError, or an empty string when the step succeeds. Other
// exceptions pass through and fail the test.
QString failure(const std::function<void()>& step)
{
    try {
        step();
    } catch (const MetadataError& error) {
        return error.description();
    }
    return {};
}

TEST_F(HeaderRead, EachObjectNamesItsOwnOwner)
{
    struct Case {
        int item;
        QString name, ownerId, ownerName;
    };
    // Both users must get the same owners, so ann also reads the name of an owner other than
    // herself.
    for (const QString& user : {QStringLiteral("admin"), QStringLiteral("ann")}) {
        SCOPED_TRACE(user.toStdString());
        auto list = reports(user);
        // The items are asked for by position, so a wrong count stops the test here.
        ASSERT_EQ(list->Count(), 3);
        // The full name when there is one, else the user name; asked twice, the same answer.
        for (const Case& c : {Case{1, "Admin's", AdminId, "The Administrator"}, Case{2, "Ann's", AnnId, "ann"},
                              Case{1, "Admin's", AdminId, "The Administrator"}}) {
            auto item = list->Item(c.item);
            EXPECT_EQ(item->Name(), c.name);
            auto owner = item->Owner()->User()->Info();
            EXPECT_EQ(owner->ID(), c.ownerId);
            EXPECT_EQ(owner->Name(), c.ownerName);
            EXPECT_EQ(owner->Type(), ObjectType::User);
        }
        EXPECT_EQ(list->Item(3)->Name(), "Nobody's");
        // A missing owner is reported as an error that names the object, not as a null result.
        EXPECT_EQ(failure([&] { list->Item(3)->Owner(); }), "The object 'Nobody's' has no owner.");
        EXPECT_EQ(list->FolderInfo()->Owner()->User()->Info()->Name(), "The Administrator");
    }
}

TEST_F(HeaderRead, EmptyTextsAreEmptyNotNull)
{
    auto list = reports("admin");
    EXPECT_EQ(list->Item(1)->Description(), "Admin's described");
    for (const QString& text : {list->Item(3)->Description(), list->Item(3)->VersionID()}) {
        // isEmpty() is true for a null QString as well, so only the check after it tells the two
        // apart.
        EXPECT_TRUE(text.isEmpty());
        EXPECT_FALSE(text.isNull());
    }
}

TEST_F(HeaderRead, ObjectsOutliveTheListsAndSessionsThatReadThem)
{
    Ref<IObjectInfo> fromFolder;
    Ref<IObjectInfo> fromSearch;
    Ref<IObjectInfo> found;
    {
        // The block releases the object source, the folder and the search. After it just the three
        // headers are held, and the checks below still have to read through them.
        auto source = objects("ann");
        fromFolder = as<IFolder>(source->FindObject(folder.id, ObjectType::Folder)->Definition())->Item(2);
        auto search = as<ISearch>(source->NewObject(ObjectType::Search));
        search->Reset();
        // The first result is the folder, not one of the objects in it.
        fromSearch = search->Execute(1)->Item(1);
        found = source->FindObject(folder.id, 0);
    }
    EXPECT_EQ(fromFolder->Name(), "Ann's");
    // The path starts with the project's name and runs through the parent folder, neither of which
    // the test holds any more.
    EXPECT_EQ(fromFolder->Path(), "\\Owned\\Reports\\Ann's");
    EXPECT_EQ(fromFolder->Owner()->User()->Info()->Name(), "ann");
    EXPECT_EQ(fromFolder->Definition()->Info()->Description(), "Ann's described");
    EXPECT_EQ(fromSearch->Name(), "Reports");
    // The folder was looked up with 0 in place of a type, and its definition still opens as a
    // folder whose items can be read.
    EXPECT_EQ(as<IFolder>(found->Definition())->Item(1)->Name(), "Admin's");
    // The same object each time it is asked for.
    EXPECT_EQ(fromFolder->Definition()->Info(), fromFolder);
}

} // namespace
