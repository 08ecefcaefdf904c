// Cost of a solve, beside the floor (a minimal hand-written bisection doing the
// same evaluations in long double) and Boost.Math's bisect to the same width.
#include <benchmark/benchmark.h>

#include <array>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <optional>
#include <string>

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

long double Horner(long double x) {
    const auto& a = testing_support::kDefaultCoefficients;
    long double r = x * a[6];
    for (std::size_t i = 6; i-- > 0;) r = r * x + a[i];
    return r;
}

// The floor: the same 38 steps, each evaluating p at the midpoint once, no
// rounding to double, no error checks.
void FloorBisection(benchmark::State& state) {
    for (auto _ : state) {
        long double lo = gLo, hi = gHi;
        long double pLo = Horner(lo), mid = lo;
        while (hi - lo >= 5e-6L) {
            mid = (lo + hi) / 2;
            const long double pMid = Horner(mid);
            if ((pMid > 0) == (pLo > 0)) {
                lo = mid;
                pLo = pMid;
            } else {
                hi = mid;
            }
            if (std::fabs(pMid) < 5e-6L) break;
        }
        benchmark::DoNotOptimize(mid);
    }
}
BENCHMARK(FloorBisection);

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
