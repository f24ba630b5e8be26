// The tracker's search of a 100,000-object project with every type, listed in the classic style,
// against running the same search and reading the same values through the library alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "BenchRatio.h"
#include "BenchSession.h"
#include "metadata/modMain.h"
#include "metadata/service/As.h"
#include "metadata/service/Metadata.h"
#include "platform/IProgress.h"
#include "repository/ProjectGenerator.h"
#include "tracker/ClassicListing.h"
#include "tracker/TrackerSearch.h"
#include "ui/ReportListModel.h"

namespace {

QTemporaryDir* prefixDir = nullptr;

class NoProgress : public IProgress {
public:
    void setMaximum(int m) override { max = m; }
    void setValue(int v) override { value_ = v; }
    int value() const override { return value_; }
    int maximum() const override { return max; }
    void setVisible(bool) override {}
    void refresh() override {}

private:
    int max = 0, value_ = 0;
};

void buildProject()
{
    prefixDir = new QTemporaryDir;
    ProjectGenerator::Options options;
    options.objects = 100000;
    benchsession::openGeneratedProject(prefixDir->path(), options);
}

void BM_LibrarySearch(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        benchratio::Timer timer;
        const auto result = TrackerSearch::run(*modMain::objSession, TrackerCriteria());
        const int n = result->Count();
        for (int i = 1; i <= n; ++i) {
            const auto item = result->Item(i);
            benchmark::DoNotOptimize(item->SubType());
            benchmark::DoNotOptimize(item->Name());
            benchmark::DoNotOptimize(item->ID());
            benchmark::DoNotOptimize(item->VersionID());
            benchmark::DoNotOptimize(item->Path());
            try {
                benchmark::DoNotOptimize(item->Owner()->User()->Info()->Name());
            } catch (const MetadataError&) {
            }
            benchmark::DoNotOptimize(item->CreationTime());
            benchmark::DoNotOptimize(item->ModificationTime());
            benchmark::DoNotOptimize(item->Description());
            benchmark::DoNotOptimize(item->Comments()->Count());
            benchmark::DoNotOptimize(item->Hidden());
        }
        total += timer.seconds();
        state.counters["objects"] = n;
    }
    benchratio::record("library search", total, static_cast<long>(state.iterations()));
}
BENCHMARK(BM_LibrarySearch)->Unit(benchmark::kMillisecond);

void BM_TrackerClassicList(benchmark::State& state)
{
    ReportListModel model;
    model.setColumns(ClassicListing::headers());
    NoProgress progress;
    double total = 0;
    for (auto _ : state) {
        benchratio::Timer timer;
        model.clear();
        const auto result = TrackerSearch::run(*modMain::objSession, TrackerCriteria());
        const int found = ClassicListing::fill(*result, model, progress);
        total += timer.seconds();
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = model.count();
    benchratio::record("tracker classic list", total, static_cast<long>(state.iterations()));
}
BENCHMARK(BM_TrackerClassicList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsession::runWindowBenchmarks(argc, argv, buildProject, {{"tracker classic list", "library search"}},
                                             [] { delete prefixDir; });
}
