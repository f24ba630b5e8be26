/*
 * Checks the typed views of metrics, filters, prompts, attributes and facts against the
 * definitions written by the shared typed project. A test takes an object handle, looks the object
 * up as admin, asks its definition for one interface and compares the parts with the JSON they
 * came from. Optional parts come back as empty references, collections may be empty, and a wrong
 * view, an unknown name or an index past the end throws MetadataError. The last test works on a
 * repository of its own, because it passes bad input to the builder.
 */
#include <gtest/gtest.h>

#include "TypedDefinitionProject.h"

namespace {

using typed::find;
using typed::project;

// Looks the object up in a new session and converts its definition. The conversion throws
// MetadataError when the object is of another kind, which the first test relies on.
template <class T>
Ref<T> view(const testsupport::ObjectRef& ref)
{
    return as<T>(find(ref)->Definition());
}

TEST(TypedDefinition, EachTypeOffersOnlyItsOwnView)
{
    const auto& p = project();
    EXPECT_NO_THROW(view<IMetric>(p.revenue));
    EXPECT_NO_THROW(view<IFilter>(p.bareFilter));
    EXPECT_NO_THROW(view<IPrompt>(p.chooseRegion));
    EXPECT_NO_THROW(view<IAttribute>(p.region));
    EXPECT_NO_THROW(view<IFact>(p.revenueFact));
    // The object itself is found; it is the request for a foreign view that has to fail, not
    // return an empty reference.
    EXPECT_THROW(view<IMetric>(p.report), MetadataError);
    EXPECT_THROW(view<IFilter>(p.revenue), MetadataError);
    EXPECT_THROW(view<IAttribute>(p.revenueFact), MetadataError);
    // Every header has property sets and prompts, if empty.
    EXPECT_EQ(as<IObjectDetails>(find(p.report))->Prompts()->Count(), 0);
    EXPECT_EQ(as<IObjectDetails>(find(p.report))->PropertySets()->Count(), 0);
}

TEST(TypedDefinition, MetricPartsAndPropertySets)
{
    const auto& p = project();
    const auto metric = view<IMetric>(p.revenue);
    EXPECT_EQ(metric->Info()->Name(), "Revenue");
    EXPECT_EQ(metric->MetricKind(), 3);
    EXPECT_EQ(metric->Formula()->FormulaText(true), "Sum(Revenue Fact)");
    const auto filter = metric->Conditionality()->Filter();
    // Stops the test here if the condition was not resolved, because the next lines go through the
    // reference.
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->Info()->Name(), "Current Year");
    EXPECT_EQ(filter->Expression()->Text(7, 0), "Year = 2024");
    const auto units = metric->Dimensionality();
    ASSERT_EQ(units->Count(), 1);
    // The level was written with unit -4, which reads back as the report level.
    EXPECT_EQ(units->Item(1)->UnitKind(), DimensionalityUnitKind::ReportLevel);
    EXPECT_TRUE(units->Item(1)->GroupingStandard());
    // Positions start at 1, so with a single unit the second is already out of range.
    EXPECT_THROW(units->Item(2), MetadataError);

    const auto sets = as<IObjectDetails>(metric->Info())->PropertySets();
    EXPECT_EQ(sets->Item("DatamartProperties")->Item("DatamartTable Column Alias")->Value().toString(), "REV");
    EXPECT_EQ(sets->Item("ResultProperties")->Item("NumberFormat")->Value().toString(), "#,##0.00");
    // An unknown set or property throws, so a caller cannot take a misspelt name for an empty
    // value.
    EXPECT_THROW(sets->Item("NoSuchSet"), MetadataError);
    EXPECT_THROW(sets->Item("ResultProperties")->Item("NoSuchProperty"), MetadataError);
}

