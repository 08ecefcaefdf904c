// The solve request, FindRoot and the floor with the portable engine
// (SoftExtended), registered in the same program as the hardware ones so that
// one run measures them side by side. Built against solver_portable.
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <string>

#include "floor_bisection.h"
#include "solver/solver.h"

static_assert(std::is_same_v<solver::Extended, solver::SoftExtended>, "this file measures the portable engine");

namespace {

using Texts = std::array<std::string, 9>;

const Texts kDefaults = {"-1.8875E20", "-2.9263E14", "-1.1342E8", "2.58E6", "1", "0", "0", "10650", "1000000"};
const Texts kSqrtTwo = {"-2", "0", "1", "0", "0", "0", "0", "-3", "3"};
const Texts kNoRoot = {"1", "0", "1", "0", "0", "0", "0", "0", "1"};

volatile double gLo = 10650, gHi = 1000000;

// The smallest double not below solver::kTolerance (0x1.4f8b588e368f0p-18 is below it).
constexpr double kToleranceForDoubles = 0x1.4f8b588e368f1p-18;

constexpr double kDefaultCoefficients[7] = {-1.8875E20, -2.9263E14, -1.1342E8, 2.58E6, 1, 0, 0};

void SolveTextsPortable(benchmark::State& state, const Texts& texts) {
    solver::Solver s;
    for (auto _ : state) {
        solver::SampleSeed = 0;
        benchmark::DoNotOptimize(s.Solve(texts, '.'));
    }
}
BENCHMARK_CAPTURE(SolveTextsPortable, defaults, kDefaults);
BENCHMARK_CAPTURE(SolveTextsPortable, sqrt2_sampling_then_bisection, kSqrtTwo);
BENCHMARK_CAPTURE(SolveTextsPortable, x2_plus_1_not_found, kNoRoot);

void FindRootDefaultsPortable(benchmark::State& state) {
    solver::Solver s;
    s.A0 = -1.8875E20, s.A1 = -2.9263E14, s.A2 = -1.1342E8, s.A3 = 2.58E6, s.A4 = 1;
    for (auto _ : state) {
        const std::optional<double> r = s.FindRoot(gLo, gHi);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(FindRootDefaultsPortable);

void FloorBisectionPortable(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            bench::FloorBisection<solver::Extended>(kDefaultCoefficients, gLo, gHi, solver::kTolerance,
                                                    kToleranceForDoubles));
    }
}
BENCHMARK(FloorBisectionPortable);

}  // namespace
