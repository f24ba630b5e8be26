#pragma once
// A small project whose objects carry typed definitions: metrics, filters, prompts,
// attributes and a fact with the tables and transformations they name. Built in a temporary
// prefix; shared by the repository and documentation tests.
#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "metadata/service/Metadata.h"
#include "repository/RepositoryBuilder.h"
#include "support/Login.h"

namespace typed {

inline QString json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

struct Project {
    using Ref = RepositoryBuilder::ObjectRef;

    Project() : prefix(dir.path())
    {
        RepositoryBuilder b(prefix);
        const int source = b.addSource("Typed Source");
        RepositoryBuilder::UserOptions admin;
        admin.password = "admin-pw";
        admin.admin = true;
        b.addUser(source, "admin", admin);
        RepositoryBuilder::UserOptions ann;
        ann.password = "ann-pw";
        const auto annUser = b.addUser(source, "ann", ann);
        const int project = b.addProject(source, "Typed");
        b.allowProject(project, annUser);
        const auto root = b.rootFolder(project);
        schema = b.addFolder(root, "Schema");
        objects = b.addFolder(root, "Objects");

        auto add = [&b](const Ref& folder, const QString& name, int subtype, const QString& description = {}) {
            RepositoryBuilder::ObjectSpec spec;
            spec.name = name;
            spec.subtype = subtype;
            spec.description = description;
            return b.addObject(folder, spec);
        };
        luRegion = add(schema, "LU_REGION", 3840);
        factSales = add(schema, "FACT_SALES", 3840);
        luCustomer = add(schema, "LU_CUSTOMER", 3840);
        yearAgo = add(schema, "Year Ago", 11009);
        monthAgo = add(schema, "Month Ago", 11009);
        region = add(schema, "Region", 3072, "Sales region");
        customer = add(schema, "Customer", 3072);
        country = add(schema, "Country", 3072);
        revenueFact = add(schema, "Revenue Fact", 3328);
        chooseRegion = add(objects, "Choose Region", 2567);
        optionalPrompt = add(objects, "Optional Text", 2563);
        bareFilter = add(objects, "Current Year", 256, "This year only");
        promptedFilter = add(objects, "Prompted Filter", 256);
        outerFilter = add(objects, "Outer Filter", 256);
        otherKindFilter = add(objects, "Other Kind Filter", 256);
        promptedMetric = add(objects, "Prompted Metric", 1024);
        revenue = add(objects, "Revenue", 1024, "Sum of revenue");
        yearAgoRevenue = add(objects, "Revenue Year Ago", 1024);
        subtotal = add(objects, "Total", 1025);
        customGroup = add(objects, "Groups", 257);
        report = add(objects, "Sales Report", 768);
        emptyPrompt = add(objects, "Empty Prompt", 2564);

        const auto expr = [](const Ref& table, const QString& text) {
            return QJsonObject{{"table", table.id}, {"text", text}};
        };
        b.setDefinition(region, json({
            {"lookup", QJsonArray{expr(luRegion, "REGION_ID")}},
            {"forms", QJsonArray{
                QJsonObject{{"name", "ID"}, {"hidden", true}, {"expression", expr(luRegion, "REGION_ID")}},
                QJsonObject{{"name", "DESC"}, {"expressions", QJsonArray{
                    QJsonObject{{"label", "LU_REGION"}, {"table", luRegion.id}, {"text", "REGION_NAME"}},
                    QJsonObject{{"label", "FACT_SALES"}, {"table", factSales.id}, {"text", "REGION_DESC"}}}}},
                QJsonObject{{"name", "Code"}, {"expression", expr(luRegion, "REGION_CODE")}}}},
            {"children", QJsonArray{QJsonObject{{"attribute", customer.id}, {"relationType", 2}, {"table", luCustomer.id}}}},
            {"parents", QJsonArray{country.id}},
        }));
        b.setDefinition(country, json({
            {"lookup", QJsonArray{expr(luRegion, "COUNTRY_ID")}},
            {"forms", QJsonArray{QJsonObject{{"name", "ID"}, {"expression", expr(luRegion, "COUNTRY_ID")}}}},
            {"children", QJsonArray{QJsonObject{{"attribute", region.id}, {"relationType", 2}, {"table", luRegion.id}}}},
        }));
        b.setDefinition(customer, json({
            {"lookup", QJsonArray{expr(luCustomer, "CUSTOMER_ID")}},
            {"forms", QJsonArray{QJsonObject{{"name", "Blank"}, {"expressions", QJsonArray{}}}}},
        }));
        b.setDefinition(revenueFact, json({
            {"tables", QJsonArray{factSales.id, luRegion.id, luCustomer.id}},
            {"expression", "REVENUE_AMT"},
        }));
        b.setDefinition(chooseRegion, json({{"title", "Regions"}, {"displayDescription", "Pick regions"}, {"requiredFlag", 15}}));
        b.addComponent(chooseRegion, region);
        b.addComponent(chooseRegion, customer);
        b.setDefinition(optionalPrompt, json({{"title", "Text"}, {"requiredFlag", 0}}));
        b.setDefinition(bareFilter, json({{"expression", "Year = 2024"}}));
        b.setDefinition(promptedFilter, json({{"expression", "Region In (?)"}, {"prompts", QJsonArray{chooseRegion.id}}}));
        // The required prompt sits in an embedded filter only.
        b.setDefinition(outerFilter, json({{"expression", "Prompted Filter And Year = 2024"},
                                           {"prompts", QJsonArray{optionalPrompt.id}}}));
        b.addComponent(outerFilter, promptedFilter);
        // The required prompt sits in a metric, which does not count.
        b.setDefinition(promptedMetric, json({{"formula", "Sum(x)"}, {"prompts", QJsonArray{chooseRegion.id}}}));
        b.setDefinition(otherKindFilter, json({{"expression", "Prompted Metric > 0"}}));
        b.addComponent(otherKindFilter, promptedMetric);
        b.setDefinition(revenue, json({
            {"metricKind", 3},
            {"formula", "Sum(Revenue Fact)"},
            {"condition", bareFilter.id},
            {"levels", QJsonArray{QJsonObject{{"unit", -4}, {"filtering", 1}, {"grouping", 1}, {"standardGrouping", true}}}},
            {"propertySets", QJsonObject{
                {"DatamartProperties", QJsonObject{{"DatamartTable Column Alias", "REV"}}},
                {"ResultProperties", QJsonObject{{"NumberFormat", "#,##0.00"}}}}},
        }));
        b.setDefinition(yearAgoRevenue, json({
            {"metricKind", 1},
            {"formula", "Revenue"},
            {"levels", QJsonArray{
                QJsonObject{{"unit", 12}, {"target", region.id}, {"filtering", 2}, {"grouping", 4}},
                QJsonObject{{"unit", -5}, {"transformation", yearAgo.id}},
                QJsonObject{{"unit", 12}, {"prompt", chooseRegion.id}, {"filtering", 3}, {"grouping", 1}},
                QJsonObject{{"unit", -5}, {"transformation", monthAgo.id}}}},
            {"propertySets", QJsonObject{
                {"DatamartProperties", QJsonObject{{"DatamartTable Column Alias", ""}}},
                {"ResultProperties", QJsonObject{{"NumberFormat", 0}}}}},
        }));
        b.setDefinition(emptyPrompt, json({{"title", "Nothing"}, {"requiredFlag", 15}}));
        b.finish();
    }

    QTemporaryDir dir;
    QString prefix;
    Ref schema, objects;
    Ref luRegion, factSales, luCustomer, yearAgo, monthAgo, region, customer, country, revenueFact;
    Ref chooseRegion, optionalPrompt, bareFilter, promptedFilter, outerFilter, otherKindFilter, promptedMetric;
    Ref revenue, yearAgoRevenue, subtotal, customGroup, report, emptyPrompt;
};

// The shared project, built once per test program.
inline const Project& project()
{
    static const Project built;
    return built;
}

// The object source of a session on the project.
inline Ref<IObjectSource> objects(const QString& user = "admin")
{
    return testsupport::OpenSession({project().prefix, "Typed Source", "Typed", user, user + "-pw"})->ObjectSource();
}

inline Ref<IObjectInfo> find(const RepositoryBuilder::ObjectRef& ref, const QString& user = "admin")
{
    return objects(user)->FindObject(ref.id, 0);
}

}
