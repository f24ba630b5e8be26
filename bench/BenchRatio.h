#pragma once
// Benchmarks report their cost against a limit measured in the same run: each timed case keeps
// its mean time per iteration here, and the program prints the ratios at the end.
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchratio {

inline std::map<std::string, double>& means()
{
    static std::map<std::string, double> m;
    return m;
}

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

inline void record(const std::string& name, double totalSeconds, long iterations)
{
    if (iterations > 0)
        means()[name] = totalSeconds / static_cast<double>(iterations);
}

// Prints "name: x ms, limit: y ms, ratio r (aim <= target)" for each pair.
inline void printRatios(const std::vector<std::pair<std::string, std::string>>& pairs, double target)
{
    for (const auto& [measured, limit] : pairs) {
        const auto m = means().find(measured);
        const auto l = means().find(limit);
        if (m == means().end() || l == means().end() || l->second <= 0)
            continue;
        std::printf("%-40s %9.3f ms   limit %-32s %9.3f ms   ratio %.2f (aim <= %.1f)\n", measured.c_str(),
                    m->second * 1e3, limit.c_str(), l->second * 1e3, m->second / l->second, target);
    }
}

} // namespace benchratio
