// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The solve request, FindRoot and the floor with both engines side by side:
// the search template over the x87 unit's long double ("SolveTexts", as
// written) and over SoftExtended ("SolveTextsPortable").
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "floor_bisection.h"
#include "solve_requests.h"
#include "solver/search.h"
#include "varied_requests.h"
#include "window_defaults.h"

namespace {

using Texts = std::array<std::string, 9>;

const Texts kSqrtTwo = {"-2", "0", "1", "0", "0", "0", "0", "-3", "3"};
const Texts kNoRoot = {"1", "0", "1", "0", "0", "0", "0", "0", "1"};

// Inputs read through volatile so that the compiler cannot fold the search.
volatile double gLo = testing_support::kDefaultMin, gHi = testing_support::kDefaultMax;

template <class T>
void SolveTexts(benchmark::State& state, const Texts& texts) {
    solver::BasicSolver<T> s;
    for (auto _ : state) {
        solver::SampleSeed = 0;  // every iteration is the first search after start
        benchmark::DoNotOptimize(s.Solve(texts, '.'));
    }
}

template <class T>
void SolveVaried(benchmark::State& state) {
    const std::vector<diff::SolveRequest>& requests = bench::VariedRequests();
    solver::BasicSolver<T> s;
    for (auto _ : state) {
        solver::SampleSeed = 0;
        for (const diff::SolveRequest& q : requests) benchmark::DoNotOptimize(s.Solve(q.texts, q.separator));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(requests.size()));
}

template <class T>
void FindRootDefaults(benchmark::State& state) {
    solver::BasicSolver<T> s;
    const auto& a = testing_support::kDefaultCoefficients;
    s.A0 = a[0], s.A1 = a[1], s.A2 = a[2], s.A3 = a[3], s.A4 = a[4], s.A5 = a[5], s.A6 = a[6];
    for (auto _ : state) {
        std::optional<double> r = s.FindRoot(gLo, gHi);
        benchmark::DoNotOptimize(r);
    }
}

template <class T>
void FloorBisection(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::FloorBisection<T>(testing_support::kDefaultCoefficients, gLo, gHi,
                                                          solver::ExtendedTraits<T>::Tolerance(),
                                                          solver::kToleranceForDoubles));
    }
}

// Each case with the x87 unit, then with SoftExtended ("Portable" after the
// name), so that the two run next to each other.
template <class F>
void Both(const char* benchmark, const char* argument, F&& make) {
    for (const bool portable : {false, true}) {
        std::string name = std::string(benchmark) + (portable ? "Portable" : "");
        if (argument) name = name + "/" + argument;
        if (portable) {
            benchmark::RegisterBenchmark(name.c_str(), make.template operator()<solver::SoftExtended>());
        } else {
            benchmark::RegisterBenchmark(name.c_str(), make.template operator()<long double>());
        }
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    Both("SolveTexts", "defaults",
         []<class T>() { return [](benchmark::State& st) { SolveTexts<T>(st, testing_support::kDefaultTexts); }; });
    Both("SolveTexts", "sqrt2_sampling_then_bisection",
         []<class T>() { return [](benchmark::State& st) { SolveTexts<T>(st, kSqrtTwo); }; });
    Both("SolveTexts", "x2_plus_1_not_found",
         []<class T>() { return [](benchmark::State& st) { SolveTexts<T>(st, kNoRoot); }; });
    Both("SolveTexts", "varied_300", []<class T>() { return SolveVaried<T>; });
    Both("FindRootDefaults", nullptr, []<class T>() { return FindRootDefaults<T>; });
    Both("FloorBisection", nullptr, []<class T>() { return FloorBisection<T>; });
    return true;
}();

}  // namespace
