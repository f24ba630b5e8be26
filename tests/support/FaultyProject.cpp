#include "FaultyProject.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Login.h"
#include "repository/RepositoryBuilder.h"
#include "repository/SqliteDatabase.h"
#include "repository/SqliteStatement.h"

namespace faulty {

namespace {

const QString kDoomed = QStringLiteral("FC0000000000000000000000000000FF");
const QString kYearAgo = QStringLiteral("FB00000000000000000000000000000A");

QString json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A read-write connection of its own, as another client's would be.
SqliteDatabase open(const QString& file)
{
    return SqliteDatabase(file, SqliteDatabase::Mode::Create);
}

} // namespace

QString passwordOf(const QString& user)
{
    return user + QStringLiteral("-pw");
}

FaultyProject::FaultyProject()
{
    if (!m_dir.isValid())
        return;
    using Ref = RepositoryBuilder::ObjectRef;
    RepositoryBuilder b(m_dir.path());
    const int source = b.addSource(kSource);
    RepositoryBuilder::UserOptions admin;
    admin.password = passwordOf(kAdmin);
    admin.admin = true;
    b.addUser(source, kAdmin, admin);
    RepositoryBuilder::UserOptions joeOptions;
    joeOptions.password = passwordOf(kUser);
    const auto joe = b.addUser(source, kUser, joeOptions);
    const int project = b.addProject(source, kProject);
    b.allowProject(project, joe);
    const Ref root = b.rootFolder(project);
    m_rootId = root.id;

    const auto folder = [&b](const Ref& parent, const QString& name, const QString& id) {
        RepositoryBuilder::ObjectSpec spec;
        spec.id = id;
        return b.addFolder(parent, name, spec);
    };
    const auto object = [&b](const Ref& parent, const QString& name, int subtype, const QString& id) {
        RepositoryBuilder::ObjectSpec spec;
        spec.name = name;
        spec.subtype = subtype;
        spec.id = id;
        spec.description = name + QStringLiteral(" description");
        return b.addObject(parent, spec);
    };
    const auto shortcut = [&b](const Ref& parent, const Ref& target, const QString& name, const QString& id) {
        RepositoryBuilder::ObjectSpec spec;
        spec.name = name;
        spec.id = id;
        spec.description = name + QStringLiteral(" description");
        return b.addShortcut(parent, target, spec);
    };

    const auto publicObjects = folder(root, QStringLiteral("Public"), kPublic);
    const auto metrics = folder(publicObjects, QStringLiteral("Metrics"), kMetrics);
    const auto reports = folder(publicObjects, QStringLiteral("Reports"), kReports);
    const auto drafts = folder(reports, QStringLiteral("Drafts"), kDrafts);
    const auto broken = folder(root, QStringLiteral("Broken"), kBroken);
    const auto schema = folder(root, QStringLiteral("Schema"), kSchema);

    const auto revenue = object(metrics, QStringLiteral("Revenue"), 1024, kRevenue);
    const auto cost = object(metrics, QStringLiteral("Cost"), 1024, kCost);
    const auto margin = object(metrics, QStringLiteral("Margin"), 1024, kMargin);
    b.addComponent(margin, revenue);
    b.addComponent(margin, cost);
    const auto revenueShortcut = shortcut(metrics, revenue, QStringLiteral("S Rev"), kRevenueShortcut);
    const auto sales = object(reports, QStringLiteral("Sales Report"), 768, kSalesReport);
    b.addComponent(sales, margin);
    b.addComponent(sales, revenue);
    b.addComponent(sales, revenueShortcut);
    object(drafts, QStringLiteral("Draft"), 1024, kDraft);

    const auto table = object(schema, QStringLiteral("LU_REGION"), 3840, kLookupTable);
    const auto region = object(schema, QStringLiteral("Region"), 3072, kRegion);
    const auto yearAgo = object(schema, QStringLiteral("Year Ago"), 11009, kYearAgo);
    const auto expression = [&table](const QString& text) { return QJsonObject{{"table", table.id}, {"text", text}}; };
    const auto attribute = [&](const QString& column) {
        return QJsonObject{{"lookup", QJsonArray{expression(column)}},
                           {"forms", QJsonArray{QJsonObject{{"name", "ID"}, {"expression", expression(column)}}}}};
    };
    b.setDefinition(region, json(attribute(QStringLiteral("REGION_ID"))));

    const auto properties = QJsonObject{{"DatamartProperties", QJsonObject{{"DatamartTable Column Alias", "WHOLE"}}},
                                        {"ResultProperties", QJsonObject{{"NumberFormat", "0.00"}}}};
    const auto levelGap = object(broken, QStringLiteral("Level Gap"), 1024, kLevelGap);
    b.setDefinition(levelGap, json({{"formula", "Sum(Gap)"},
                                    {"propertySets", properties},
                                    {"levels", QJsonArray{QJsonObject{{"unit", 12},
                                                                      {"target", region.id},
                                                                      {"filtering", 1},
                                                                      {"grouping", 1},
                                                                      {"standardGrouping", true}},
                                                          QJsonObject{{"unit", -5}}}}}));
    object(broken, QStringLiteral("Bare Metric"), 1024, kBareMetric);
    const auto emptyPrompt = object(broken, QStringLiteral("Empty Prompt"), 2563, kEmptyPrompt);
    b.setDefinition(emptyPrompt, json({{"title", "Pick"}, {"displayDescription", "Choose one"}, {"requiredFlag", 15}}));
    const auto childless = object(broken, QStringLiteral("Childless Parent"), 3072, kChildless);
    b.setDefinition(childless, json(attribute(QStringLiteral("PARENT_ID"))));
    const auto orphan = object(broken, QStringLiteral("Orphan Child"), 3072, kOrphan);
    QJsonObject orphanDefinition = attribute(QStringLiteral("CHILD_ID"));
    orphanDefinition.insert(QStringLiteral("parents"), QJsonArray{childless.id});
    b.setDefinition(orphan, json(orphanDefinition));
    const auto doomed = object(broken, QStringLiteral("Doomed"), 1024, kDoomed);
    shortcut(broken, doomed, QStringLiteral("Dangling"), kDangling);
    shortcut(broken, revenue, QStringLiteral("Targetless"), kTargetless);
    const auto whole = object(broken, QStringLiteral("Whole Metric"), 1024, kWhole);
    b.setDefinition(whole, json({{"metricKind", 3},
                                 {"formula", "Sum(Whole)"},
                                 {"propertySets", properties},
                                 {"levels", QJsonArray{QJsonObject{{"unit", -4},
                                                                   {"filtering", 1},
                                                                   {"grouping", 1},
                                                                   {"standardGrouping", true}},
                                                       QJsonObject{{"unit", -5}, {"transformation", yearAgo.id}}}}}));

    const QDateTime t0(QDate(2024, 2, 1), QTime(9, 0));
    b.addJournalEntry(project, RepositoryBuilder::JournalEntrySpec{
                                   QStringLiteral("ann"), t0, QStringLiteral("PC1"), 4,
                                   {RepositoryBuilder::change(revenue, 1, {QStringLiteral("made")})}, {}});
    b.addJournalEntry(project, RepositoryBuilder::JournalEntrySpec{
                                   QStringLiteral("bob"), t0.addDays(1), QStringLiteral("PC2"), 4,
                                   {RepositoryBuilder::change(cost, 2, {QStringLiteral("both")}),
                                    RepositoryBuilder::change(revenue, 2)},
                                   {}});
    b.finish();
    m_file = b.repositoryFile(source);

    deleteObject(kDoomed);
    auto db = open(m_file);
    db.prepare("UPDATE objects SET target_id = NULL WHERE guid = ?1").bind(1, kTargetless).run();
    m_valid = true;
}

void FaultyProject::logIn(const QString& user, bool godMode) const
{
    testsupport::LogInAsTheDialogDoes({prefix(), kSource, kProject, user, passwordOf(user)}, godMode);
}

void FaultyProject::deleteObject(const QString& id) const
{
    auto db = open(m_file);
    db.execute("BEGIN");
    db.execute("CREATE TEMP TABLE doomed(id INTEGER PRIMARY KEY)");
    db.prepare("INSERT INTO temp.doomed(id) WITH RECURSIVE below(id) AS ("
               " SELECT id FROM objects WHERE guid = ?1"
               " UNION SELECT o.id FROM objects o JOIN below ON o.parent_id = below.id)"
               " SELECT id FROM below")
        .bind(1, id)
        .run();
    db.execute("DELETE FROM components WHERE object_id IN temp.doomed OR component_id IN temp.doomed;"
               "DELETE FROM acl WHERE object_id IN temp.doomed;"
               "DELETE FROM comments WHERE object_id IN temp.doomed;"
               "DELETE FROM journal_entry_objects WHERE object_id IN temp.doomed;"
               "DELETE FROM objects WHERE id IN temp.doomed;"
               "DROP TABLE temp.doomed;"
               "COMMIT");
}

void FaultyProject::changeID(const QString& id, const QString& newId) const
{
    auto db = open(m_file);
    db.prepare("UPDATE objects SET guid = ?2 WHERE guid = ?1").bind(1, id).bind(2, newId).run();
}

void FaultyProject::unlinkRoot() const
{
    auto db = open(m_file);
    db.prepare("DELETE FROM project_roots WHERE root_id = (SELECT id FROM objects WHERE guid = ?1)")
        .bind(1, m_rootId)
        .run();
}

void FaultyProject::deleteRootRow() const
{
    auto db = open(m_file);
    db.prepare("DELETE FROM objects WHERE guid = ?1").bind(1, m_rootId).run();
}

void FaultyProject::setRights(const QString& id, const QString& user, int rights) const
{
    auto db = open(m_file);
    db.prepare("INSERT INTO acl(object_id, user_id, group_id, rights)"
               " SELECT o.id, u.id, NULL, ?3 FROM objects o, users u WHERE o.guid = ?1 AND u.name = ?2")
        .bind(1, id)
        .bind(2, user)
        .bind(3, rights)
        .run();
    db.prepare("UPDATE objects SET has_acl = 1 WHERE guid = ?1").bind(1, id).run();
}

void FaultyProject::setDefinition(const QString& id, const QString& json) const
{
    auto db = open(m_file);
    auto& update = db.prepare("UPDATE objects SET definition = ?2 WHERE guid = ?1");
    update.bind(1, id);
    if (json.isEmpty())
        update.bindNull(2);
    else
        update.bind(2, json);
    update.run();
}

} // namespace faulty
