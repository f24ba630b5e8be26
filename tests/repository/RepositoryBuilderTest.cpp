// The builder makes the objects a definition names its components, so the dependents searches
// find what names an object, in hand-made projects and in generated ones.
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "metadata/service/Metadata.h"
#include "repository/ProjectGenerator.h"
#include "support/TestProject.h"

namespace {

using testsupport::names;
using Node = testsupport::ObjectRef;

// Runs a search backwards: the given object goes into UsedObjects, and the returned folder lists
// the objects that use it. Reset comes before the criteria are filled in.
Ref<IFolder> dependents(const Ref<IObjectSource>& objects, const QString& id)
{
    auto search = as<ISearch>(objects->NewObject(ObjectType::Search));
    search->Reset();
    // Type 0 lets the helper accept an object of any type, since the callers pass attributes,
    // filters, prompts and a transformation.
    search->UsedObjects()->Add(objects->FindObject(id, 0));
    search->setFlags(16);
    return search->Execute(1);
}

// Keeps the order of the components, because callers compare against an ordered list.
QStringList componentNames(const Ref<IObjectSource>& objects, const QString& id)
{
    QStringList list;
    const auto components = objects->FindObject(id, 0)->Components();
    for (int i = 1; i <= components->Count(); ++i)
        list << components->Item(i)->Name();
    return list;
}

// Schema: Region (attribute), Current Year (filter), Choose Date and Choose Text (prompts),
// Year Ago (transformation). Profit names all but Choose Text as it is written; Dated Filter
// asks Choose Text, given later; Margin uses Region by hand before its definition names it
// again; Stray names an object the project does not hold.
struct Project {
    Project()
    {
        const int source = layout.source(QStringLiteral("Builder"));
        layout.admin(source, QStringLiteral("admin"), QStringLiteral("admin-pw"));
        const Node root = layout.root(layout.project(source, QStringLiteral("P")));
        const Node region = layout.object(root, QStringLiteral("Region"), 3072);
        const Node currentYear = layout.object(root, QStringLiteral("Current Year"), 256);
        const Node chooseDate = layout.object(root, QStringLiteral("Choose Date"), 2565);
        const Node chooseText = layout.object(root, QStringLiteral("Choose Text"), 2563);
        const Node yearAgo = layout.object(root, QStringLiteral("Year Ago"), 11009);
        // Region is the target of the first and the last level on purpose. It must still end up as
        // one component.
        const QJsonArray levels{QJsonObject{{"unit", 12}, {"target", region.id}},
                                QJsonObject{{"unit", 12}, {"prompt", chooseDate.id}},
                                QJsonObject{{"unit", -5}, {"transformation", yearAgo.id}},
                                QJsonObject{{"unit", 12}, {"target", region.id}}};
        // The formula's [Revenue] is plain text without an ID and adds no component. The condition
        // and the levels are what count here.
        layout.object(root, {.name = QStringLiteral("Profit"), .subtype = 1024,
                             .definition = {{"formula", "[Revenue]"}, {"condition", currentYear.id}, {"levels", levels}}});
        const Node datedFilter = layout.object(root, QStringLiteral("Dated Filter"), 256);
        // The definition is given after the object was created, which has to register the prompt
        // just as a definition passed at creation does.
        layout.define(datedFilter, {{"expression", "Year = 2024"}, {"prompts", QJsonArray{chooseText.id}}});
        const Node margin = layout.object(root, QStringLiteral("Margin"), 1024);
        // Using Region by hand first and naming it in the definition afterwards checks that the
        // second step does not add it twice.
        layout.uses(margin, {region});
        layout.define(margin, {{"levels", QJsonArray{QJsonObject{{"unit", 12}, {"target", region.id}}}}});
        layout.object(root, {.name = QStringLiteral("Stray"), .subtype = 1024,
                             .definition = {{"condition", "0123456789ABCDEF0123456789ABCDEF"}}});
        // All objects and definitions are in place before layOut, and the session is opened after
        // it.
        layout.layOut();
        objects = layout.open()->ObjectSource();
        // "Profit" and "Stray" are missing from this map because their references are not kept.
        // The test that needs them finds their IDs by name.
        ids = {{"Region", region.id}, {"Current Year", currentYear.id}, {"Choose Date", chooseDate.id},
               {"Choose Text", chooseText.id}, {"Year Ago", yearAgo.id}, {"Margin", margin.id}};
    }
    // An unknown name gives an empty string, which is then used as an ID without any warning here.
    QString id(const char* name) const { return ids.value(QString::fromLatin1(name)); }

