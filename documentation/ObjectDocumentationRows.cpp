/*
 * Builds the documentation rows of a single metadata object and passes them to a sink. write()
 * chooses a block by the heading's type text; the block reads the properties and row() puts the
 * heading's three texts in front of each label and value. Path and Description close the output
 * whatever the type. The error mode decides what a failed read does: step() either swallows it or
 * lets it through, and block() catches the MetadataError that gets through. write() consults the
 * error mode and the fact switch as it runs, so both have to be set before it is called.
 */
#include "documentation/ObjectDocumentationRows.h"

#include "metadata/modMetadata.h"
#include "metadata/service/Metadata.h"
#include "ui/IgnoreErrors.h"

namespace {

// Stands between the entries of one cell, where a property has several values.
const QString kSeparator = QStringLiteral(" || ");

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Catches nothing itself; its callers run it within step(), which applies the error mode.
QString propertyText(const IObjectInfo& header, const QString& set, const QString& property)
{
    return as<IObjectDetails>(header.Definition())->PropertySets()->Item(set)->Item(property)->Value().toString();
}

// Because the loop does not stop early, a prompt that fails to read throws even when an earlier
// one was required, and the caller then gets no answer.
bool anyRequired(const IPromptList& prompts)
{
    // Every prompt is read, even after a required one.
    bool required = false;
    const int count = prompts.Count();
    for (int m = 1; m <= count; ++m)
        if (prompts.Item(m)->RequiredFlag() == IPrompt::Required)
            required = true;
    return required;
}

} // namespace

// The sink has to hold a callable: row() calls it without a check, and the std::bad_function_call
// of an empty one is not among the errors that block() catches.
ObjectDocumentationRows::ObjectDocumentationRows(Ref<IObjectSource> objects, RowSink sink)
    : m_objects(std::move(objects)), m_sink(std::move(sink))
{
}

ObjectDocumentationRows::Heading ObjectDocumentationRows::headingOf(const IObjectInfo& object)
{
    return {object.Name(), object.ID(), modMetadata::GetSubTypeName(static_cast<qint16>(object.SubType()))};
}

QString ObjectDocumentationRows::childRelationText(int relationType)
{
    switch (relationType) {
    case 1:
        return QStringLiteral("One to One");
    case 2:
        return QStringLiteral("One to Many");
    case 3:
        return QStringLiteral("Many to One");
    case 4:
        return QStringLiteral("Many to Many");
    default:
        return {};
    }
}

QString ObjectDocumentationRows::parentRelationText(int relationType)
{
    // The same relation seen from the other end.
    if (relationType == 2)
        return childRelationText(3);
    if (relationType == 3)
        return childRelationText(2);
    // Codes 1 and 4 read the same from both ends, and an unknown code comes back empty. Code 2,
    // "One to Many" from one end, has become "Many to One" above.
    return childRelationText(relationType);
}

// In the EndBlock mode this is a plain call, so the error travels up to the enclosing block().
template <class F>
void ObjectDocumentationRows::step(F&& read) const
{
    if (m_errors == Errors::IgnoreStepByStep)
        IgnoreErrors(std::forward<F>(read));
    else
        read();
}

template <class F>
void ObjectDocumentationRows::block(F&& rows) const
{
    // Each row goes out as soon as its value is read, so a read that fails part way keeps what
    // came before it; the common rows follow either way.
    try {
        rows();
    } catch (const MetadataError&) {
    }
}

void ObjectDocumentationRows::row(const Heading& heading, const QString& label, const QString& value) const
{
    m_sink(QStringList{heading.name, heading.id, heading.typeText, label, value});
}

void ObjectDocumentationRows::write(const Ref<IObjectInfo>& object)
{
    // The heading is read outside step() and block(), so an object whose name, ID or subtype
    // cannot be read throws to the caller in either mode.
    write(object, headingOf(*object));
}

void ObjectDocumentationRows::write(const Ref<IObjectInfo>& object, const Heading& heading)
{
    const QString& t = heading.typeText;
    if (t == u"Metric")
        block([&] { metricBlock(*object, heading); });
    // Prompts are recognised by the category of their type text, the other blocks by the text
    // itself.
    if (modMetadata::GetTypeCategory(t) == u"Prompt")
        block([&] { promptBlock(*object, heading); });
    if (t == u"Filter")
        block([&] { filterBlock(*object, heading); });
    if (t == u"Attribute")
        block([&] { attributeBlock(object, heading); });
    // The switch is off by default, and a fact then gets just the two common rows.
    if (m_factBlock && t == u"Fact")
        block([&] { factBlock(object, heading); });
    // In this mode both common rows are written even if their reads fail. The two strings start
    // empty, and an empty cell is what a failed read leaves.
    if (m_errors == Errors::IgnoreStepByStep) {
        QString path, description;
        step([&] { path = object->Path(); });
        row(heading, QStringLiteral("Path"), path);
        step([&] { description = object->Description(); });
        row(heading, QStringLiteral("Description"), description);
        return;
    }
    // An empty value would claim the object has none: a value that cannot be read leaves its row out.
    block([&] { row(heading, QStringLiteral("Path"), object->Path()); });
    // Has a block of its own, so an unreadable path does not cost the object its description.
    block([&] { row(heading, QStringLiteral("Description"), object->Description()); });
}

