/*
 * Describes the project through the test builder, in two passes: all objects are added first, then
 * JSON definitions and usage links refer to them by handle or ID. The project is built on first
 * use and kept for the rest of the program, while each lookup logs in anew and reads from it.
 * Since the tests share one instance, the objects and definitions must be treated as fixed. Tests
 * compare exact names, positions and counts, so the order inside the JSON arrays matters.
 */
#pragma once
// A small project whose objects carry typed definitions: metrics, filters, prompts,
// attributes and a fact with the tables and transformations they name. Laid out once per test
// program; shared by the repository and documentation tests.
#include <QJsonArray>
#include <QJsonObject>

#include "metadata/service/Metadata.h"
#include "support/TestProject.h"

namespace typed {

// Inside this struct Ref is a plain object handle; it hides the reference template of the same
// name that the free functions below use.
struct Project {
    using Ref = testsupport::ObjectRef;

    Project()
    {
        testsupport::TestProject& b = layout;
        const int source = b.source("Typed Source");
        b.admin(source, "admin", "admin-pw");
        const auto ann = b.user(source, "ann", "ann-pw");
        const int project = b.project(source, "Typed");
        b.allow(project, ann);
        const auto root = b.root(project);
        schema = b.folder(root, "Schema");
        objects = b.folder(root, "Objects");

        auto add = [&b](const Ref& folder, const QString& name, int subtype, const QString& description = {}) {
            return b.object(folder, {.name = name, .subtype = subtype, .description = description});
        };
        // Everything is created before the first definition, because definitions carry IDs that
        // point both ways: region names country as its parent and country names region as its
        // child.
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
        // This object, the custom group and the report never get a definition. The tests read the
        // total and the report to check what an object without one returns.
        subtotal = add(objects, "Total", 1025);
        customGroup = add(objects, "Groups", 257);
        report = add(objects, "Sales Report", 768);
        emptyPrompt = add(objects, "Empty Prompt", 2564);

        // Pairs an expression text with the ID of the table it is read from, the form used for
        // lookups and single form expressions.
        const auto expr = [](const Ref& table, const QString& text) {
            return QJsonObject{{"table", table.id}, {"text", text}};
        };
        // Covers both ways a form can hold expressions: ID and Code have one under "expression",
        // DESC has a labelled list under "expressions", one entry per table. Children are objects
        // with a relation type and a table, whereas parents are bare IDs.
        b.define(region, {
            {"lookup", QJsonArray{expr(luRegion, "REGION_ID")}},
            {"forms", QJsonArray{
                QJsonObject{{"name", "ID"}, {"hidden", true}, {"expression", expr(luRegion, "REGION_ID")}},
                QJsonObject{{"name", "DESC"}, {"expressions", QJsonArray{
                    QJsonObject{{"label", "LU_REGION"}, {"table", luRegion.id}, {"text", "REGION_NAME"}},
                    QJsonObject{{"label", "FACT_SALES"}, {"table", factSales.id}, {"text", "REGION_DESC"}}}}},
                QJsonObject{{"name", "Code"}, {"expression", expr(luRegion, "REGION_CODE")}}}},
            {"children", QJsonArray{QJsonObject{{"attribute", customer.id}, {"relationType", 2}, {"table", luCustomer.id}}}},
            {"parents", QJsonArray{country.id}},
        });
        // Lists region as a child but has no "parents" entry of its own.
        b.define(country, {
            {"lookup", QJsonArray{expr(luRegion, "COUNTRY_ID")}},
            {"forms", QJsonArray{QJsonObject{{"name", "ID"}, {"expression", expr(luRegion, "COUNTRY_ID")}}}},
            {"children", QJsonArray{QJsonObject{{"attribute", region.id}, {"relationType", 2}, {"table", luRegion.id}}}},
        });
        // The relation to region is written on region's side alone, so customer itself reports
        // neither parents nor children. Its one form has an empty expression list, which is
        // different from having no form.
        b.define(customer, {
            {"lookup", QJsonArray{expr(luCustomer, "CUSTOMER_ID")}},
            {"forms", QJsonArray{QJsonObject{{"name", "Blank"}, {"expressions", QJsonArray{}}}}},
        });
        // Table order is kept when read back: the tests expect FACT_SALES first and LU_CUSTOMER
        // third. The expression is plain text here, not a table and text pair.
        b.define(revenueFact, {
            {"tables", QJsonArray{factSales.id, luRegion.id, luCustomer.id}},
            {"expression", "REVENUE_AMT"},
        });
        // The tests read 15 back as IPrompt::Required; the optional prompt below has 0.
        b.define(chooseRegion, {{"title", "Regions"}, {"displayDescription", "Pick regions"}, {"requiredFlag", 15}});
        // The order of this list is the order of the prompt's components, so customer is the
        // second.
        b.uses(chooseRegion, {region, customer});
        b.define(optionalPrompt, {{"title", "Text"}, {"requiredFlag", 0}});
        b.define(bareFilter, {{"expression", "Year = 2024"}});
        b.define(promptedFilter, {{"expression", "Region In (?)"}, {"prompts", QJsonArray{chooseRegion.id}}});
        // The required prompt sits in an embedded filter only.
        b.define(outerFilter, {{"expression", "Prompted Filter And Year = 2024"},
                               {"prompts", QJsonArray{optionalPrompt.id}}});
        // The filter's own definition asks just the optional prompt; the required one is reached
        // by going through this link and reading the embedded filter's prompts.
        b.uses(outerFilter, {promptedFilter});
        // The required prompt sits in a metric, which does not count.
        b.define(promptedMetric, {{"formula", "Sum(x)"}, {"prompts", QJsonArray{chooseRegion.id}}});
        b.define(otherKindFilter, {{"expression", "Prompted Metric > 0"}});
        // Leads to the required prompt through a metric instead of a filter, and the filter itself
        // lists no prompts.
        b.uses(otherKindFilter, {promptedMetric});
        b.define(revenue, {
            {"metricKind", 3},
            {"formula", "Sum(Revenue Fact)"},
            {"condition", bareFilter.id},
            {"levels", QJsonArray{QJsonObject{{"unit", -4}, {"filtering", 1}, {"grouping", 1}, {"standardGrouping", true}}}},
            {"propertySets", QJsonObject{
                {"DatamartProperties", QJsonObject{{"DatamartTable Column Alias", "REV"}}},
                {"ResultProperties", QJsonObject{{"NumberFormat", "#,##0.00"}}}}},
        });
        // Four levels that name their object in different ways: a target attribute, a
        // transformation, a prompt in place of the target, and a second transformation. There is
        // no "condition", so the metric has no filter. NumberFormat is a number here and a text in
        // revenue, so a property value may be either.
        b.define(yearAgoRevenue, {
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
        });
        // Required but linked to no objects, unlike the region prompt, which has two.
        b.define(emptyPrompt, {{"title", "Nothing"}, {"requiredFlag", 15}});
        b.layOut();
    }

    // Owns the files on disk, so it has to live as long as sessions are opened on the project.
    testsupport::TestProject layout;
    Ref schema, objects;
    Ref luRegion, factSales, luCustomer, yearAgo, monthAgo, region, customer, country, revenueFact;
    Ref chooseRegion, optionalPrompt, bareFilter, promptedFilter, outerFilter, otherKindFilter, promptedMetric;
    Ref revenue, yearAgoRevenue, subtotal, customGroup, report, emptyPrompt;
};

// The static is built on the first call, once even with several threads, and lives until the
// program ends. If building throws, the next call tries again.
inline const Project& project()
{
    static const Project built;
    return built;
}

// The object source of a session on the project.
inline Ref<IObjectSource> objects(const QString& user = "admin")
{
    // Logs in on each call and drops its own reference to the session at once; the caller keeps
    // just the object source.
    return project().layout.open({user})->ObjectSource();
}

// Opens a separate session per lookup, so two finds of the same object do not share one.
inline Ref<IObjectInfo> find(const testsupport::ObjectRef& ref, const QString& user = "admin")
{
    return objects(user)->FindObject(ref.id, 0);
}

}
