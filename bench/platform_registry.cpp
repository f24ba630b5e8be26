// The .reg hive parser on long hex values continued over many lines and on deep key paths, each
// next to a bare pass over the same bytes in the same run; the ratios are printed at the end.
// They stay flat as the input grows: rebuilding the line at each continuation, or keeping every
// key by its full path, grows with the square of the input (4 s for a 640 KB value; 3 GB of
// paths for an 80 KB key line).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// The least a parser must do with the key line: split it into its names.
void BM_ParseDeepKey_Bare(benchmark::State& state)
{
    const QByteArray content = deepKeyHive(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(QString::fromUtf8(content).split(u'\\').size());
}

BENCHMARK(BM_ParseLongHex)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLongHex_Bare)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDeepKey)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDeepKey_Bare)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.run_name.function_name + "/" + run.run_name.args] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-26s %12s %12s %8s\n", "case", "parser", "bare", "ratio");
    for (const auto& [name, time] : reporter.times) {
        const std::size_t slash = name.find('/');
        const auto bare = reporter.times.find(name.substr(0, slash) + "_Bare" + name.substr(slash));
        if (bare == reporter.times.end())
            continue;
        std::printf("%-26s %10.3f ms %10.3f ms %7.2fx\n", name.c_str(), time * 1e3, bare->second * 1e3, time / bare->second);
    }
    benchmark::Shutdown();
    return 0;
}