void ObjectDocumentationRows::metricBlock(const IObjectInfo& object, const Heading& heading) const
{
    Ref<IMetric> metric;
    // The header is exchanged for the full definition by looking up its ID. If that fails in the
    // EndBlock mode, the metric is left with the common rows alone.
    step([&] { metric = as<IMetric>(m_objects->FindObject(object.ID(), ObjectType::Metric)->Definition()); });
    // Read one by one, in the order the rows are written.
    const auto metricRow = [&](const QString& label, auto&& read) {
        // A fresh string for each row, so a failed read cannot repeat the value of the row before
        // it.
        QString value;
        step([&] { value = read(); });
        row(heading, label, value);
    };
    metricRow(QStringLiteral("Smart Metric"), [&] { return yesNo(metric->MetricKind() == IMetric::Smart); });
    metricRow(QStringLiteral("Alias"),
              [&] { return propertyText(*metric->Info(), "DatamartProperties", "DatamartTable Column Alias"); });
    metricRow(QStringLiteral("Format"), [&] { return propertyText(*metric->Info(), "ResultProperties", "NumberFormat"); });
    // The transformation and the dimensionality rows are both drawn from the metric's
    // Dimensionality(), through different text functions.
    metricRow(QStringLiteral("Transformation"),
              [&] { return modMetadata::GetTransformationText(metric->Dimensionality()); });
    metricRow(QStringLiteral("Condition"), [&] { return modMetadata::GetConditionalityText(metric->Conditionality()); });
    metricRow(QStringLiteral("Dimensionality"),
              [&] { return modMetadata::GetDimensionalityText(metric->Dimensionality()); });
    metricRow(QStringLiteral("Formula"), [&] { return metric->Formula()->FormulaText(true); });
}

void ObjectDocumentationRows::promptBlock(const IObjectInfo& object, const Heading& heading) const
{
    Ref<IPrompt> prompt;
    // Type 10 whatever the object's own type: a prompt answer is found as a prompt too.
    step([&] { prompt = as<IPrompt>(m_objects->FindObject(object.ID(), ObjectType::Prompt)->Definition()); });
    // Declared outside the step, so when a component fails in the step-by-step mode the text
    // gathered before it is still written. Two components A and B of subtype X give "A (X) || B
    // (X)".
    QString items;
    step([&] {
        const auto components = prompt->Info()->Components();
        const int count = components->Count();
        for (int j = 1; j <= count; ++j) {
            const auto component = components->Item(j);
            items += component->Name() + QStringLiteral(" (") +
                     modMetadata::GetSubTypeName(static_cast<qint16>(component->SubType())) + u')';
            if (j < count)
                items += kSeparator;
        }
    });
    row(heading, QStringLiteral("Items"), items);
    QString displayDescription, title, mandatory;
    step([&] { displayDescription = prompt->DisplayDescription(); });
    row(heading, QStringLiteral("Display Description"), displayDescription);
    step([&] { title = prompt->Title(); });
    row(heading, QStringLiteral("Prompt Title"), title);
    step([&] { mandatory = yesNo(prompt->RequiredFlag() == IPrompt::Required); });
    row(heading, QStringLiteral("Mandatory"), mandatory);
}

void ObjectDocumentationRows::filterBlock(const IObjectInfo& object, const Heading& heading) const
{
    Ref<IFilter> filter;
    step([&] { filter = as<IFilter>(m_objects->FindObject(object.ID(), ObjectType::Filter)->Definition()); });
    QString expression;
    step([&] { expression = filter->Expression()->Text(7, 0); });
    row(heading, QStringLiteral("Expression"), expression);
    // Starts as false and is only ever raised, so one required prompt is enough, whether it
    // belongs to an embedded filter or to the filter itself.
    bool mandatory = false;
    step([&] {
        const auto components = filter->Info()->Components();
        const int count = components->Count();
        for (int k = 1; k <= count; ++k) {
            const auto component = components->Item(k);
            // Only embedded filters pass their prompts on.
            if (component->Type() == ObjectType::Filter && anyRequired(*as<IObjectDetails>(component)->Prompts()))
                mandatory = true;
        }
    });
    // A step separate from the components: in the step-by-step mode the filter's own prompts are
    // still looked at after a component has failed.
    step([&] {
        if (anyRequired(*as<IObjectDetails>(filter->Info())->Prompts()))
            mandatory = true;
    });
    row(heading, QStringLiteral("Mandatory"), yesNo(mandatory));
}