    // Declared before objects, so it is destroyed after the source that was opened from it.
    testsupport::TestProject layout;
    Ref<IObjectSource> objects;
    QHash<QString, QString> ids;
};

// Built on first use and shared by the tests that call it, so they must not change the project.
const Project& project()
{
    static const Project p;
    return p;
}

TEST(DefinitionComponents, WhatADefinitionNamesFindsItAsADependent)
{
    const struct {
        const char* named;
        QStringList dependents;
    } cases[] = {
        {"Region", {"Profit", "Margin"}},      // a level's target
        {"Current Year", {"Profit"}},          // the condition
        {"Choose Date", {"Profit"}},           // a level on a prompt
        {"Year Ago", {"Profit"}},              // a transformation
        {"Choose Text", {"Dated Filter"}},     // a prompt the object asks, in a definition given later
    };
    for (const auto& c : cases) {
        QStringList found = names(dependents(project().objects, project().id(c.named)));
        QStringList expected = c.dependents;
        // Both lists are sorted because this test is about which dependents are found, not in what
        // order.
        found.sort();
        expected.sort();
        EXPECT_EQ(found, expected) << c.named;
    }
}

TEST(DefinitionComponents, EachNamedObjectIsOneComponentAfterThoseGivenByHand)
{
    const auto& p = project();
    auto search = as<ISearch>(p.objects->NewObject(ObjectType::Search));
    // With no criteria after Reset the search returns the project's objects, which gives a
    // name-to-ID map for those the project struct does not list.
    search->Reset();
    QHash<QString, QString> idOf;
    const auto all = search->Execute(1);
    for (int i = 1; i <= all->Count(); ++i)
        idOf.insert(all->Item(i)->Name(), all->Item(i)->ID());
    // Traced through the definition: the condition gives Current Year, then the levels give
    // Region, Choose Date and Year Ago, and the fourth level repeats Region and is dropped. Five
    // names make four components.
    EXPECT_EQ(componentNames(p.objects, idOf.value("Profit")),
              (QStringList{"Current Year", "Region", "Choose Date", "Year Ago"}));
    // Region was given by hand and then named again, and it is still listed once.
    EXPECT_EQ(componentNames(p.objects, p.id("Margin")), QStringList{"Region"});
    // What the project does not hold is no component.
    EXPECT_EQ(componentNames(p.objects, idOf.value("Stray")), QStringList());
}

// Every object a generated metric or filter names in its definition lists it among its dependents.
TEST(DefinitionComponents, AGeneratedProjectsDependentsAgreeWithItsDefinitions)
{
    testsupport::TestProject layout;
    const int source = layout.source(QStringLiteral("Generated"));
    layout.admin(source, QStringLiteral("admin"), QStringLiteral("admin-pw"));
    ProjectGenerator::Options options;
    options.objects = 1500;
    options.bigFolderSize = 100;
    options.hubDependents = 60;
    options.chainLength = 20;
    ProjectGenerator::generate(layout.builder(), source, QStringLiteral("Generated"), options);
    layout.layOut();
    const auto objects = layout.open({.project = QStringLiteral("Generated")})->ObjectSource();

    auto search = as<ISearch>(objects->NewObject(ObjectType::Search));
    search->Reset();
    // Two types in the list widen the search to either of them: the result holds metrics and
    // filters together.
    search->Types()->Add(ObjectType::Metric);
    search->Types()->Add(ObjectType::Filter);
    const auto defined = search->Execute(1);
    // Makes sure there is enough to check, since the loop below would pass trivially on an empty
    // result.
    ASSERT_GT(defined->Count(), 100);
    int named = 0;
    // Collects which ways of naming an object were met: 0 for a metric's condition, 1 for a
    // transformation, 2 for a level's target, 3 for a level's prompt and 4 for a filter's prompt.
    QSet<int> kinds;
    for (int i = 1; i <= defined->Count(); ++i) {
        const auto info = defined->Item(i);
        // What the header lists, kept as a set because only membership is checked.
        QSet<QString> components;
        for (int k = 1; k <= info->Components()->Count(); ++k)
            components.insert(info->Components()->Item(k)->ID());
        // What the definition names. Inside this loop the variable hides the helper function of
        // the same name.
        QStringList names;
        // Metrics and filters keep their names in different places, so each has its own branch. An
        // object with another subtype is left with an empty list and adds nothing to the check.
        if (info->SubType() == 1024) {
            const auto metric = as<IMetric>(objects->FindObject(info->ID(), ObjectType::Metric)->Definition());
            const auto name = [&](const QString& id, int kind) {
                names << id;
                kinds.insert(kind);
            };
            // A metric without a condition gives a null filter here and is passed over.
            if (const auto filter = metric->Conditionality()->Filter())
                name(filter->Info()->ID(), 0);
            const auto units = metric->Dimensionality();
            for (int u = 1; u <= units->Count(); ++u) {
                const auto unit = units->Item(u);
                // The branches exclude each other, so a unit contributes at most one name.
                // Transformation units are told apart by their kind, the others by whether a
                // target or a prompt is set.
                if (unit->UnitKind() == DimensionalityUnitKind::Transformation)
                    name(unit->Transformation()->Info()->ID(), 1);
                else if (const auto target = unit->Target())
                    name(target->ID(), 2);
                else if (const auto prompt = unit->Prompt())
                    name(prompt->Info()->ID(), 3);
            }
        } else if (info->SubType() == 256) {
            // A filter's prompts are reached by casting its header, whereas the metric above
            // needed its definition loaded.
            const auto prompts = as<IObjectDetails>(info)->Prompts();
            for (int m = 1; m <= prompts->Count(); ++m) {
                names << prompts->Item(m)->Info()->ID();
                kinds.insert(4);
            }
        }
        // Checked in one direction only: each named object must be a component, but a component
        // that no definition names is allowed.
        for (const QString& id : names) {
            EXPECT_TRUE(components.contains(id)) << info->Name().toStdString() << " names " << id.toStdString();
            ++named;
        }
    }
    // Together with the count of kinds this keeps the test from passing on a project whose
    // definitions name little or nothing.
    EXPECT_GT(named, 50);
    EXPECT_EQ(kinds.size(), 5); // every kind of name occurs
}

} // namespace
