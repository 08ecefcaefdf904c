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

namespace {

using Texts = std::array<std::string, 9>;

const Texts kDefaults = {"-1.8875E20", "-2.9263E14", "-1.1342E8", "2.58E6", "1", "0", "0", "10650", "1000000"};
const Texts kSqrtTwo = {"-2", "0", "1", "0", "0", "0", "0", "-3", "3"};
const Texts kNoRoot = {"1", "0", "1", "0", "0", "0", "0", "0", "1"};

// Inputs read through volatile so that the compiler cannot fold the search.
volatile double gLo = 10650, gHi = 1000000;

// The smallest double not below solver::kTolerance (0x1.4f8b588e368f0p-18 is below it).
constexpr double kToleranceForDoubles = 0x1.4f8b588e368f1p-18;

constexpr long double kDefaultCoefficients[7] = {-1.8875E20, -2.9263E14, -1.1342E8, 2.58E6, 1, 0, 0};

void SolveTexts(benchmark::State& state, const Texts& texts) {
    solver::Solver s;
    for (auto _ : state) {
        solver::SampleSeed = 0;  // every iteration is the first search after start
        benchmark::DoNotOptimize(s.Solve(texts, '.'));
    }
}
BENCHMARK_CAPTURE(SolveTexts, defaults, kDefaults);
BENCHMARK_CAPTURE(SolveTexts, sqrt2_sampling_then_bisection, kSqrtTwo);
BENCHMARK_CAPTURE(SolveTexts, x2_plus_1_not_found, kNoRoot);

void FindRootDefaults(benchmark::State& state) {
    solver::Solver s;
    s.A0 = -1.8875E20, s.A1 = -2.9263E14, s.A2 = -1.1342E8, s.A3 = 2.58E6, s.A4 = 1;
    for (auto _ : state) {
        const std::optional<double> r = s.FindRoot(gLo, gHi);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(FindRootDefaults);

constexpr double kDefaultCoefficientsDouble[7] = {-1.8875E20, -2.9263E14, -1.1342E8, 2.58E6, 1, 0, 0};

void FloorBisection(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::FloorBisection<solver::Extended>(kDefaultCoefficientsDouble, gLo, gHi,
                                                                         solver::kTolerance,
                                                                         kToleranceForDoubles));
    }
}
BENCHMARK(FloorBisection);

long double Horner(long double x) {
    long double r = x * kDefaultCoefficients[6];
    for (int i = 5; i >= 0; --i) r = r * x + kDefaultCoefficients[i];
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
