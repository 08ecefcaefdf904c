// Cost of a solve with the hardware engine, beside the floor (a hand-written
// bisection doing exactly the search's work, bench/floor_bisection.h) and
// Boost.Math's bisect to the same width. The portable engine's variants are in
// solver_bench_portable.cpp, linked into the same program.
#include <benchmark/benchmark.h>

#include <array>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <optional>
#include <string>

#include "floor_bisection.h"
#include "solver/solver.h"
#include "tests/solver/window_defaults.h"

namespace {

using Texts = std::array<std::string, 9>;

const Texts kSqrtTwo = {"-2", "0", "1", "0", "0", "0", "0", "-3", "3"};
const Texts kNoRoot = {"1", "0", "1", "0", "0", "0", "0", "0", "1"};

// Inputs read through volatile so that the compiler cannot fold the search.
volatile double gLo = testing_support::kDefaultMin, gHi = testing_support::kDefaultMax;

void SolveTexts(benchmark::State& state, const Texts& texts) {
    solver::Solver s;
    for (auto _ : state) {
        solver::SampleSeed = 0;  // every iteration is the first search after start
        benchmark::DoNotOptimize(s.Solve(texts, '.'));
    }
}
BENCHMARK_CAPTURE(SolveTexts, defaults, testing_support::kDefaultTexts);
BENCHMARK_CAPTURE(SolveTexts, sqrt2_sampling_then_bisection, kSqrtTwo);
BENCHMARK_CAPTURE(SolveTexts, x2_plus_1_not_found, kNoRoot);

void FindRootDefaults(benchmark::State& state) {
    solver::Solver s;
    const auto& a = testing_support::kDefaultCoefficients;
    s.A0 = a[0], s.A1 = a[1], s.A2 = a[2], s.A3 = a[3], s.A4 = a[4], s.A5 = a[5], s.A6 = a[6];
    for (auto _ : state) {
        const std::optional<double> r = s.FindRoot(gLo, gHi);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(FindRootDefaults);

void FloorBisection(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::FloorBisection<solver::Extended>(
            testing_support::kDefaultCoefficients, gLo, gHi, solver::kTolerance, bench::kToleranceForDoubles));
    }
}
BENCHMARK(FloorBisection);

long double Horner(long double x) {
    const auto& a = testing_support::kDefaultCoefficients;
    long double r = x * a[6];
    for (std::size_t i = 6; i-- > 0;) r = r * x + a[i];
    return r;
}

void BoostBisect(benchmark::State& state) {
    for (auto _ : state) {
        const long double lo = gLo, hi = gHi;
        auto done = [](long double a, long double b) { return b - a < 5e-6L; };
        std::uintmax_t iterations = 200;
        const auto r = boost::math::tools::bisect(Horner, lo, hi, done, iterations);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BoostBisect);

}  // namespace

BENCHMARK_MAIN();
