// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Floors for the whole request and Boost.Math's bisect to the same width, in
// the program that also measures the solve, FindRoot and the floor bisection
// with both engines (solver_cases.cpp) and their single operations
// (operation_cases.cpp).
#include <benchmark/benchmark.h>

#include <array>
#include <boost/math/tools/roots.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "floor_bisection.h"
#include "solver/solver.h"
#include "window_defaults.h"

namespace {

using Texts = std::array<std::string, 9>;

// Inputs read through volatile so that the compiler cannot fold the search.
volatile double gLo = testing_support::kDefaultMin, gHi = testing_support::kDefaultMax;

// A floor for the whole request: the floor bisection plus the least text work
// a program of this kind can do, nine texts to numbers and one root to a text.
// "double": std::from_chars and std::to_chars (shortest) on doubles, less than
// the request can do (its texts convert exactly to the extended format).
// "libc_extended": strtold and snprintf("%.18Lg"), the C library's own way to
// the extended format (not the same rules as the request's texts either).
void RequestFloor(benchmark::State& state, bool libcExtended) {
    const Texts& texts = testing_support::kDefaultTexts;
    for (auto _ : state) {
        std::array<double, 9> v{};
        for (std::size_t i = 0; i < 9; ++i) {
            if (libcExtended) {
                v[i] = static_cast<double>(std::strtold(texts[i].c_str(), nullptr));
            } else {
                std::from_chars(texts[i].data(), texts[i].data() + texts[i].size(), v[i]);
            }
        }
        const std::array<double, 7> a = {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
        const double root =
            bench::FloorBisection<solver::Extended>(a, v[7], v[8], solver::kTolerance, solver::kToleranceForDoubles);
        char buffer[64];
        std::string text = "x = ";
        if (libcExtended) {
            const int n = std::snprintf(buffer, sizeof buffer, "%.18Lg", static_cast<long double>(root));
            text.append(buffer, static_cast<std::size_t>(n));
        } else {
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, root).ptr;
            text.append(buffer, end);
        }
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(RequestFloor, double, false);
BENCHMARK_CAPTURE(RequestFloor, libc_extended, true);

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
        auto r = boost::math::tools::bisect(Horner, lo, hi, done, iterations);
        benchmark::DoNotOptimize(r);  // not const: Google Benchmark 1.9 deprecates that for a pair
    }
}
BENCHMARK(BoostBisect);

}  // namespace

BENCHMARK_MAIN();
