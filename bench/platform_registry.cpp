// The .reg hive parser on long hex values continued over many lines and on deep key paths, each
// next to a bare pass over the same bytes in the same run, in rounds (BenchRatio.h); the ratios
// are printed at the end.
// They stay flat as the input grows: rebuilding the line at each continuation, or keeping every
// key by its full path, grows with the square of the input (4 s for a 640 KB value; 3 GB of
// paths for an 80 KB key line).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "BenchRatio.h"

#include "platform/RegistryHive.h"

namespace {

// A hive like the registry editor writes: one binary value of 4 * lines + 2 bytes.
QByteArray longHexHive(int lines)
{
    QByteArray content = "Windows Registry Editor Version 5.00\r\n\r\n"
                         "[HKEY_CURRENT_USER\\SOFTWARE\\BIPlatform]\r\n"
                         "\"Big\"=hex:00,\\\r\n";
    for (int i = 0; i < lines; ++i)
        content += "  00,01,02,03,\\\r\n";
    content += "  ff\r\n";
    return content;
}

const QByteArray& hive(int lines)
{
    static std::map<int, QByteArray> hives;
    auto found = hives.find(lines);
    if (found == hives.end())
        found = hives.emplace(lines, longHexHive(lines)).first;
    return found->second;
}

void BM_ParseLongHex(benchmark::State& state)
{
    const QByteArray& content = hive(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const RegistryHive parsed = RegistryHive::parse(content);
        benchmark::DoNotOptimize(parsed.value(QStringLiteral("SOFTWARE\\BIPlatform"), QStringLiteral("Big"))->raw.size());
    }
}

// What parsing must do at the least: decode the text, split it into lines, read the hex digits.
void BM_ParseLongHex_Bare(benchmark::State& state)
{
    const QByteArray& content = hive(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const QStringList lines = QString::fromUtf8(content).split(u'\n');
        QByteArray digits;
        for (const QString& line : lines) {
            for (const QChar c : line)
                if (c.isLetterOrNumber())
                    digits.append(static_cast<char>(c.unicode()));
        }
        benchmark::DoNotOptimize(QByteArray::fromHex(digits).size());
    }
}

// One key path of the given depth ("\\a" per level).
QByteArray deepKeyHive(int depth)
{
    QByteArray content = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER";
    for (int i = 0; i < depth; ++i)
        content += "\\a";
    content += "]\r\n\"v\"=\"x\"\r\n";
    return content;
}

void BM_ParseDeepKey(benchmark::State& state)
{
    const QByteArray content = deepKeyHive(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RegistryHive::parse(content).subKeys(QString()).size());
}

// The fastest honest way to the same answer: a key tree in which every key of the line can be
// found by its case-insensitive name and lists its sub-keys in file order. The text decoded, the
// key line's names taken as views (no copy each), each name case-folded once (code unit by code
// unit, as the registry compares names) and entered under its parent in one table by parent and
// folded name, its own name added to the parent's list; the table and the lists sized once from
// the line's separators. Left out, as the parser's own: the lines, the header, values, and the
// keys' value lists.
void BM_ParseDeepKey_Bare(benchmark::State& state)
{
    const QByteArray content = deepKeyHive(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const QString text = QString::fromUtf8(content);
        const qsizetype open = text.indexOf(u'[');
        const qsizetype close = text.indexOf(u']', open);
        const QStringView path = QStringView(text).mid(open + 1, close - open - 1);
        const qsizetype separators = path.count(u'\\');
        std::vector<QStringList> children(1);
        children.reserve(static_cast<std::size_t>(separators) + 1);
        QHash<std::pair<int, QString>, int> childAt;
        childAt.reserve(separators);
        int at = 0;
        bool hiveName = true;
        for (const QStringView name : path.split(u'\\', Qt::SkipEmptyParts)) {
            if (std::exchange(hiveName, false))
                continue;
            QString folded(name.size(), Qt::Uninitialized);
            QChar* out = folded.data();
            for (const QChar c : name) {
                const char32_t upper = QChar::toUpper(static_cast<char32_t>(c.unicode()));
                *out++ = upper <= 0xffff ? QChar(static_cast<char16_t>(upper)) : c;
            }
            std::pair<int, QString> key{at, std::move(folded)};
            if (const auto known = childAt.constFind(key); known != childAt.constEnd()) {
                at = *known;
                continue;
            }
            const int child = static_cast<int>(children.size());
            children[static_cast<std::size_t>(at)].append(name.toString());
            children.emplace_back();
            childAt.insert(std::move(key), child);
            at = child;
        }
        benchmark::DoNotOptimize(children.front().size());
    }
}

BENCHMARK(BM_ParseLongHex)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLongHex_Bare)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDeepKey)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDeepKey_Bare)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    std::vector<benchratio::Ratio> ratios;
    for (const char* size : {"10000", "40000", "160000"})
        ratios.push_back({std::string("BM_ParseLongHex/") + size, std::string("BM_ParseLongHex_Bare/") + size, 2.0});
    for (const char* size : {"5000", "20000", "80000"})
        ratios.push_back({std::string("BM_ParseDeepKey/") + size, std::string("BM_ParseDeepKey_Bare/") + size, 2.0});
    return benchratio::run(argc, argv, ratios);
}
