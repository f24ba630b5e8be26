#include "repository/ProjectGenerator.h"

#include <algorithm>
#include <vector>

namespace ProjectGenerator {

namespace {

// Common subtypes, so generated projects show a realistic mix.
constexpr int Subtypes[] = {768, 1024, 256, 3072, 3328, 3840, 2563, 14081, 774, 512, 1024, 768, 2566, 776, 14080};

// A small deterministic generator: the same size always gives the same project.
struct Lcg {
    quint64 state = 0x9E3779B97F4A7C15ull;
    quint32 next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<quint32>(state >> 33);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<quint32>(n)); }
};

} // namespace

Result generate(RepositoryBuilder& b, int source, const QString& projectName, const Options& options)
{
    Result result;
    result.project = b.addProject(source, projectName);
    const auto root = b.rootFolder(result.project);
    const int total = std::max(options.objects, 1);
    result.bigFolderSize = std::clamp(options.bigFolderSize, 0, total / 5);
    result.hubDependents = std::clamp(options.hubDependents, 0, total / 10);
    const int chainLength = std::max(1, std::min(options.chainLength, std::max(result.hubDependents, 1)));

    const QDateTime start(QDate(2023, 1, 1), QTime(8, 0));
    const qint64 span = 2LL * 365 * 24 * 3600 * 1000; // two years, in ms
    int counter = 0;
    auto spec = [&](const QString& name, int subtype) {
        RepositoryBuilder::ObjectSpec s;
        s.name = name;
        s.subtype = subtype;
        s.id = QStringLiteral("6E%1").arg(++counter, 30, 16, QChar(u'0')).toUpper();
        s.created = start.addMSecs(span * counter / (total + 200));
        s.modified = s.created.addDays(counter % 90);
        s.versionId = QStringLiteral("%1").arg(counter * 7919, 32, 16, QChar(u'0')).toUpper();
        s.owner = options.owner;
        return s;
    };

    std::vector<RepositoryBuilder::ObjectRef> topics;
    for (int a = 1; a <= 10; ++a) {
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
    result.hub = b.addObject(topics.front(), spec(QStringLiteral("Hub Fact"), 3328));
    int made = 1;

    // Chains hanging from the hub: each link uses the one before it.
    for (int chain = 0; made < total && chain * chainLength < result.hubDependents; ++chain) {
        RepositoryBuilder::ObjectRef previous = result.hub;
        for (int link = 0; link < chainLength && made < total && chain * chainLength + link < result.hubDependents; ++link) {
            const auto& folder = topics[static_cast<std::size_t>((chain * 7 + link) % topics.size())];
            const auto object = b.addObject(folder, spec(QStringLiteral("Chain %1 Metric %2").arg(chain + 1).arg(link + 1), 1024));
            b.addComponent(object, previous);
            previous = object;
            ++made;
        }
    }

    // Everything else: a graph where each object uses a few older ones (never the hub's chains).
    std::vector<RepositoryBuilder::ObjectRef> others;
    others.reserve(static_cast<std::size_t>(total));
    int inBig = 0;
    for (int i = 0; made < total; ++i, ++made) {
        const int subtype = Subtypes[static_cast<std::size_t>(i) % std::size(Subtypes)];
        const bool big = inBig < result.bigFolderSize;
        const auto& folder = big ? result.bigFolder : topics[static_cast<std::size_t>(i) % topics.size()];
        if (big)
            ++inBig;
        auto s = spec(QStringLiteral("Object %1").arg(i + 1, 6, 10, QChar(u'0')), subtype);
        s.description = QStringLiteral("Generated object %1").arg(i + 1);
        if (i % 20 == 0)
            s.comments = QStringList{QStringLiteral("Generated comment %1").arg(i + 1)};
        s.hidden = i % 97 == 0;
        const auto object = b.addObject(folder, s);
        if (!others.empty()) {
            // Runs of 100 objects each using the one before, plus random older ones.
            if (i % 100 != 0)
                b.addComponent(object, others.back());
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
            entry.journals = {object};
            b.addJournalEntry(result.project, entry);
        }
        others.push_back(object);
    }
    result.objects = made;
    return result;
}

}
