// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The search over other extended-precision types, side by side: the x87
// unit's long double, our SoftExtended, GCC's __float128 (the software quad that
// aarch64 Linux uses as long double) and MPFR at 64 bits with the x87 exponent
// range and mpfr_subnormalize (correctly rounded, the tests' reference).
//
// FindRoot and PolyValue below are a faithful copy of solver::Solver's
// algorithm written once over a type T (MPFR by hand with preallocated
// variables, so that it pays for arithmetic and not for allocation). The
// whole-request rows convert the texts and write the result with the
// library's own functions for every type, so they differ only in the search.
// The library's own solve with each engine comes first (engine_bench_library.cpp).
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "solver/fp_regime.h"
#include "solver/number_text.h"
#include "solver/result_text.h"
#include "solver/soft_extended.h"
#include "solver/solver.h"

namespace {

using Texts = std::array<std::string, 9>;
__extension__ typedef __float128 Quad;

// The extended value nearest to 5E-6, exactly as the solver's tolerance.
constexpr std::uint64_t kToleranceSignificand = 0xA7C5AC471B478423u;
constexpr int kToleranceExponent = 0x3FED - 16383 - 63;
// The smallest double not below it: |p(mid)|, a double, is compared with this.
constexpr double kToleranceForDoubles = 0x1.4f8b588e368f1p-18;

// ---- the copy of the search over T -------------------------------------------

template <class T>
struct Arith;

template <>
struct Arith<long double> {
    static long double Tolerance() { return 5e-6L; }
    static double ToDouble(long double v) { return static_cast<double>(v); }
};

template <>
struct Arith<solver::SoftExtended> {
    static solver::SoftExtended Tolerance() { return solver::SoftExtended::FromBits(0x3FED, kToleranceSignificand); }
    static double ToDouble(solver::SoftExtended v) { return static_cast<double>(v); }
};

template <>
struct Arith<Quad> {
    static Quad Tolerance() {
        Quad t = static_cast<Quad>(kToleranceSignificand);
        for (int i = 0; i < -kToleranceExponent; ++i) t /= 2;  // exact
        return t;
    }
    static double ToDouble(Quad v) { return static_cast<double>(v); }
};

bool SameSign(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }
bool OppositeSigns(double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

double CheckedDouble(double d) {
    if (d - d != 0) throw solver::EOverflow(solver::kOverflowMessage);  // infinity or NaN
    return d;
}

template <class T>
class CopySolver {
public:
    double A0 = 0, A1 = 0, A2 = 0, A3 = 0, A4 = 0, A5 = 0, A6 = 0;
    std::uint32_t seed = 0;

    double PolyValue(double x) const {
        const T xe = x;
        T r = xe * T(A6);
        r += T(A5);
        r = r * xe + T(A4);
        r = r * xe + T(A3);
        r = r * xe + T(A2);
        r = r * xe + T(A1);
        r = r * xe + T(A0);
        return CheckedDouble(Arith<T>::ToDouble(r));
    }

    T Next() {
        seed = seed * 134775813u + 1u;
        return T(static_cast<double>(seed)) / T(4294967296.0);
    }

    std::optional<double> FindRoot(double lo, double hi) {
        const T tolerance = Arith<T>::Tolerance();
        double pLo = PolyValue(lo);
        const double pHi = PolyValue(hi);
        if (SameSign(pLo, pHi)) {
            bool bracketed = false;
            const T width = T(hi) - T(lo);
            for (int k = 0; k < solver::kMaxSamples && !bracketed; ++k) {
                const T u = Next();
                const double e = CheckedDouble(Arith<T>::ToDouble(T(lo) + u * width));
                if (OppositeSigns(pLo, PolyValue(e))) {
                    hi = e;
                    bracketed = true;
                }
            }
            if (!bracketed) return std::nullopt;
        }
        for (;;) {
            const double mid = CheckedDouble(Arith<T>::ToDouble((T(lo) + T(hi)) / T(2.0)));
            const double pMid = PolyValue(mid);
            if (SameSign(pMid, pLo)) {
                if (mid == lo) return mid;
                lo = mid;
                pLo = pMid;
            } else {
                if (mid == hi) return mid;
                hi = mid;
            }
            if (T(hi) - T(lo) < tolerance) return mid;
            if ((pMid < 0 ? -pMid : pMid) < kToleranceForDoubles) return mid;
        }
    }
};

// MPFR: 64 bits, x87 exponent range, every result subnormalized.
class MpfrSolver {
public:
    double A0 = 0, A1 = 0, A2 = 0, A3 = 0, A4 = 0, A5 = 0, A6 = 0;
    std::uint32_t seed = 0;

    MpfrSolver() {
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
        mpfr_inits2(64, r_, x_, c_, a_, b_, tol_, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_ui_2exp(tol_, static_cast<unsigned long>(kToleranceSignificand), kToleranceExponent, MPFR_RNDN);
    }
    ~MpfrSolver() { mpfr_clears(r_, x_, c_, a_, b_, tol_, static_cast<mpfr_ptr>(nullptr)); }
    MpfrSolver(const MpfrSolver&) = delete;
    MpfrSolver& operator=(const MpfrSolver&) = delete;

    double PolyValue(double x) {
        mpfr_set_d(x_, x, MPFR_RNDN);
        mpfr_set_d(c_, A6, MPFR_RNDN);
        Round(mpfr_mul(r_, x_, c_, MPFR_RNDN), r_);
        AddDouble(A5);
        for (double a : {A4, A3, A2, A1, A0}) {
            Round(mpfr_mul(r_, r_, x_, MPFR_RNDN), r_);
            AddDouble(a);
        }
        return CheckedDouble(mpfr_get_d(r_, MPFR_RNDN));
    }

    std::optional<double> FindRoot(double lo, double hi) {
        double pLo = PolyValue(lo);
        const double pHi = PolyValue(hi);
        if (SameSign(pLo, pHi)) {
            bool bracketed = false;
            mpfr_set_d(a_, hi, MPFR_RNDN);
            mpfr_set_d(b_, lo, MPFR_RNDN);
            Round(mpfr_sub(a_, a_, b_, MPFR_RNDN), a_);  // width, kept in a_
            for (int k = 0; k < solver::kMaxSamples && !bracketed; ++k) {
                seed = seed * 134775813u + 1u;
                mpfr_set_ui_2exp(c_, seed, -32, MPFR_RNDN);  // exact
                Round(mpfr_mul(c_, c_, a_, MPFR_RNDN), c_);
                Round(mpfr_add(c_, c_, b_, MPFR_RNDN), c_);
                const double e = CheckedDouble(mpfr_get_d(c_, MPFR_RNDN));
                if (OppositeSigns(pLo, PolyValue(e))) {
                    hi = e;
                    bracketed = true;
                }
            }
            if (!bracketed) return std::nullopt;
        }
        for (;;) {
            mpfr_set_d(a_, lo, MPFR_RNDN);
            mpfr_set_d(b_, hi, MPFR_RNDN);
            Round(mpfr_add(a_, a_, b_, MPFR_RNDN), a_);
            Round(mpfr_div_2ui(a_, a_, 1, MPFR_RNDN), a_);
            const double mid = CheckedDouble(mpfr_get_d(a_, MPFR_RNDN));
            const double pMid = PolyValue(mid);
            if (SameSign(pMid, pLo)) {
                if (mid == lo) return mid;
                lo = mid;
                pLo = pMid;
            } else {
                if (mid == hi) return mid;
                hi = mid;
            }
            mpfr_set_d(a_, hi, MPFR_RNDN);
            mpfr_set_d(b_, lo, MPFR_RNDN);
            Round(mpfr_sub(a_, a_, b_, MPFR_RNDN), a_);
            if (mpfr_less_p(a_, tol_)) return mid;
            if ((pMid < 0 ? -pMid : pMid) < kToleranceForDoubles) return mid;
        }
    }

private:
    static void Round(int ternary, mpfr_ptr v) { mpfr_subnormalize(v, ternary, MPFR_RNDN); }
    void AddDouble(double a) {
        mpfr_set_d(c_, a, MPFR_RNDN);
        Round(mpfr_add(r_, r_, c_, MPFR_RNDN), r_);
    }

    mpfr_t r_, x_, c_, a_, b_, tol_;
};

// The solve request around a copy: the library's conversions and result text.
template <class S>
std::string SolveWith(S& s, const Texts& texts) {
    double* const coefficients[] = {&s.A0, &s.A1, &s.A2, &s.A3, &s.A4, &s.A5, &s.A6};
    for (std::size_t i = 0; i < 7; ++i) *coefficients[i] = solver::ConvertNumberText(texts[i], '.');
    const double min = solver::ConvertNumberText(texts[7], '.');
    const double max = solver::ConvertNumberText(texts[8], '.');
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

template <class S>
void SetDefaults(S& s) {
    s.A0 = -1.8875E20, s.A1 = -2.9263E14, s.A2 = -1.1342E8, s.A3 = 2.58E6, s.A4 = 1, s.A5 = 0, s.A6 = 0;
}

template <class S>
void CopyFindRoot(benchmark::State& state) {
    S s;
    SetDefaults(s);
    for (auto _ : state) {
        const std::optional<double> r = s.FindRoot(gLo, gHi);
        benchmark::DoNotOptimize(r);
    }
}

template <class S>
void CopySolve(benchmark::State& state, const Texts& texts) {
    S s;
    for (auto _ : state) {
        s.seed = 0;  // every iteration is the first search after start
        benchmark::DoNotOptimize(SolveWith(s, texts));
    }
}

template <class S>
void RegisterEngine(const std::string& name) {
    benchmark::RegisterBenchmark(("CopyFindRoot/" + name).c_str(), CopyFindRoot<S>);
    benchmark::RegisterBenchmark(("CopySolve/" + name + "/defaults").c_str(),
                                 [](benchmark::State& st) { CopySolve<S>(st, kDefaults); });
    benchmark::RegisterBenchmark(("CopySolve/" + name + "/sqrt2_sampling_then_bisection").c_str(),
                                 [](benchmark::State& st) { CopySolve<S>(st, kSqrtTwo); });
    benchmark::RegisterBenchmark(("CopySolve/" + name + "/x2_plus_1_not_found").c_str(),
                                 [](benchmark::State& st) { CopySolve<S>(st, kNoRoot); });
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

void ChainMpfr(benchmark::State& state) {
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    mpfr_t x, a, b, c;
    mpfr_inits2(64, x, a, b, c, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(a, gLo / 10649.99, MPFR_RNDN);
    mpfr_set_d(b, 0.5, MPFR_RNDN);
    mpfr_set_d(c, gLo / 10649.98, MPFR_RNDN);
    for (auto _ : state) {
        mpfr_set_d(x, 1.0, MPFR_RNDN);
        for (int i = 0; i < kChain; ++i) {
            mpfr_subnormalize(x, mpfr_mul(x, x, a, MPFR_RNDN), MPFR_RNDN);
            mpfr_subnormalize(x, mpfr_add(x, x, b, MPFR_RNDN), MPFR_RNDN);
            mpfr_subnormalize(x, mpfr_div(x, x, c, MPFR_RNDN), MPFR_RNDN);
        }
        benchmark::DoNotOptimize(x);
    }
    state.SetItemsProcessed(state.iterations() * kChain);
    mpfr_clears(x, a, b, c, static_cast<mpfr_ptr>(nullptr));
}

// The copies must do the library's work: same outcome texts for the measured
// requests, and for the two 64-bit types the same root to the last bit.
template <class S>
bool SameAsLibrary(const char* name) {
    bool ok = true;
    for (const Texts* texts : {&kDefaults, &kSqrtTwo, &kNoRoot}) {
        S copy;
        solver::Solver library;
        solver::SampleSeed = 0;
        const std::string want = library.Solve(*texts, '.');
        const std::string got = SolveWith(copy, *texts);
        if (got != want) {
            std::fprintf(stderr, "%s: copy gives %s, library %s\n", name, got.c_str(), want.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

namespace enginebench {
namespace x87_engine {
void RegisterLibraryBenchmarks(const std::string& engine);
}
namespace portable_engine {
void RegisterLibraryBenchmarks(const std::string& engine);
}
}  // namespace enginebench

int main(int argc, char** argv) {
    solver::SetFloatingPointRegime();
    const bool ok = SameAsLibrary<CopySolver<long double>>("x87") &&
                    SameAsLibrary<CopySolver<solver::SoftExtended>>("SoftExtended") &&
                    SameAsLibrary<CopySolver<Quad>>("float128") && SameAsLibrary<MpfrSolver>("MPFR");
    if (!ok) return 1;
    {
        CopySolver<solver::SoftExtended> soft;
        CopySolver<long double> x87;
        MpfrSolver mpfr;
        solver::Solver library;
        SetDefaults(soft);
        SetDefaults(x87);
        SetDefaults(mpfr);
        SetDefaults(library);
        const double want = *library.FindRoot(gLo, gHi);
        for (double got : {*soft.FindRoot(gLo, gHi), *x87.FindRoot(gLo, gHi), *mpfr.FindRoot(gLo, gHi)}) {
            if (got != want) {
                std::fprintf(stderr, "a copy's root %a differs from the library's %a\n", got, want);
                return 1;
            }
        }
    }
    enginebench::x87_engine::RegisterLibraryBenchmarks("x87");
    enginebench::portable_engine::RegisterLibraryBenchmarks("portable");
    RegisterEngine<CopySolver<long double>>("x87");
    RegisterEngine<CopySolver<solver::SoftExtended>>("SoftExtended");
    RegisterEngine<CopySolver<Quad>>("float128");
    RegisterEngine<MpfrSolver>("MPFR");
    benchmark::RegisterBenchmark("Chain/x87", Chain<long double>);
    benchmark::RegisterBenchmark("Chain/SoftExtended", Chain<solver::SoftExtended>);
    benchmark::RegisterBenchmark("Chain/float128", Chain<Quad>);
    benchmark::RegisterBenchmark("Chain/MPFR", ChainMpfr);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
