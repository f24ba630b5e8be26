/*
 * Checks the documentation writer directly, with no window, against a small project whose metrics,
 * filters, prompts, attributes and fact have known definitions. Each test passes one or more
 * objects to document(), which looks them up, runs them through a single writer and collects the
 * rows it hands to its callback. The tests then compare the labels, which must come in a fixed
 * order, and the text of single values. The fact block is off unless a test asks for it.
 */
#include <initializer_list>

#include <gtest/gtest.h>

#include "documentation/ObjectDocumentationRows.h"
#include "repository/TypedDefinitionProject.h"

namespace {

using Ref = testsupport::ObjectRef;

// Collected rows in the order the writer made them; each holds name, ID, type, label and value.
struct Rows {
    QList<QStringList> rows;
    QStringList labels() const
    {
        QStringList out;
        for (const auto& r : rows)
            out << r.at(3);
        return out;
    }
    // Gives the first match only, so rows of several objects must go through rowsOf() first. The
    // "<missing>" text keeps a label that was never written apart from one written with an empty
    // value.
    QString value(const QString& label) const
    {
        for (const auto& r : rows)
            if (r.at(3) == label)
                return r.at(4);
        return QStringLiteral("<missing>");
    }
};

// Documents the objects one after the other with one writer, as a folder is documented.
Rows document(std::initializer_list<Ref> refs, bool fact = false)
{
    Rows out;
    const auto objects = typed::objects();
    // The callback holds a reference to the local result, which works because the writer does not
    // outlive this function.
    ObjectDocumentationRows writer(objects, [&out](const QStringList& cells) { out.rows << cells; });
    writer.setFactBlock(fact);
    for (const Ref& ref : refs)
        writer.write(as<IObjectInfo>(objects->FindObject(ref.id, 0)->Definition()));
    return out;
}

// Lets a test pass one object without braces.
Rows document(const Ref& ref, bool fact = false)
{
    return document({ref}, fact);
}

// The rows of one object out of several documented together.
Rows rowsOf(const Rows& all, const QString& name)
{
    // Matches on the name in cell 0, so objects documented together need different names.
    Rows out;
    for (const auto& r : all.rows)
        if (r.at(0) == name)
            out.rows << r;
    return out;
}

TEST(ObjectDocumentationRows, MetricBlockInOrderWithItsValues)
{
    const auto& p = typed::project();
    const Rows rows = document(p.revenue);
    EXPECT_EQ(rows.labels(), (QStringList{"Smart Metric", "Alias", "Format", "Transformation", "Condition",
                                          "Dimensionality", "Formula", "Path", "Description"}));
    // The first three cells repeat on every row, the Path and Description rows included.
    for (const auto& r : rows.rows)
        EXPECT_EQ(r.mid(0, 3), (QStringList{"Revenue", p.revenue.id, "Metric"}));
    EXPECT_EQ(rows.value("Smart Metric"), "Yes");
    EXPECT_EQ(rows.value("Alias"), "REV");
    EXPECT_EQ(rows.value("Format"), "#,##0.00");
    EXPECT_EQ(rows.value("Condition"), "Current Year (Year = 2024)");
    EXPECT_EQ(rows.value("Dimensionality"), "Report Level: (Standard - Standard)");
    EXPECT_EQ(rows.value("Formula"), "Sum(Revenue Fact)");
    EXPECT_EQ(rows.value("Path"), "\\Typed\\Objects\\Revenue");
    EXPECT_EQ(rows.value("Description"), "Sum of revenue");

    // The opposite cases: not smart, no condition, and lists with more than one entry, joined by "
    // || ". The condition is expected as "" and not "<missing>", so the row is written even when
    // there is nothing to show.
    const Rows other = document(p.yearAgoRevenue);
    EXPECT_EQ(other.value("Smart Metric"), "No");
    EXPECT_EQ(other.value("Condition"), "");
    EXPECT_EQ(other.value("Transformation"), "Year Ago || Month Ago");
    EXPECT_EQ(other.value("Format"), "0");
    // Two levels, the second chosen by a prompt and marked as such behind its name.
    EXPECT_EQ(other.value("Dimensionality"),
              "Region: (Absolute - Beginning (lookup)) || Choose Region (prompt) : (Ignore - None)");
}

TEST(ObjectDocumentationRows, OnlyTheNamedSubtypesGetABlock)
{
    const auto& p = typed::project();
    // The fact is in this list because document() leaves the fact block off by default;
    // FactBlockWhenAsked covers the same object with it on.
    for (const Ref& ref : {p.subtotal, p.customGroup, p.report, p.objects, p.revenueFact})
        EXPECT_EQ(document(ref).labels(), (QStringList{"Path", "Description"})) << ref.id.toStdString();
}

TEST(ObjectDocumentationRows, PromptBlock)
{
    const auto& p = typed::project();
    const Rows rows = document(p.chooseRegion);
    EXPECT_EQ(rows.labels(),
              (QStringList{"Items", "Display Description", "Prompt Title", "Mandatory", "Path", "Description"}));
    EXPECT_EQ(rows.value("Items"), "Region (Attribute) || Customer (Attribute)");
    EXPECT_EQ(rows.value("Display Description"), "Pick regions");
    EXPECT_EQ(rows.value("Prompt Title"), "Regions");
    EXPECT_EQ(rows.value("Mandatory"), "Yes");
    // A prompt without items keeps its "Items" row, with an empty value.
    EXPECT_EQ(document(p.emptyPrompt).value("Items"), "");
    EXPECT_EQ(document(p.optionalPrompt).value("Mandatory"), "No");
}

TEST(ObjectDocumentationRows, FilterMandatoryFromOwnAndEmbeddedFilterPromptsOnly)
{
    const auto& p = typed::project();
    const Rows outer = document(p.outerFilter);
    EXPECT_EQ(outer.labels(), (QStringList{"Expression", "Mandatory", "Path", "Description"}));
    // The outer filter's expression names Prompted Filter, which is mandatory itself; the two
    // checks below show the "Yes" for both the outer and the embedded filter.
    EXPECT_EQ(outer.value("Expression"), "Prompted Filter And Year = 2024");
    EXPECT_EQ(outer.value("Mandatory"), "Yes");
    EXPECT_EQ(document(p.promptedFilter).value("Mandatory"), "Yes");
    EXPECT_EQ(document(p.otherKindFilter).value("Mandatory"), "No");
    EXPECT_EQ(document(p.bareFilter).value("Mandatory"), "No");
}

TEST(ObjectDocumentationRows, AttributeBlock)
{
    const auto& p = typed::project();
    const Rows region = document(p.region);
    // The forms show both layouts. DESC has two expressions, so each stands in parentheses with
    // its table in front; Code has one and is written bare, as "Code: REGION_CODE".
    EXPECT_EQ(region.labels(), (QStringList{"Attribute Parents", "Attribute Children", "Attribute Forms", "Lookup Table",
                                            "Path", "Description"}));
    // The hidden first form leaves no separator in front.
    EXPECT_EQ(region.value("Attribute Forms"),
              "DESC: (LU_REGION: REGION_NAME), (FACT_SALES: REGION_DESC) || Code: REGION_CODE");
    EXPECT_EQ(region.value("Attribute Children"), "Customer: One to Many (LU_CUSTOMER)");
    // Read from this attribute's side: Region to its child Customer is one to many, while Region
    // to its parent Country is many to one.
    EXPECT_EQ(region.value("Attribute Parents"), "Country: Many to One (LU_REGION)");
    EXPECT_EQ(region.value("Lookup Table"), "LU_REGION");
    // Documented by the same writer right after one with relations, an attribute without
    // collections shows none of the other's.
    const Rows customer = rowsOf(document({p.region, p.customer}), QStringLiteral("Customer"));
    EXPECT_EQ(customer.value("Attribute Children"), "");
    EXPECT_EQ(customer.value("Attribute Parents"), "");
    // A form with no expression text still gives its name and colon.
    EXPECT_EQ(customer.value("Attribute Forms"), "Blank: ");
}

TEST(ObjectDocumentationRows, FactBlockWhenAsked)
{
    const Rows rows = document(typed::project().revenueFact, true);
    EXPECT_EQ(rows.labels(), (QStringList{"Tables", "Column", "Path", "Description"}));
    EXPECT_EQ(rows.value("Tables"), "FACT_SALES || LU_REGION || LU_CUSTOMER");
    EXPECT_EQ(rows.value("Column"), "REVENUE_AMT");
}

TEST(ObjectDocumentationRows, RelationTypeNames)
{
    // The child text reads the code as it stands and the parent text reads it the other way round:
    // code 2 is "One to Many" for a child and "Many to One" for a parent. Codes 1 and 4 are the
    // same both ways, and 5, outside the known codes, gives an empty text.
    const struct {
        int code;
        const char* child;
        const char* parent;
    } cases[] = {{1, "One to One", "One to One"}, {2, "One to Many", "Many to One"},
                 {3, "Many to One", "One to Many"}, {4, "Many to Many", "Many to Many"}, {5, "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(ObjectDocumentationRows::childRelationText(c.code), c.child);
        EXPECT_EQ(ObjectDocumentationRows::parentRelationText(c.code), c.parent);
    }
}

}
