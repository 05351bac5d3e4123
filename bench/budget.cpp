// SPDX-License-Identifier: MIT
#include "budget.h"

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/core/picture_store.h"

namespace {

// Keeps, for the benchmark just run, the fastest CPU time per iteration of its repetitions
// and its counters; prints nothing.
class FastestRecorder : public benchmark::BenchmarkReporter {
public:
    double fastest = 0;  // seconds per iteration, 0 when nothing ran
    benchmark::UserCounters counters;

    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0) continue;
            const double seconds = run.cpu_accumulated_time / double(run.iterations);
            if (fastest == 0 || seconds < fastest) fastest = seconds;
            counters = run.counters;
        }
    }
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The fastest CPU time per iteration of the one benchmark registered as `name`.
double RunOne(const std::string& name, benchmark::UserCounters& counters) {
    FastestRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder, "^" + name + "$");
    counters = recorder.counters;
    return recorder.fastest;
}

// The cores this program may run on.
std::vector<int> AllowedCores() {
    std::vector<int> cores;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &set)) cores.push_back(cpu);
    return cores;
}

void RunOnCore(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// The fastest time of the benchmark on any of the cores, each run kept on its one core. On a
// shared machine the same bytes are written up to twice as fast on one core as on another (how
// much of the shared cache is free there), and which core a run started on is luck.
double RunOnEachCore(const std::string& name, const std::vector<int>& cores, benchmark::UserCounters& counters) {
    if (cores.empty()) return RunOne(name, counters);
    double fastest = 0;
    for (int cpu : cores) {
        RunOnCore(cpu);
        benchmark::UserCounters those;
        const double t = RunOne(name, those);
        if (t > 0 && (fastest == 0 || t < fastest)) {
            fastest = t;
            counters = those;
        }
    }
    return fastest;
}

}  // namespace

void MemsetFloor(benchmark::State& state, size_t bytes) {
    std::vector<unsigned char, PixelAllocator<unsigned char>> buffer(bytes);  // written: faulted in
    unsigned char value = 0;
    for (auto _ : state) {
        std::memset(buffer.data(), value++, bytes);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

int RunWithBudgets(int argc, char** argv, std::initializer_list<Budget> budgets) {
    int rounds = 7;  // a burst of a neighbour's load in two or three rounds leaves the median alone
    bool filtered = false, repetitionsGiven = false, minTimeGiven = false;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--budget_rounds=", 16) == 0) {
            rounds = std::max(1, std::atoi(argv[i] + 16));
            continue;
        }
        filtered = filtered || std::strncmp(argv[i], "--benchmark_filter", 18) == 0;
        repetitionsGiven = repetitionsGiven || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
        minTimeGiven = minTimeGiven || std::strncmp(argv[i], "--benchmark_min_time", 20) == 0;
        args.push_back(argv[i]);
    }
    static char repetitions[] = "--benchmark_repetitions=3";
    static char minTime[] = "--benchmark_min_time=0.05";
    if (!filtered && !repetitionsGiven) args.push_back(repetitions);
    if (!filtered && !minTimeGiven) args.push_back(minTime);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (filtered) {  // a look at some benchmarks, e.g. under a profiler
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    const std::vector<int> cores = AllowedCores();

    // Every round runs each budget's work and then its floor (a floor shared by budgets once),
    // each on every core.
    std::vector<std::string> order;
    for (const Budget& b : budgets)
        for (const char* name : {b.work, b.floor})
            if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
    std::map<std::string, std::vector<double>> times;  // name -> its time in each round
    std::map<std::string, benchmark::UserCounters> counters;
    for (int round = 0; round < rounds; ++round)
        for (const std::string& name : order) times[name].push_back(RunOnEachCore(name, cores, counters[name]));
    benchmark::Shutdown();

    for (const std::string& name : order) {
        std::printf("%-32s %10.2f us", name.c_str(), Median(times[name]) * 1e6);
        for (const auto& [counter, value] : counters[name])
            if (!(value.flags & benchmark::Counter::kIsRate))
                std::printf("  %s %.2f", counter.c_str(), double(value.value));
        std::printf("\n");
    }
    std::vector<std::string> over;
    for (const Budget& b : budgets) {
        std::vector<double> ratios;
        for (int round = 0; round < rounds; ++round) {
            const double work = times[b.work][size_t(round)], floor = times[b.floor][size_t(round)];
            if (work > 0 && floor > 0) ratios.push_back(work / floor);
        }
        if (ratios.size() != size_t(rounds)) {
            std::printf("budget %s: not measured (limit %.2f)\n", b.name, b.limit);
            over.push_back(b.name);
            continue;
        }
        const double ratio = Median(ratios);
        std::printf("budget %s: %.2f x floor (limit %.2f)\n", b.name, ratio, b.limit);
        std::printf("spread %s: %.2f-%.2f over %d rounds (work %.2f us, floor %.2f us)\n", b.name,
                    *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                    rounds, Median(times[b.work]) * 1e6, Median(times[b.floor]) * 1e6);
        if (ratio > b.limit) over.push_back(b.name);
    }
    if (over.empty()) {
        std::printf("verdict: every budget within its limit\n");
        return 0;
    }
    std::printf("verdict: over the limit:");
    for (const std::string& name : over) std::printf(" %s", name.c_str());
    std::printf("\n");
    return 1;
}