TEST(TypedDefinition, LevelUnitsNameTheirObjects)
{
    const auto& p = project();
    const auto metric = view<IMetric>(p.yearAgoRevenue);
    // A metric without a condition still has a conditionality part; just the filter inside it is
    // empty.
    EXPECT_FALSE(metric->Conditionality()->Filter());
    const auto units = metric->Dimensionality();
    ASSERT_EQ(units->Count(), 4);
    const auto attribute = units->Item(1);
    EXPECT_EQ(attribute->Target()->Name(), "Region");
    // A level fills in the one object it names and leaves the other two empty, so callers must
    // test each before using it.
    EXPECT_FALSE(attribute->Prompt());
    EXPECT_FALSE(attribute->Transformation());
    EXPECT_EQ(attribute->Filtering(), 2);
    EXPECT_EQ(attribute->Grouping(), 4);
    // The definition leaves "standardGrouping" out, and a missing flag reads as false.
    EXPECT_FALSE(attribute->GroupingStandard());
    EXPECT_EQ(units->Item(2)->Transformation()->Info()->Name(), "Year Ago");
    // The same unit kind as the first level, but the object is asked through a prompt, so there is
    // no target yet.
    EXPECT_FALSE(units->Item(3)->Target());
    EXPECT_EQ(units->Item(3)->Prompt()->Info()->Name(), "Choose Region");
}

TEST(TypedDefinition, PromptAndFilterReadTheirComponentsAndPrompts)
{
    const auto& p = project();
    const auto prompt = view<IPrompt>(p.chooseRegion);
    EXPECT_EQ(prompt->Title(), "Regions");
    EXPECT_EQ(prompt->DisplayDescription(), "Pick regions");
    EXPECT_EQ(prompt->RequiredFlag(), IPrompt::Required);
    // The components are the objects linked by the uses call, in that order: region, then
    // customer.
    ASSERT_EQ(prompt->Info()->Components()->Count(), 2);
    EXPECT_EQ(prompt->Info()->Components()->Item(2)->Name(), "Customer");

    const auto filter = view<IFilter>(p.outerFilter);
    const auto components = filter->Info()->Components();
    // The prompt its definition asks is a component, ahead of the filter it embeds.
    ASSERT_EQ(components->Count(), 2);
    EXPECT_EQ(components->Item(1)->Name(), "Optional Text");
    // Prompts are listed per object: the required prompt shows up under the embedded filter and
    // not among the outer filter's own, so finding it means walking the components.
    const auto embedded = as<IObjectDetails>(components->Item(2))->Prompts();
    ASSERT_EQ(embedded->Count(), 1);
    EXPECT_EQ(embedded->Item(1)->RequiredFlag(), 15);
    EXPECT_EQ(as<IObjectDetails>(filter->Info())->Prompts()->Item(1)->Info()->Name(), "Optional Text");
}

TEST(TypedDefinition, AttributeLookupFormsAndRelations)
{
    const auto& p = project();
    const auto region = view<IAttribute>(p.region);
    const auto lookup = region->Lookup()->Expressions();
    // The lookup holds a single expression, and both position 0 and position 1 answer from it; 2
    // is out of range. The other collections in these tests are read from 1.
    EXPECT_EQ(lookup->Item(0)->Table()->Info()->Name(), "LU_REGION");
    EXPECT_EQ(lookup->Item(1)->ExpressionText()->Text(), "REGION_ID");
    EXPECT_THROW(lookup->Item(2), MetadataError);

    const auto forms = region->Forms();
    ASSERT_EQ(forms->Count(), 3);
    EXPECT_TRUE(forms->Item(1)->Info()->Hidden());
    EXPECT_EQ(forms->Item(1)->Expression()->ExpressionText()->Text(), "REGION_ID");
    const auto desc = forms->Item(2);
    // A form with a list of expressions has no single one, so callers have to fall back to the
    // count and the items.
    EXPECT_FALSE(desc->Expression());
    ASSERT_EQ(desc->ExpressionCount(), 2);
    EXPECT_EQ(desc->ExpressionItem(2)->Label(), "FACT_SALES");
    EXPECT_EQ(desc->ExpressionItem(2)->Expression()->ExpressionText()->Text(), "REGION_DESC");
    EXPECT_EQ(desc->ExpressionItem(2)->Expression()->Table()->Info()->Name(), "FACT_SALES");
    EXPECT_THROW(desc->ExpressionItem(3), MetadataError);

    const auto children = region->Children();
    ASSERT_TRUE(children);
    ASSERT_EQ(children->Count(), 1);
    // A child is wrapped together with its relationship, while an entry of the parents collection
    // is the attribute itself, as the Country check below shows.
    EXPECT_EQ(children->Item(1)->Attribute()->Info()->Name(), "Customer");
    EXPECT_EQ(children->Item(1)->Relationship()->RelationType(), 2);
    EXPECT_EQ(children->Item(1)->Relationship()->Table()->Name(), "LU_CUSTOMER");
    ASSERT_TRUE(region->Parents());
    EXPECT_EQ(region->Parents()->Item(1)->Info()->Name(), "Country");

    // No collection at all is an empty reference, not an empty list.
    const auto customer = view<IAttribute>(p.customer);
    EXPECT_FALSE(customer->Children());
    EXPECT_FALSE(customer->Parents());
    // The form exists with an empty list, so the count is 0 where Children and Parents above give
    // no collection at all.
    EXPECT_EQ(customer->Forms()->Item(1)->ExpressionCount(), 0);
    EXPECT_EQ(view<IAttribute>(p.country)->Lookup()->Expressions()->Item(0)->ExpressionText()->Text(), "COUNTRY_ID");
}

