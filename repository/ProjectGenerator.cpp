/*
 * Fills one project with a folder tree, a hub fact with chains of metrics hanging from it, and a
 * mixed graph of other objects. Objects are made one at a time, and Named remembers those a later
 * definition may refer to, so the IDs in definitions point at objects the builder already holds.
 * The order matters: folders, hub, schema tables and transformations, chains, then the rest.
 * Variation comes from counters, vary and a generator with a fixed seed, which keeps the choices
 * the same from run to run.
 */
#include "repository/ProjectGenerator.h"

#include <algorithm>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ProjectGenerator {

namespace {

// Common subtypes, so generated projects show a realistic mix.
constexpr int Subtypes[] = {768, 1024, 256, 3072, 3328, 3840, 2563, 14081, 774, 512, 1024, 768, 2566, 776, 14080};

// A small deterministic generator: the same size always gives the same project.
struct Lcg {
    // The fixed seed makes runs alike; another seed, or another number of draws, changes the links
    // of the graph.
    quint64 state = 0x9E3779B97F4A7C15ull;
    quint32 next()
    {
        // The recurrence relies on unsigned arithmetic wrapping at 64 bits.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a generator repeat in short cycles, so the result is its top 31
        // bits.
        return static_cast<quint32>(state >> 33);
    }
    // Gives 0 to n - 1. A count of 0 or less gives 0 without a draw, since a modulo by zero is
    // undefined.
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<quint32>(n)); }
};

QString json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The objects that typed definitions name: the newest of each kind, so every reference points
// back at an object that exists already.
struct Named {
    // Kept in order of creation, newest last: pick and back() depend on it.
    std::vector<RepositoryBuilder::ObjectRef> tables, transformations, attributes, filters, prompts;
    // Formulas refer to a fact by its name and not by its ID, so the text is kept instead of a
    // reference.
    QString factName;

    // Chooses among the newest eight at most, counting back from the end: with 10 objects and n =
    // 11, 11 % 8 = 3 gives index 6. The pointer leads into the vector, so it holds only until the
    // next push_back there. An empty list gives null, which callers test for or rule out first.
    static const RepositoryBuilder::ObjectRef* pick(const std::vector<RepositoryBuilder::ObjectRef>& kind, int n)
    {
        if (kind.empty())
            return nullptr;
        return &kind[kind.size() - 1 - static_cast<std::size_t>(n) % std::min<std::size_t>(kind.size(), 8)];
    }
};

// Spreads the choices of one kind of object: its objects sit at fixed steps of the mix.
int vary(int n)
{
    // The mix has 15 entries, so attributes sit at i = 3, 18, 33 and i % 3 would be 0 for each of
    // them. The multiplication scatters such values, and the shift leaves 24 bits, so the int
    // cannot be negative: vary(1) is 10368889.
    return static_cast<int>((static_cast<quint32>(n) * 2654435761u) >> 8);
}

QJsonObject columnExpression(const RepositoryBuilder::ObjectRef& table, const QString& text)
{
    return QJsonObject{{"table", table.id}, {"text", text}};
}

QJsonObject metricDefinition(const Named& named, int object, const QString& formula)
{
    // The tests below take n by different moduli, so the optional parts of a metric come in many
    // combinations. One pair is excluded: an attribute target needs n % 3 == 0 and a condition n %
    // 3 == 1.
    const int n = vary(object);
    static const QString formats[] = {QStringLiteral("#,##0.00"), QStringLiteral("#,##0"), QStringLiteral("0.0%")};
    QJsonArray levels;
    // Null while no attribute has been made, as for the chain metrics; those take the plain level
    // in the else branch.
    const auto* attribute = Named::pick(named.attributes, n);
    if (attribute && n % 3 == 0)
        levels.append(QJsonObject{{"unit", 12}, {"target", attribute->id}, {"filtering", 1 + n % 4}, {"grouping", 1 + n % 5},
                                  {"standardGrouping", n % 2 == 0}});
    else
        levels.append(QJsonObject{{"unit", -4}, {"filtering", 1}, {"grouping", 1}, {"standardGrouping", true}});
    if (const auto* prompt = Named::pick(named.prompts, n); prompt && n % 4 == 1)
        levels.append(QJsonObject{{"unit", 12}, {"prompt", prompt->id}, {"filtering", 3}, {"grouping", 1}});
    if (const auto* transformation = Named::pick(named.transformations, n); transformation && n % 5 == 2)
        levels.append(QJsonObject{{"unit", -5}, {"transformation", transformation->id}});
    QJsonObject definition{
        {"metricKind", n % 7 == 0 ? 3 : 1},
        {"formula", formula},
        {"levels", levels},
        {"propertySets",
         QJsonObject{{"DatamartProperties", QJsonObject{{"DatamartTable Column Alias", QStringLiteral("M_%1").arg(object)}}},
                     {"ResultProperties", QJsonObject{{"NumberFormat", formats[n % 3]}}}}},
    };
    // The builder turns this ID, like those in the levels, into a component link.
    if (const auto* filter = Named::pick(named.filters, n); filter && n % 3 == 1)
        definition.insert(QStringLiteral("condition"), filter->id);
    return definition;
}

