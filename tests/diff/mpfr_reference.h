// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The extended format computed by MPFR: 64-bit precision, the exponent range
// of the x87 format and mpfr_subnormalize for its denormals, round to nearest
// with ties to even. MPFR rounds correctly by design, so it is a reference
// that shares no code or hardware with the types under test.
#pragma once

#include <mpfr.h>

#include <cstdint>
#include <string>

#include "extended_bits.h"

namespace diff {

// MPFR's exponent convention is x = m * 2^e with 1/2 <= m < 1.
constexpr mpfr_exp_t kExtendedEmax = 16384;   // largest finite (1 - 2^-64) * 2^16384
constexpr mpfr_exp_t kExtendedEmin = -16444;  // smallest denormal 2^-16445 = 1/2 * 2^-16444

// What a result looks like before it is turned into bits: MPFR's NaN has no
// payload, so a NaN result only says "some NaN".
struct Reference {
    bool nan = false;
    Bits bits;
};

class MpfrExtended {
public:
    MpfrExtended() { mpfr_inits2(64, a_, b_, r_, static_cast<mpfr_ptr>(nullptr)); }
    ~MpfrExtended() { mpfr_clears(a_, b_, r_, static_cast<mpfr_ptr>(nullptr)); }
    MpfrExtended(const MpfrExtended&) = delete;
    MpfrExtended& operator=(const MpfrExtended&) = delete;

    Reference Add(Bits x, Bits y) { return Binary(mpfr_add, x, y); }
    Reference Sub(Bits x, Bits y) { return Binary(mpfr_sub, x, y); }
    Reference Mul(Bits x, Bits y) { return Binary(mpfr_mul, x, y); }
    Reference Div(Bits x, Bits y) { return Binary(mpfr_div, x, y); }

    Reference FromUint64(std::uint64_t v) {
        UseExtendedRange();
        mpfr_set_ui(r_, static_cast<unsigned long>(v), MPFR_RNDN);  // 64 bits: exact
        return Store(r_);
    }
    Reference FromInt64(std::int64_t v) {
        UseExtendedRange();
        const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        mpfr_set_ui(r_, static_cast<unsigned long>(magnitude), MPFR_RNDN);
        if (v < 0) mpfr_neg(r_, r_, MPFR_RNDN);
        return Store(r_);
    }
    Reference FromDouble(double v) {
        UseExtendedRange();
        mpfr_set_d(r_, v, MPFR_RNDN);  // exact: 53 bits and the double range fit
        return Store(r_);
    }

    // Rounded to nearest double, denormals and overflow to infinity included
    // (mpfr_get_d rounds once, at the precision the double result has).
    double ToDouble(Bits x) {
        UseExtendedRange();
        Load(a_, x);
        return mpfr_get_d(a_, MPFR_RNDN);
    }

    // -2 unordered, -1 less, 0 equal, 1 greater.
    int Compare(Bits x, Bits y) {
        UseExtendedRange();
        Load(a_, x);
        Load(b_, y);
        if (mpfr_unordered_p(a_, b_)) return -2;
        if (mpfr_less_p(a_, b_)) return -1;
        if (mpfr_equal_p(a_, b_)) return 0;
        return 1;
    }

    // For messages: the exact value in hex-float and 21 significant digits.
    std::string Describe(Bits x) {
        UseExtendedRange();
        Load(a_, x);
        char buf[160];
        mpfr_snprintf(buf, sizeof buf, "%Ra (%.21Rg)", a_, a_);
        return buf;
    }

    static void Load(mpfr_ptr dst, Bits x) {
        const bool negative = SignOf(x);
        const int field = ExponentField(x);
        if (field == kMaxExponent) {
            if ((x.significand << 1) == 0) {
                mpfr_set_inf(dst, negative ? -1 : 1);
            } else {
                mpfr_set_nan(dst);
            }
            return;
        }
        // A denormal's unit is that of the smallest normal exponent.
        const long exponent = (field == 0 ? 1 : field) - kBias - 63;
        mpfr_set_ui_2exp(dst, static_cast<unsigned long>(x.significand), exponent, MPFR_RNDN);
        if (negative) mpfr_neg(dst, dst, MPFR_RNDN);
    }

    static Reference Store(mpfr_srcptr v) {
        Reference out;
        if (mpfr_nan_p(v)) {
            out.nan = true;
            out.bits = kRealIndefinite;
            return out;
        }
        const std::uint16_t sign = mpfr_signbit(v) ? std::uint16_t{0x8000} : std::uint16_t{0};
        if (mpfr_inf_p(v)) {
            out.bits = {static_cast<std::uint16_t>(sign | kMaxExponent), kIntegerBit};
        } else if (mpfr_zero_p(v)) {
            out.bits = {sign, 0};
        } else {
            // v = 0.m * 2^e with a 64-bit m, so the x87 exponent field is e - 1 + bias.
            const long e = static_cast<long>(mpfr_get_exp(v));
            mpz_t z;
            mpz_init(z);
            mpfr_get_z_2exp(z, v);
            mpz_abs(z, z);
            std::uint64_t m = mpz_get_ui(z);
            mpz_clear(z);
            long field = e - 1 + kBias;
            if (field <= 0) {
                // Denormal: subnormalize left only the bits that fit here.
                m >>= 1 - field;
                field = 0;
            }
            out.bits = {static_cast<std::uint16_t>(sign | field), m};
        }
        return out;
    }

private:
    using BinaryOp = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

    static void UseExtendedRange() {
        mpfr_set_emin(kExtendedEmin);
        mpfr_set_emax(kExtendedEmax);
    }

    Reference Binary(BinaryOp op, Bits x, Bits y) {
        UseExtendedRange();
        Load(a_, x);
        Load(b_, y);
        const int t = op(r_, a_, b_, MPFR_RNDN);
        mpfr_subnormalize(r_, t, MPFR_RNDN);
        return Store(r_);
    }

    mpfr_t a_, b_, r_;
};

}  // namespace diff