TEST(TypedDefinition, FactTablesAndExpression)
{
    const auto fact = view<IFact>(project().revenueFact);
    const auto tables = fact->Tables();
    // Asserted first, because reading the third table would throw if one were missing.
    ASSERT_EQ(tables->Count(), 3);
    EXPECT_EQ(tables->Item(1)->Info()->Name(), "FACT_SALES");
    EXPECT_EQ(tables->Item(3)->Info()->Name(), "LU_CUSTOMER");
    EXPECT_EQ(fact->Expression()->Text(), "REVENUE_AMT");
}

TEST(TypedDefinition, ObjectsWithoutDefinitionGiveEmptyParts)
{
    const auto& p = project();
    // The total has subtype 1025 and no definition, yet it still offers the metric view. Its parts
    // are present but empty and the kind reads as 0, so callers can go through them without a
    // check for the definition.
    const auto subtotal = view<IMetric>(p.subtotal);
    EXPECT_EQ(subtotal->Dimensionality()->Count(), 0);
    EXPECT_FALSE(subtotal->Conditionality()->Filter());
    EXPECT_EQ(subtotal->MetricKind(), 0);
    EXPECT_THROW(as<IObjectDetails>(subtotal->Info())->PropertySets()->Item("ResultProperties"), MetadataError);
}

TEST(TypedDefinition, BuilderRefusesADefinitionThatIsNoJsonObject)
{
    // Declared before the builder, so the folder is removed after the builder is destroyed. The
    // shared project cannot serve here, as it is already laid out and other tests read it.
    QTemporaryDir dir;
    RepositoryBuilder b(dir.path());
    const int source = b.addSource("S");
    const int projectIndex = b.addProject(source, "P");
    RepositoryBuilder::ObjectSpec spec;
    spec.name = "M";
    spec.subtype = 1024;
    // Valid JSON, but an array; the builder accepts an object at the top level and nothing else.
    spec.definition = "[1, 2]";
    EXPECT_THROW(b.addObject(b.rootFolder(projectIndex), spec), std::invalid_argument);
    spec.definition = "{\"formula\": \"x\"}";
    // The same name goes through once the definition is mended, so the refused attempt must not
    // leave the builder unusable.
    const auto metric = b.addObject(b.rootFolder(projectIndex), spec);
    // Replacing a definition later is held to the same check as adding one.
    EXPECT_THROW(b.setDefinition(metric, "not json"), std::invalid_argument);
    // A text that looks like SQL is stored as it is.
    EXPECT_NO_THROW(b.setDefinition(metric, "{\"formula\": \"x'); DROP TABLE objects; --\"}"));
    // Has to succeed after the two refusals as well; an exception here would fail the test.
    b.finish();
}

}
