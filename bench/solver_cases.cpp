// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The solve request, FindRoot and the floor for one engine: compiled once
// against solver (names as written) and once against solver_portable (names
// with "Portable" after the benchmark's own), and linked into one program so
// that a run measures both engines side by side.
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <string>

#include "floor_bisection.h"
#include "solver/solver.h"
#include "tests/solver/window_defaults.h"

namespace {

using Texts = std::array<std::string, 9>;

const Texts kSqrtTwo = {"-2", "0", "1", "0", "0", "0", "0", "-3", "3"};
const Texts kNoRoot = {"1", "0", "1", "0", "0", "0", "0", "0", "1"};

constexpr bool kPortable =
#if defined(POLYROOT_PORTABLE_EXTENDED) && POLYROOT_PORTABLE_EXTENDED
    true;
#else
    false;
#endif

// Inputs read through volatile so that the compiler cannot fold the search.
volatile double gLo = testing_support::kDefaultMin, gHi = testing_support::kDefaultMax;

void SolveTexts(benchmark::State& state, const Texts& texts) {
    solver::Solver s;
    for (auto _ : state) {
        solver::SampleSeed = 0;  // every iteration is the first search after start
        benchmark::DoNotOptimize(s.Solve(texts, '.'));
    }
}

void FindRootDefaults(benchmark::State& state) {
    solver::Solver s;
    const auto& a = testing_support::kDefaultCoefficients;
    s.A0 = a[0], s.A1 = a[1], s.A2 = a[2], s.A3 = a[3], s.A4 = a[4], s.A5 = a[5], s.A6 = a[6];
    for (auto _ : state) {
        const std::optional<double> r = s.FindRoot(gLo, gHi);
        benchmark::DoNotOptimize(r);
    }
}

void FloorBisection(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::FloorBisection<solver::Extended>(
            testing_support::kDefaultCoefficients, gLo, gHi, solver::kTolerance, bench::kToleranceForDoubles));
    }
}

std::string Name(const char* benchmark, const char* argument = nullptr) {
    std::string name = benchmark;
    if (kPortable) name += "Portable";
    if (argument) name = name + "/" + argument;
    return name;
}

[[maybe_unused]] const bool kRegistered = [] {
    benchmark::RegisterBenchmark(Name("SolveTexts", "defaults").c_str(), SolveTexts, testing_support::kDefaultTexts);
    benchmark::RegisterBenchmark(Name("SolveTexts", "sqrt2_sampling_then_bisection").c_str(), SolveTexts, kSqrtTwo);
    benchmark::RegisterBenchmark(Name("SolveTexts", "x2_plus_1_not_found").c_str(), SolveTexts, kNoRoot);
    benchmark::RegisterBenchmark(Name("FindRootDefaults").c_str(), FindRootDefaults);
    benchmark::RegisterBenchmark(Name("FloorBisection").c_str(), FloorBisection);
    return true;
}();

}  // namespace
