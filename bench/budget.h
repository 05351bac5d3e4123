// SPDX-License-Identifier: MIT
// Benchmarks with budgets. Each budget is the CPU time of some work against its floor,
// measured in rounds: in every round the work and its floor run one after the other (each the
// fastest of a few short repetitions), which gives that round's ratio, so that a neighbour's
// load or a change of core moves both alike. After the rounds, two lines per budget:
//   budget <name>: <median ratio> x floor (limit <limit>)
//   spread <name>: <lowest>-<highest> over <rounds> rounds (work <us> us, floor <us> us)
// and one verdict line. The program exits with 1 when a budget is over its limit.
//
// A new budget is a row in the list given to RunWithBudgets: its name, the registered names
// of its work and floor benchmarks, and its limit. Floors write their bytes with MemsetFloor.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <initializer_list>

struct Budget {
    const char* name;  // "edit-chain"
    const char* work;  // benchmark function names as registered
    const char* floor;
    double limit;
};

// Runs the budgets' benchmarks in rounds (5 unless --budget_rounds=N says otherwise) and
// prints their lines. With --benchmark_filter, runs the benchmarks as Google Benchmark does,
// without budgets. Returns the exit status.
int RunWithBudgets(int argc, char** argv, std::initializer_list<Budget> budgets);

// The floor: writing `bytes` bytes once with memset into a buffer kept between iterations,
// allocated as the pictures' pixels are and written once before the timing starts.
void MemsetFloor(benchmark::State& state, size_t bytes);
