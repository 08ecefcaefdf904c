// The solve request, FindRoot and the floor with the portable engine
// (SoftExtended), registered in the same program as the hardware ones so that
// one run measures them side by side. Built against solver_portable.
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <string>

#include "floor_bisection.h"
#include "solver/solver.h"
#include "tests/solver/window_defaults.h"

// Times the portable engine at three depths: a whole request from nine texts, FindRoot on
// coefficients already stored as numbers, and a plain bisection as the floor. The assertion stops
// a build whose Extended is another type, which would report that engine's times under the
// Portable names.
static_assert(std::is_same_v<solver::Extended, solver::SoftExtended>, "this file measures the portable engine");

namespace {

using Texts = std::array<std::string, 9>;

// Texts run A0 to A6, then min and max: x^2 - 2 on [-3, 3] is 7 at both ends, so the ends alone
// show no sign change to bisect.
const Texts kSqrtTwo = {"-2", "0", "1", "0", "0", "0", "0", "-3", "3"};
// 1 + x^2 is at least 1 on [0, 1].
const Texts kNoRoot = {"1", "0", "1", "0", "0", "0", "0", "0", "1"};

// Volatile makes each iteration reload the bounds, so the search cannot be computed at compile
// time.
volatile double gLo = testing_support::kDefaultMin, gHi = testing_support::kDefaultMax;

void SolveTextsPortable(benchmark::State& state, const Texts& texts) {
    solver::Solver s;
    for (auto _ : state) {
        // The seed outlives a Solve call; resetting it gives each iteration the same start.
        solver::SampleSeed = 0;
        benchmark::DoNotOptimize(s.Solve(texts, '.'));
    }
}
BENCHMARK_CAPTURE(SolveTextsPortable, defaults, testing_support::kDefaultTexts);
BENCHMARK_CAPTURE(SolveTextsPortable, sqrt2_sampling_then_bisection, kSqrtTwo);
BENCHMARK_CAPTURE(SolveTextsPortable, x2_plus_1_not_found, kNoRoot);

void FindRootDefaultsPortable(benchmark::State& state) {
    solver::Solver s;
    const auto& a = testing_support::kDefaultCoefficients;
    s.A0 = a[0], s.A1 = a[1], s.A2 = a[2], s.A3 = a[3], s.A4 = a[4], s.A5 = a[5], s.A6 = a[6];
    for (auto _ : state) {
        const std::optional<double> r = s.FindRoot(gLo, gHi);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(FindRootDefaultsPortable);

void FloorBisectionPortable(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::FloorBisection<solver::Extended>(
            testing_support::kDefaultCoefficients, gLo, gHi, solver::kTolerance, bench::kToleranceForDoubles));
    }
}
BENCHMARK(FloorBisectionPortable);

}  // namespace