QJsonObject filterDefinition(const Named& named, int object)
{
    const int n = vary(object);
    // Years run from 2020 to 2024 and region IDs from 0 to 39.
    QJsonObject definition{{"expression", QStringLiteral("Year = %1 And Region@ID In (%2)").arg(2020 + n % 5).arg(n % 40)}};
    if (const auto* prompt = Named::pick(named.prompts, n); prompt && n % 2 == 0)
        definition.insert(QStringLiteral("prompts"), QJsonArray{prompt->id});
    return definition;
}

QJsonObject promptDefinition(int object)
{
    const int n = vary(object);
    return QJsonObject{{"title", QStringLiteral("Prompt %1").arg(object)},
                       {"displayDescription", QStringLiteral("Choose the values for prompt %1").arg(object)},
                       {"requiredFlag", n % 3 == 0 ? 15 : 0}};
}

// Each attribute names the one before it as its parent; the parent learns of its child when
// the child is made (see generate).
QJsonObject attributeDefinition(const Named& named, int object)
{
    const int n = vary(object);
    QJsonObject definition;
    if (!named.tables.empty()) {
        const auto& lookup = *Named::pick(named.tables, n);
        // The neighbour of the lookup table in pick's order: a different table as soon as there
        // are two.
        const auto& fact = *Named::pick(named.tables, n + 1);
        const QString column = QStringLiteral("ATTR_%1").arg(object);
        definition.insert(QStringLiteral("lookup"), QJsonArray{columnExpression(lookup, column + "_ID")});
        // The ID form repeats the lookup's column, so both name the same table and text.
        const QJsonObject id{{"name", "ID"}, {"hidden", n % 2 == 0}, {"expression", columnExpression(lookup, column + "_ID")}};
        const QJsonObject description{
            {"name", "DESC"},
            {"expressions", QJsonArray{QJsonObject{{"label", "LOOKUP"}, {"table", lookup.id}, {"text", column + "_DESC"}},
                                       QJsonObject{{"label", "FACT"}, {"table", fact.id}, {"text", column + "_NAME"}}}}};
        definition.insert(QStringLiteral("forms"), QJsonArray{id, description});
    }
    // The newest attribute becomes the parent, which strings the attributes into one line; the
    // first has no parent.
    if (!named.attributes.empty())
        definition.insert(QStringLiteral("parents"), QJsonArray{named.attributes.back().id});
    return definition;
}

QJsonObject factDefinition(const Named& named, int object)
{
    const int n = vary(object);
    QJsonArray tables;
    // Gives one to three tables. The size test stops the walk from wrapping round to a table
    // already listed: with two tables, n % 3 == 2 still gives two.
    for (int k = 0; k <= n % 3 && k < static_cast<int>(named.tables.size()); ++k)
        tables.append(Named::pick(named.tables, n + k)->id);
    return QJsonObject{{"tables", tables}, {"expression", QStringLiteral("FACT_%1_AMT").arg(object)}};
}

} // namespace

