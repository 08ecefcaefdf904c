// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT
// One operation of each engine over a table of operands: the same operands in
// every row ("fixed", the default request's step near its root) or operands
// that vary from row to row ("varied": signs, exponents and significands
// drawn at random). Branches that a fixed operand predicts perfectly
// mispredict on varied ones; the search meets the varied kind.
//   Product  r * x      Sum  r + a      Quotient  r / x
//   HornerStep  r * x + a, the search's inner step (MultiplyAdd, as the search calls it)
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "solver/search.h"
#include "xorshift.h"

namespace {

constexpr std::size_t kRows = 1024;

struct Operands {
    std::vector<double> r, x, a;  // r as a product of two doubles: a full 64-bit significand in T
};

Operands MakeOperands(bool varied) {
    Operands o;
    testing_support::XorShift64Star next(0x9E3779B97F4A7C15u);
    const auto draw = [&] {
        const std::uint64_t bits = next();
        const double significand = 1.0 + static_cast<double>(bits >> 11) * 0x1p-53;
        const int exponent = static_cast<int>((bits >> 3) % 41) - 20;
        const double v = significand * static_cast<double>(std::uint64_t{1} << (exponent + 20)) * 0x1p-20;
        return (bits & 1) ? -v : v;
    };
    for (std::size_t i = 0; i < kRows; ++i) {
        if (varied) {
            o.r.push_back(draw() * draw());
            o.x.push_back(draw());
            o.a.push_back(draw());
        } else {
            // The default request's Horner step at x near its root 42505.2755:
            // r = A4 * x + A3, then r * x + A2.
            o.r.push_back(42505.27550599527 + 2.58E6);
            o.x.push_back(42505.27550599527);
            o.a.push_back(-1.1342E8);
        }
    }
    return o;
}

template <class T>
struct Table {
    explicit Table(bool varied) {
        const Operands o = MakeOperands(varied);
        for (std::size_t i = 0; i < kRows; ++i) {
            r[i] = T(o.r[i] / 3) * T(3.0);  // not a double: all 64 significand bits in use
            x[i] = T(o.x[i]);
            a[i] = T(o.a[i]);
        }
    }
    std::array<T, kRows> r, x, a, out;
};

enum class Op { kProduct, kSum, kQuotient, kHornerStep };

template <class T, Op op>
void Operation(benchmark::State& state, bool varied) {
    Table<T> t(varied);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kRows; ++i) {
            if constexpr (op == Op::kProduct) t.out[i] = t.r[i] * t.x[i];
            if constexpr (op == Op::kSum) t.out[i] = t.r[i] + t.a[i];
            if constexpr (op == Op::kQuotient) t.out[i] = t.r[i] / t.x[i];
            if constexpr (op == Op::kHornerStep) {
                using solver::search_detail::MultiplyAdd;
                t.out[i] = MultiplyAdd(t.r[i], t.x[i], t.a[i]);
            }
        }
        benchmark::DoNotOptimize(t.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRows));
}

template <Op op>
void RegisterOp(const char* name) {
    for (const bool varied : {false, true}) {
        const std::string suffix = varied ? "/varied" : "/fixed";
        benchmark::RegisterBenchmark((std::string(name) + "/x87" + suffix).c_str(), Operation<long double, op>, varied);
        benchmark::RegisterBenchmark((std::string(name) + "/SoftExtended" + suffix).c_str(),
                                     Operation<solver::SoftExtended, op>, varied);
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    RegisterOp<Op::kHornerStep>("HornerStep");
    RegisterOp<Op::kProduct>("Product");
    RegisterOp<Op::kSum>("Sum");
    RegisterOp<Op::kQuotient>("Quotient");
    return true;
}();

}  // namespace
