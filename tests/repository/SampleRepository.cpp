#include "SampleRepository.h"

#include "repository/Authenticator.h"

namespace {
QDateTime at(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}
}

SampleRepository::SampleRepository() : prefix(dir.path())
{
    builder = std::make_unique<RepositoryBuilder>(prefix);
    RepositoryBuilder& b = *builder;
    RepositoryBuilder::SourceOptions salesOptions;
    salesOptions.metadataLogin = "ann";
    const int sales = b.addSource("Sales", salesOptions);
    RepositoryBuilder::SourceOptions brokenOptions;
    brokenOptions.createRepository = false;
    b.addSource("Broken", brokenOptions);

    RepositoryBuilder::UserOptions adminOptions;
    adminOptions.password = "admin-pw";
    adminOptions.admin = true;
    adminOptions.fullName = "Administrator";
    const auto admin = b.addUser(sales, "admin", adminOptions);
    RepositoryBuilder::UserOptions annOptions;
    annOptions.password = "ann-pw";
    const auto ann = b.addUser(sales, "ann", annOptions);
    RepositoryBuilder::UserOptions bobOptions;
    bobOptions.password = "bob-pw";
    b.addUser(sales, "bob", bobOptions);
    RepositoryBuilder::UserOptions winOptions;
    winOptions.authModes = AuthMode::Windows;
    winOptions.osAccount = Authenticator::currentOsAccount();
    const auto win = b.addUser(sales, "win", winOptions);
    RepositoryBuilder::UserOptions strangerOptions;
    strangerOptions.authModes = AuthMode::Windows | AuthMode::Standard;
    strangerOptions.password = "stranger-pw";
    strangerOptions.osAccount = "somebody-else";
    b.addUser(sales, "stranger", strangerOptions);
    const auto analysts = b.addGroup(sales, "Analysts", {ann, win});

    const int demo = b.addProject(sales, "Sales Demo");
    b.allowProject(demo, analysts);
    RepositoryBuilder::ProjectOptions quietOptions;
    quietOptions.journalEnabled = false;
    const int quiet = b.addProject(sales, "Quiet", quietOptions);
    b.allowProject(quiet, ann);

    auto spec = [&](const QString& name, int subtype, QDateTime created, QDateTime modified = {}) {
        RepositoryBuilder::ObjectSpec s;
        s.name = name;
        s.subtype = subtype;
        s.created = created;
        s.modified = modified.isValid() ? modified : created;
        s.owner = admin;
        return s;
    };

    root = b.rootFolder(demo);
    // Created out of name order, so the folder order is the library's and not the insertion's.
    zebra = b.addObject(root, spec("zebra report", 768, at(2023, 1, 1)));
    publicObjects = b.addFolder(root, "Public Objects", spec("", 2048, at(2023, 1, 2)));
    schema = b.addFolder(root, "Schema Objects", spec("", 2049, at(2023, 1, 3)));
    auto secretSpec = spec("", 2048, at(2023, 1, 4));
    secret = b.addFolder(root, "Secret", secretSpec);
    b.setAccess(secret, admin, 255);
    auto hiddenSpec = spec("", 2048, at(2023, 1, 5));
    hiddenSpec.hidden = true;
    hiddenFolder = b.addFolder(root, "Hidden Folder", hiddenSpec);
    alpha = b.addObject(root, spec("Alpha metric", 1024, at(2023, 1, 6)));
    reports = b.addFolder(publicObjects, "Reports", spec("", 2048, at(2023, 1, 7)));
    emptyFolder = b.addFolder(publicObjects, "Empty", spec("", 2048, at(2023, 1, 8)));

    table = b.addObject(schema, spec("LU_REGION", 3840, at(2024, 3, 4, 23, 59)));
    fact = b.addObject(schema, spec("Revenue Fact", 3328, at(2024, 3, 5, 0, 0)));
    attribute = b.addObject(schema, spec("Region", 3072, at(2024, 3, 5, 12, 0)));
    auto metricSpec = spec("Revenue", 1024, at(2024, 3, 6, 0, 0), at(2024, 5, 1, 8, 0));
    metricSpec.description = "Sum of revenue";
    metricSpec.versionId = "V-METRIC-1";
    metricSpec.comments = QStringList{"First comment", "Second comment"};
    metric = b.addObject(publicObjects, metricSpec);
    metric2 = b.addObject(publicObjects, spec("Revenue Growth", 1024, at(2024, 3, 7), at(2024, 4, 1)));
    filter = b.addObject(publicObjects, spec("Region Filter", 256, at(2024, 3, 8)));
    report = b.addObject(reports, spec("Revenue by Region", 768, at(2024, 3, 9)));
    document = b.addObject(reports, spec("Dashboard", 14081, at(2024, 3, 10)));
    secretReport = b.addObject(reports, spec("Board Pack", 768, at(2024, 3, 11)));
    b.setAccess(secretReport, admin, 199);
    auto hiddenMetricSpec = spec("Hidden Metric", 1024, at(2024, 3, 12));
    hiddenMetricSpec.hidden = true;
    hiddenMetric = b.addObject(publicObjects, hiddenMetricSpec);
    metricShortcut = b.addShortcut(reports, metric, spec("Revenue", 0, at(2024, 3, 13)));
    folderShortcut = b.addShortcut(publicObjects, schema, spec("Schema link", 0, at(2024, 3, 14)));

    // table <- fact <- metric <- metric2 <- report <- document, report also uses secretReport's
    // metric; a cycle metric2 -> report -> metric2 checks that recursion ends.
    b.addComponent(fact, table);
    b.addComponent(attribute, table);
    b.addComponent(metric, fact);
    b.addComponent(metric2, metric);
    b.addComponent(report, metric2);
    b.addComponent(report, attribute);
    b.addComponent(report, filter);
    b.addComponent(document, report);
    b.addComponent(secretReport, metric);
    b.addComponent(metric2, report);

    RepositoryBuilder::JournalEntrySpec first;
    first.userName = "admin";
    first.machine = "WS-01";
    first.timeStamp = at(2024, 3, 6, 9, 0);
    first.transactionType = 4;
    first.changes = {RepositoryBuilder::change(fact, 2, {"fact first", "fact second"}),
                     RepositoryBuilder::change(metric, 1, {"created"}), RepositoryBuilder::change(metric, 2)};
    first.journals = {metric};
    b.addJournalEntry(demo, first);
    RepositoryBuilder::JournalEntrySpec second;
    second.userName = "ann";
    second.machine = "WS-02";
    second.timeStamp = at(2024, 5, 1, 8, 0);
    second.transactionType = 9;
    second.changes = {RepositoryBuilder::change(metric2, 2)};
    second.journals = {metric};
    b.addJournalEntry(demo, second);

    const auto quietRoot = b.rootFolder(quiet);
    b.addObject(quietRoot, spec("Quiet metric", 1024, at(2024, 1, 1)));
    b.finish();
}

Ref<IDataSource> SampleRepository::source(const QString& name) const
{
    auto sources = CreateDataSourceEnumerator(prefix);
    sources->Refresh();
    for (int i = 1; i <= sources->Count(); ++i)
        if (sources->Item(i)->Name() == name)
            return sources->Item(i);
    return nullptr;
}

Ref<ISession> SampleRepository::open(const QString& user, const QString& password, const QString& project,
                                                 int mode) const
{
    auto src = source("Sales");
    src->setAuthMode(mode);
    src->setLogin(user);
    src->setPasswd(password);
    src->Init();
    auto projects = src->Enumerator();
    for (int i = 1; i <= projects->Count(); ++i) {
        auto candidate = projects->Item(i);
        if (candidate->ProjectName() == project) {
            candidate->setAuthMode(mode);
            candidate->setLogin(user);
            candidate->setPasswd(password);
            candidate->Init();
            return candidate->Session();
        }
    }
    throw MetadataError(QStringLiteral("no project ") + project);
}

Ref<IObjectSource> SampleRepository::objects(const QString& user) const
{
    return open(user, user + "-pw")->ObjectSource();
}
