#pragma once
// Benchmarks report their cost against a limit measured in the same run. One run of a machine
// that others share is noise, so every program runs all its cases in several rounds (ours, limit,
// ours, limit, ...), keeps each round's time per iteration, and prints for every case the median
// with the minimum and maximum, then each ratio of medians against its aim.
//
// A case's time is Google Benchmark's real time per iteration, or, when the case calls record(),
// the time it measured itself. Ratio lines end in "ratio R (aim <= A)"; scripts/bench reads them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace benchratio {

// One ratio: our case against its limit; names are benchmark names ("BM_X", "BM_X/40000") or
// names given to record().
struct Ratio {
    std::string ours;
    std::string limit;
    double aim = 2.0;
};

class Timer {
public:
    Timer() : start(std::chrono::steady_clock::now()) {}
    double seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::chrono::steady_clock::time_point start;
};

struct Store {
    // Seconds per iteration, one entry per round, by benchmark name.
    std::map<std::string, std::vector<double>> samples;
    // record() names and the benchmark each belongs to.
    std::map<std::string, std::string> aliases;
    // What record() was given since the last report: the last call of a case is its measured run
    // (Google Benchmark calls a case several times to find its iteration count).
    std::map<std::string, double> pending;
    std::vector<std::string> order;
};

inline Store& store()
{
    static Store s;
    return s;
}

// A case's own measurement: the total seconds of its timed parts over its iterations.
inline void record(const std::string& name, double totalSeconds, long iterations)
{
    if (iterations > 0)
        store().pending[name] = totalSeconds / static_cast<double>(iterations);
}

struct Summary {
    double median = 0, min = 0, max = 0;
    std::size_t rounds = 0;
};

inline Summary summarize(std::vector<double> values)
{
    Summary s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    s.min = values.front();
    s.max = values.back();
    s.rounds = n;
    return s;
}

inline const std::vector<double>* samplesOf(const std::string& name)
{
    Store& s = store();
    const auto alias = s.aliases.find(name);
    const auto found = s.samples.find(alias != s.aliases.end() ? alias->second : name);
    return found != s.samples.end() ? &found->second : nullptr;
}

// Collects one sample per case and round; prints Google Benchmark's own lines in the first round
// only (they show the counters), a short progress line for the later ones.
class Reporter : public benchmark::ConsoleReporter {
public:
    int round = 1;

    bool ReportContext(const Context& context) override
    {
        return round == 1 ? ConsoleReporter::ReportContext(context) : true;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        Store& s = store();
        for (const Run& run : runs) {
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            if (run.error_occurred && round > 1)
                std::fprintf(stderr, "%s: %s\n", name.c_str(), run.error_message.c_str());
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0)
                continue;
            double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            for (const auto& [alias, own] : s.pending) {
                s.aliases[alias] = name;
                seconds = own;
            }
            if (s.samples.find(name) == s.samples.end())
                s.order.push_back(name);
            s.samples[name].push_back(seconds);
        }
        s.pending.clear();
        if (round == 1)
            ConsoleReporter::ReportRuns(runs);
    }
};

inline std::string duration(double seconds)
{
    char text[32];
    if (seconds < 1e-3)
        std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    return text;
}

inline void printSummary()
{
    const Store& s = store();
    std::vector<std::pair<std::string, Summary>> rows;
    std::size_t width = 24;
    for (const std::string& name : s.order) {
        std::string label = name;
        for (const auto& [alias, own] : s.aliases)
            if (own == name)
                label += " (" + alias + ")";
        width = std::max(width, label.size());
        rows.emplace_back(label, summarize(s.samples.at(name)));
    }
    const int w = static_cast<int>(width);
    std::printf("\n%-*s %14s %14s %14s %7s\n", w, "case", "median", "min", "max", "rounds");
    for (const auto& [label, m] : rows)
        std::printf("%-*s %14s %14s %14s %7zu\n", w, label.c_str(), duration(m.median).c_str(),
                    duration(m.min).c_str(), duration(m.max).c_str(), m.rounds);
}

// "ours | ours' median [min .. max] | limit | limit's median [min .. max] | ratio R (aim <= A)";
// the ratio is the ratio of the medians. False when a ratio is over its aim or a case is missing.
inline bool printRatios(const std::vector<Ratio>& ratios)
{
    bool within = true;
    std::printf("\n");
    for (const Ratio& r : ratios) {
        const auto* ours = samplesOf(r.ours);
        const auto* limit = samplesOf(r.limit);
        if (!ours || !limit) {
            std::printf("%s | not measured | %s | not measured | ratio missing (aim <= %.1f)\n", r.ours.c_str(),
                        r.limit.c_str(), r.aim);
            within = false;
            continue;
        }
        const Summary o = summarize(*ours);
        const Summary l = summarize(*limit);
        const double ratio = l.median > 0 ? o.median / l.median : 0;
        std::printf("%s | %s [%s .. %s] | %s | %s [%s .. %s] | ratio %.2f (aim <= %.1f)\n", r.ours.c_str(),
                    duration(o.median).c_str(), duration(o.min).c_str(), duration(o.max).c_str(),
                    r.limit.c_str(), duration(l.median).c_str(), duration(l.min).c_str(),
                    duration(l.max).c_str(), ratio, r.aim);
        if (!(ratio <= r.aim))
            within = false;
    }
    return within;
}

// Takes "--rounds=N" out of the arguments (default 5; at least 1).
inline int takeRounds(int& argc, char** argv)
{
    int rounds = 5;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return rounds;
}

// The body of a benchmark program's main: the cases in rounds, the summary, the ratios.
// Returns 0 whatever the ratios; scripts/bench judges them.
inline int run(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    const int rounds = takeRounds(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Reporter reporter;
    for (reporter.round = 1; reporter.round <= rounds; ++reporter.round) {
        if (reporter.round > 1)
            std::fprintf(stderr, "round %d of %d\n", reporter.round, rounds);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    printSummary();
    printRatios(ratios);
    benchmark::Shutdown();
    return 0;
}

} // namespace benchratio
