// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The library's own solve and FindRoot, compiled once per engine into
// engine_bench, so that the hardware and the portable library run side by side
// with the copies over __float128 and MPFR.
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <string>

#include "solver/solver.h"

namespace enginebench {
inline namespace POLYROOT_ENGINE {
namespace {

using Texts = std::array<std::string, 9>;

const Texts kDefaults = {"-1.8875E20", "-2.9263E14", "-1.1342E8", "2.58E6", "1", "0", "0", "10650", "1000000"};
const Texts kSqrtTwo = {"-2", "0", "1", "0", "0", "0", "0", "-3", "3"};
const Texts kNoRoot = {"1", "0", "1", "0", "0", "0", "0", "0", "1"};

volatile double gLo = 10650, gHi = 1000000;

void Solve(benchmark::State& state, const Texts& texts) {
    solver::Solver s;
    for (auto _ : state) {
        solver::SampleSeed = 0;  // every iteration is the first search after start
        benchmark::DoNotOptimize(s.Solve(texts, '.'));
    }
}

void FindRoot(benchmark::State& state) {
    solver::Solver s;
    s.A0 = -1.8875E20, s.A1 = -2.9263E14, s.A2 = -1.1342E8, s.A3 = 2.58E6, s.A4 = 1;
    for (auto _ : state) {
        const std::optional<double> r = s.FindRoot(gLo, gHi);
        benchmark::DoNotOptimize(r);
    }
}

}  // namespace

void RegisterLibraryBenchmarks(const std::string& engine) {
    benchmark::RegisterBenchmark(("LibraryFindRoot/" + engine).c_str(), FindRoot);
    benchmark::RegisterBenchmark(("LibrarySolve/" + engine + "/defaults").c_str(),
                                 [](benchmark::State& st) { Solve(st, kDefaults); });
    benchmark::RegisterBenchmark(("LibrarySolve/" + engine + "/sqrt2_sampling_then_bisection").c_str(),
                                 [](benchmark::State& st) { Solve(st, kSqrtTwo); });
    benchmark::RegisterBenchmark(("LibrarySolve/" + engine + "/x2_plus_1_not_found").c_str(),
                                 [](benchmark::State& st) { Solve(st, kNoRoot); });
}

}  // namespace POLYROOT_ENGINE
}  // namespace enginebench
