// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The search over other extended-precision types, side by side: the x87
// unit's long double, our SoftExtended, GCC's __float128 and MPFR at 64 bits
// with the x87 range (bench/number_types.h). Every type runs the library's one
// search template (solver/search.h); the whole-request rows convert the texts
// and write the result with the library's own functions for every type, so
// they differ only in the search.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "number_types.h"
#include "solver/fp_regime.h"
#include "solver/search.h"

namespace {

using Texts = std::array<std::string, 9>;
using bench::Mpfr64;
using bench::Quad;
using solver::SoftExtended;

// The solve request around the search over T: the texts converted with the
// x87 engine's conversion (the same doubles as the portable one's).
template <class T>
std::string SolveWith(solver::BasicSolver<T>& s, const Texts& texts) {
    double* const coefficients[] = {&s.A0, &s.A1, &s.A2, &s.A3, &s.A4, &s.A5, &s.A6};
    for (std::size_t i = 0; i < 7; ++i) *coefficients[i] = solver::ConvertNumberTextAs<long double>(texts[i], '.');
    const double min = solver::ConvertNumberTextAs<long double>(texts[7], '.');
    const double max = solver::ConvertNumberTextAs<long double>(texts[8], '.');
    if (min > max) return solver::kNotFoundText;
    const std::optional<double> root = s.FindRoot(min, max);
    if (!root) return solver::kNotFoundText;
    return std::string(solver::kRootPrefix) + solver::FormatRoot(*root, '.');
}

// ---- benchmarks ---------------------------------------------------------------

const Texts kDefaults = {"-1.8875E20", "-2.9263E14", "-1.1342E8", "2.58E6", "1", "0", "0", "10650", "1000000"};
const Texts kSqrtTwo = {"-2", "0", "1", "0", "0", "0", "0", "-3", "3"};
const Texts kNoRoot = {"1", "0", "1", "0", "0", "0", "0", "0", "1"};

volatile double gLo = 10650, gHi = 1000000;

template <class T>
void SetDefaults(solver::BasicSolver<T>& s) {
    s.A0 = -1.8875E20, s.A1 = -2.9263E14, s.A2 = -1.1342E8, s.A3 = 2.58E6, s.A4 = 1, s.A5 = 0, s.A6 = 0;
}

template <class T>
void FindRoot(benchmark::State& state) {
    solver::BasicSolver<T> s;
    SetDefaults(s);
    for (auto _ : state) {
        std::optional<double> r = s.FindRoot(gLo, gHi);
        benchmark::DoNotOptimize(r);
    }
}

template <class T>
void Solve(benchmark::State& state, const Texts& texts) {
    solver::BasicSolver<T> s;
    for (auto _ : state) {
        solver::SampleSeed = 0;  // every iteration is the first search after start
        benchmark::DoNotOptimize(SolveWith(s, texts));
    }
}

template <class T>
void RegisterType(const std::string& name) {
    benchmark::RegisterBenchmark(("FindRoot/" + name).c_str(), FindRoot<T>);
    benchmark::RegisterBenchmark(("Solve/" + name + "/defaults").c_str(),
                                 [](benchmark::State& st) { Solve<T>(st, kDefaults); });
    benchmark::RegisterBenchmark(("Solve/" + name + "/sqrt2_sampling_then_bisection").c_str(),
                                 [](benchmark::State& st) { Solve<T>(st, kSqrtTwo); });
    benchmark::RegisterBenchmark(("Solve/" + name + "/x2_plus_1_not_found").c_str(),
                                 [](benchmark::State& st) { Solve<T>(st, kNoRoot); });
}

// A dependent multiply-add-divide chain: the raw cost of one step of each type.
constexpr int kChain = 1000;

template <class T>
void Chain(benchmark::State& state) {
    const T a = T(gLo / 10649.99), b = T(0.5), c = T(gLo / 10649.98);
    for (auto _ : state) {
        T x = T(1.0);
        for (int i = 0; i < kChain; ++i) x = (x * a + b) / c;
        benchmark::DoNotOptimize(x);
    }
    state.SetItemsProcessed(state.iterations() * kChain);
}

// Every type must do the library's work: the same outcome texts as the x87
// engine's Solve for the measured requests, and for the 64-bit types the same
// root to the last bit.
template <class T>
bool SameAsLibrary(const char* name) {
    bool ok = true;
    for (const Texts* texts : {&kDefaults, &kSqrtTwo, &kNoRoot}) {
        solver::BasicSolver<T> s;
        solver::BasicSolver<long double> library;
        solver::SampleSeed = 0;
        const std::string want = library.Solve(*texts, '.');
        solver::SampleSeed = 0;
        const std::string got = SolveWith(s, *texts);
        if (got != want) {
            std::fprintf(stderr, "%s gives %s, the x87 engine %s\n", name, got.c_str(), want.c_str());
            ok = false;
        }
    }
    return ok;
}

template <class T>
bool SameRoot(const char* name) {
    solver::BasicSolver<T> s;
    solver::BasicSolver<long double> library;
    SetDefaults(s);
    SetDefaults(library);
    const double want = *library.FindRoot(gLo, gHi);
    const double got = *s.FindRoot(gLo, gHi);
    if (got != want) std::fprintf(stderr, "%s's root %a differs from the x87 engine's %a\n", name, got, want);
    return got == want;
}

}  // namespace

int main(int argc, char** argv) {
    solver::SetFloatingPointRegime();
    Mpfr64::UseX87Range();
    const bool ok = SameAsLibrary<SoftExtended>("SoftExtended") && SameAsLibrary<Quad>("float128") &&
                    SameAsLibrary<Mpfr64>("MPFR") && SameRoot<SoftExtended>("SoftExtended") && SameRoot<Mpfr64>("MPFR");
    if (!ok) return 1;
    RegisterType<long double>("x87");
    RegisterType<SoftExtended>("SoftExtended");
    RegisterType<Quad>("float128");
    RegisterType<Mpfr64>("MPFR");
    benchmark::RegisterBenchmark("Chain/x87", Chain<long double>);
    benchmark::RegisterBenchmark("Chain/SoftExtended", Chain<SoftExtended>);
    benchmark::RegisterBenchmark("Chain/float128", Chain<Quad>);
    benchmark::RegisterBenchmark("Chain/MPFR", Chain<Mpfr64>);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
