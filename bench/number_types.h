// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT
// Two more number types for the search template (solver/search.h), with their
// ExtendedTraits: GCC's __float128 (the software quad that aarch64 Linux uses
// as long double) and MPFR at 64 bits with the x87 exponent range and every
// result subnormalized (correctly rounded: bit-identical to the x87 unit by
// design). Benchmarks only: neither is one of the program's engines.
#pragma once

#include <mpfr.h>

#include <cstdint>

#include "solver/extended_traits.h"

namespace bench {

__extension__ typedef __float128 Quad;

// MPFR's significand in the value itself (one limb holds 64 bits), so that a
// temporary costs no allocation. Call UseX87Range() once before any value is made.
class Mpfr64 {
public:
    static void UseX87Range() {
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
    }

    Mpfr64() {
        Init();
        mpfr_set_zero(v_, 1);
    }
    Mpfr64(double d) {  // NOLINT(google-explicit-constructor): as long double converts
        Init();
        Round(mpfr_set_d(v_, d, MPFR_RNDN));
    }
    Mpfr64(const Mpfr64& o) {
        Init();
        mpfr_set(v_, o.v_, MPFR_RNDN);
    }
    Mpfr64& operator=(const Mpfr64& o) {
        mpfr_set(v_, o.v_, MPFR_RNDN);
        return *this;
    }
    ~Mpfr64() = default;  // nothing allocated

    // value = significand * 2^power, exact for a 64-bit significand.
    static Mpfr64 FromScaled(std::uint64_t significand, long power) {
        Mpfr64 r;
        r.Round(mpfr_set_ui_2exp(r.v_, static_cast<unsigned long>(significand), power, MPFR_RNDN));
        return r;
    }

    friend Mpfr64 operator+(const Mpfr64& a, const Mpfr64& b) { return Apply(mpfr_add, a, b); }
    friend Mpfr64 operator-(const Mpfr64& a, const Mpfr64& b) { return Apply(mpfr_sub, a, b); }
    friend Mpfr64 operator*(const Mpfr64& a, const Mpfr64& b) { return Apply(mpfr_mul, a, b); }
    friend Mpfr64 operator/(const Mpfr64& a, const Mpfr64& b) { return Apply(mpfr_div, a, b); }
    Mpfr64& operator+=(const Mpfr64& b) {
        Round(mpfr_add(v_, v_, b.v_, MPFR_RNDN));
        return *this;
    }
    friend bool operator<(const Mpfr64& a, const Mpfr64& b) { return mpfr_less_p(a.v_, b.v_) != 0; }
    friend bool operator==(const Mpfr64& a, const Mpfr64& b) { return mpfr_equal_p(a.v_, b.v_) != 0; }

    explicit operator double() const { return mpfr_get_d(v_, MPFR_RNDN); }

private:
    void Init() {
        mpfr_custom_init(limb_, 64);
        mpfr_custom_init_set(v_, MPFR_ZERO_KIND, 0, 64, limb_);
    }
    void Round(int ternary) { mpfr_subnormalize(v_, ternary, MPFR_RNDN); }
    template <class F>
    static Mpfr64 Apply(F f, const Mpfr64& a, const Mpfr64& b) {
        Mpfr64 r;
        r.Round(f(r.v_, a.v_, b.v_, MPFR_RNDN));
        return r;
    }

    mp_limb_t limb_[(64 + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
    mpfr_t v_;
};

}  // namespace bench

template <>
struct solver::ExtendedTraits<bench::Quad> {
    using Coefficient = bench::Quad;
    static constexpr bool kShortHorner = false;
    static constexpr bool kDoubleShortcuts = false;
    static constexpr bench::Quad Tolerance() {  // the extended tolerance, exactly
        bench::Quad t = static_cast<bench::Quad>(kToleranceSignificand);
        for (int i = 0; i < -kTolerancePowerOfTwo; ++i) t /= 2;
        return t;
    }
    static double ToDouble(bench::Quad v) { return static_cast<double>(v); }
};

template <>
struct solver::ExtendedTraits<bench::Mpfr64> {
    using Coefficient = bench::Mpfr64;
    static constexpr bool kShortHorner = false;
    static constexpr bool kDoubleShortcuts = false;
    static bench::Mpfr64 Tolerance() { return bench::Mpfr64::FromScaled(kToleranceSignificand, kTolerancePowerOfTwo); }
    static double ToDouble(const bench::Mpfr64& v) { return static_cast<double>(v); }
};