Result generate(RepositoryBuilder& b, int source, const QString& projectName, const Options& options)
{
    Result result;
    result.project = b.addProject(source, projectName);
    const auto root = b.rootFolder(result.project);
    // The hub is made in any case, so the smallest project has one object.
    const int total = std::max(options.objects, 1);
    // Capping against the total leaves room for the other kinds: 100000 objects allow 20000 here
    // and 10000 hub dependents.
    result.bigFolderSize = std::clamp(options.bigFolderSize, 0, total / 5);
    result.hubDependents = std::clamp(options.hubDependents, 0, total / 10);
    // At least 1, because a length of 0 would leave the chain loop below without progress and
    // without an end. The inner max covers a project with no dependents.
    const int chainLength = std::max(1, std::min(options.chainLength, std::max(result.hubDependents, 1)));

    const QDateTime start(QDate(2023, 1, 1), QTime(8, 0));
    const qint64 span = 2LL * 365 * 24 * 3600 * 1000; // two years, in ms
    int counter = 0;
    // Gives folders and objects alike their ID, dates and version from one running counter, so a
    // call added or moved shifts the values of what follows.
    auto spec = [&](const QString& name, int subtype) {
        RepositoryBuilder::ObjectSpec s;
        s.name = name;
        s.subtype = subtype;
        // The counter moves here, before the lines that use it. Two fixed characters and 30
        // hexadecimal digits make the 32 characters of an ID.
        s.id = QStringLiteral("6E%1").arg(++counter, 30, 16, QChar(u'0')).toUpper();
        // The counter ends at total + 111, for 10 areas, 100 topics and the big folder, so
        // dividing by total + 200 keeps creation inside the span. The product is 64-bit because
        // span is.
        s.created = start.addMSecs(span * counter / (total + 200));
        s.modified = s.created.addDays(counter % 90);
        s.versionId = QStringLiteral("%1").arg(counter * 7919, 32, 16, QChar(u'0')).toUpper();
        s.owner = options.owner;
        return s;
    };

    std::vector<RepositoryBuilder::ObjectRef> topics;
    for (int a = 1; a <= 10; ++a) {
        // The name stays empty in the spec because addFolder puts its own argument there.
        const auto area = b.addFolder(root, QStringLiteral("Area %1").arg(a, 2, 10, QChar(u'0')), spec({}, 2048));
        ++result.folders;
        for (int t = 1; t <= 10; ++t) {
            topics.push_back(b.addFolder(area, QStringLiteral("Topic %1.%2").arg(a).arg(t, 2, 10, QChar(u'0')), spec({}, 2048)));
            ++result.folders;
        }
    }
    result.bigFolder = b.addFolder(root, QStringLiteral("Big Folder"), spec({}, 2048));
    ++result.folders;

    Lcg random;
    // Made before the tables exist, so its definition follows once they do.
    result.hub = b.addObject(topics.front(), spec(QStringLiteral("Hub Fact"), 3328));
    int made = 1;

    // The schema that the first definitions name, before anything else can.
    Named named;
    const struct {
        const char* name;
        int subtype;
        std::vector<RepositoryBuilder::ObjectRef>* kind;
    } schema[] = {{"FACT_SALES", 3840, &named.tables},
                  {"LU_REGION", 3840, &named.tables},
                  {"LU_CUSTOMER", 3840, &named.tables},
                  {"Year Ago", 11009, &named.transformations},
                  {"Month Ago", 11009, &named.transformations}};
    for (const auto& object : schema) {
        // A very small project ends here: with a total of 4 there are the hub and three tables,
        // and no transformation.
        if (made == total)
            break;
        object.kind->push_back(b.addObject(topics.front(), spec(QString::fromLatin1(object.name), object.subtype)));
        ++made;
    }
    b.setDefinition(result.hub, json(factDefinition(named, 0)));
    named.factName = QStringLiteral("Hub Fact");

    // Chains hanging from the hub: each link uses the one before it.
    for (int chain = 0; made < total && chain * chainLength < result.hubDependents; ++chain) {
        RepositoryBuilder::ObjectRef previous = result.hub;
        QString previousName = QStringLiteral("Hub Fact");
        // The last test cuts the final chain short: 2500 dependents in chains of 1000 give links
        // of 1000, 1000 and 500.
        for (int link = 0; link < chainLength && made < total && chain * chainLength + link < result.hubDependents; ++link) {
            const auto& folder = topics[static_cast<std::size_t>((chain * 7 + link) % topics.size())];
            auto s = spec(QStringLiteral("Chain %1 Metric %2").arg(chain + 1).arg(link + 1), 1024);
            s.definition = json(metricDefinition(named, made, QStringLiteral("Sum([%1])").arg(previousName)));
            const auto object = b.addObject(folder, s);
            // The formula is only text to the builder, so the link to the previous metric has to
            // be added explicitly.
            b.addComponent(object, previous);
            previous = object;
            previousName = s.name;
            ++made;
        }
    }

    // Everything else: a graph where each object uses a few older ones (never the hub's chains).
    std::vector<RepositoryBuilder::ObjectRef> others;
    others.reserve(static_cast<std::size_t>(total));
    int inBig = 0;
    // The definition of the newest attribute, kept because setDefinition replaces the whole text
    // and the child has to be added to what was there.
    QJsonObject lastAttribute;
    for (int i = 0; made < total; ++i, ++made) {
        const int subtype = Subtypes[static_cast<std::size_t>(i) % std::size(Subtypes)];
        // The first bigFolderSize objects of this loop go into the big folder, the rest in turn
        // over the 100 topics.
        const bool big = inBig < result.bigFolderSize;
        const auto& folder = big ? result.bigFolder : topics[static_cast<std::size_t>(i) % topics.size()];
        if (big)
            ++inBig;
        auto s = spec(QStringLiteral("Object %1").arg(i + 1, 6, 10, QChar(u'0')), subtype);
        s.description = QStringLiteral("Generated object %1").arg(i + 1);
        if (i % 20 == 0)
            s.comments = QStringList{QStringLiteral("Generated comment %1").arg(i + 1)};
        s.hidden = i % 97 == 0;
        QJsonObject attribute;
        // The definition is built before the object is registered in named, so an object cannot
        // name itself.
        switch (subtype) {
        case 1024:
            s.definition = json(metricDefinition(named, i, QStringLiteral("Sum([%1])").arg(named.factName)));
            break;
        case 256:
            s.definition = json(filterDefinition(named, i));
            break;
        case 2563:
        case 2566:
            s.definition = json(promptDefinition(i));
            break;
        case 3072:
            attribute = attributeDefinition(named, i);
            s.definition = json(attribute);
            break;
        case 3328:
            s.definition = json(factDefinition(named, i));
            break;
        default:
            break;
        }
        const auto object = b.addObject(folder, s);
        switch (subtype) {
        case 256:
            named.filters.push_back(object);
            break;
        case 2563:
        case 2566:
            named.prompts.push_back(object);
            break;
        case 3072:
            // The parent's first child relation is the one its documentation reads.
            if (!named.attributes.empty() && !named.tables.empty()) {
                // Here back() is still the parent, as the new attribute is pushed only afterwards.
                // Its relation can be written now because the child has an ID.
                lastAttribute.insert(QStringLiteral("children"),
                                     QJsonArray{QJsonObject{{"attribute", object.id},
                                                            {"relationType", 1 + i % 4},
                                                            {"table", Named::pick(named.tables, i)->id}}});
                b.setDefinition(named.attributes.back(), json(lastAttribute));
            }
            named.attributes.push_back(object);
            lastAttribute = attribute;
            break;
        case 3328:
            named.factName = s.name;
            break;
        case 3840:
            named.tables.push_back(object);
            break;
        default:
            break;
        }
        if (!others.empty()) {
            // Runs of 100 objects each using the one before, plus random older ones.
            if (i % 100 != 0)
                b.addComponent(object, others.back());
            // None, one or two further links, drawn from older objects, so the graph stays free of
            // cycles.
            const int extra = random.below(3);
            for (int k = 0; k < extra; ++k)
                b.addComponent(object, others[static_cast<std::size_t>(random.below(static_cast<int>(others.size())))]);
        }
        if (i % 50 == 0) {
            RepositoryBuilder::JournalEntrySpec entry;
            entry.userName = options.journalUser;
            entry.machine = QStringLiteral("GEN-%1").arg(i % 7);
            entry.timeStamp = s.modified;
            entry.transactionType = 4;
            entry.changes = {RepositoryBuilder::change(object, 1, {QStringLiteral("Generated")}),
                             RepositoryBuilder::change(folder, 4)};
            // Naming the object here keeps the entry off the folder's journal; an empty list would
            // link both changed objects.
            entry.journals = {object};
            b.addJournalEntry(result.project, entry);
        }
        // Added after the links are drawn, so an object cannot become its own component.
        others.push_back(object);
    }
    result.objects = made;
    return result;
}

}