void ObjectDocumentationRows::attributeBlock(const Ref<IObjectInfo>& object, const Heading& heading) const
{
    Ref<IAttribute> attribute;
    // The header passed in is converted directly, without the lookup by ID that metrics, prompts
    // and filters go through.
    step([&] { attribute = as<IAttribute>(object); });
    QString parents;
    step([&] {
        const auto list = attribute->Parents();
        // Leaves the lambda and not the method: an attribute without a parent list still gets its
        // row, with an empty value.
        if (!list)
            return;
        const int count = list->Count();
        for (int p = 1; p <= count; ++p) {
            const auto parent = list->Item(p);
            if (p > 1)
                parents += kSeparator;
            // The parent's first child relation, whichever child it relates to.
            const auto relationship = parent->Children()->Item(1)->Relationship();
            // The relation is stored from the parent's side and is turned round for this
            // attribute. A parent Year with relation type 2 and table T gives "Year: Many to One
            // (T)".
            parents += parent->Info()->Name() + QStringLiteral(": ") + parentRelationText(relationship->RelationType()) +
                       QStringLiteral(" (") + relationship->Table()->Name() + u')';
        }
    });
    row(heading, QStringLiteral("Attribute Parents"), parents);
    QString children;
    step([&] {
        const auto relations = attribute->Children();
        if (!relations)
            return;
        const int count = relations->Count();
        for (int c = 1; c <= count; ++c) {
            const auto relation = relations->Item(c);
            if (c > 1)
                children += kSeparator;
            const auto relationship = relation->Relationship();
            // Here the attribute is itself the parent end, so the code is not turned round: type 2
            // reads "One to Many".
            children += relation->Attribute()->Info()->Name() + QStringLiteral(": ") +
                        childRelationText(relationship->RelationType()) + QStringLiteral(" (") +
                        relationship->Table()->Name() + u')';
        }
    });
    row(heading, QStringLiteral("Attribute Children"), children);
    QString forms;
    step([&] {
        const auto all = attribute->Forms();
        const int count = all->Count();
        // Tells whether a form has been written yet. The index cannot serve for this, because with
        // a hidden first form the second would begin with a separator.
        bool shown = false;
        for (int f = 1; f <= count; ++f) {
            const auto form = all->Item(f);
            const auto header = form->Info();
            if (header->Hidden())
                continue;
            if (shown)
                forms += kSeparator;
            shown = true;
            forms += header->Name() + QStringLiteral(": ");
            // A form with one expression of its own shows that text. Otherwise its numbered
            // expressions follow, each in brackets with its label: labels a and b with texts x and
            // y give "(a: x), (b: y)". With no expressions at all, the name and colon stand alone.
            if (const auto expression = form->Expression()) {
                forms += expression->ExpressionText()->Text();
                continue;
            }
            const int expressions = form->ExpressionCount();
            for (int e = 1; e <= expressions; ++e) {
                const auto item = form->ExpressionItem(e);
                forms += u'(' + item->Label() + QStringLiteral(": ") + item->Expression()->ExpressionText()->Text() + u')';
                if (e < expressions)
                    forms += QStringLiteral(", ");
            }
        }
    });
    row(heading, QStringLiteral("Attribute Forms"), forms);
    QString lookup;
    // This list is read at index 0, while the other collections in these blocks are read from 1.
    // The chain is one step, so a failure at any link leaves the lookup name unset.
    step([&] { lookup = attribute->Lookup()->Expressions()->Item(0)->Table()->Info()->Name(); });
    row(heading, QStringLiteral("Lookup Table"), lookup);
}

void ObjectDocumentationRows::factBlock(const Ref<IObjectInfo>& object, const Heading& heading) const
{
    Ref<IFact> fact;
    step([&] { fact = as<IFact>(object); });
    QString tables;
    step([&] {
        const auto list = fact->Tables();
        // The first table is taken ahead of the loop, which starts at 2 and puts a separator
        // before each further name. A single table therefore stands without one.
        tables = list->Item(1)->Info()->Name();
        const int count = list->Count();
        for (int j = 2; j <= count; ++j)
            tables += kSeparator + list->Item(j)->Info()->Name();
    });
    row(heading, QStringLiteral("Tables"), tables);
    QString column;
    // Read after the Tables row has gone out, so a fact whose expression fails keeps its tables in
    // either mode.
    step([&] { column = fact->Expression()->Text(); });
    row(heading, QStringLiteral("Column"), column);
}
