// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The decimal conversion of number texts, bit for bit, against glibc's
// strtold (exactly rounded into the x87 format) and MPFR's mpfr_strtofr at 64
// bits with the extended exponent range: short texts, 20 to 6,000 digits,
// powers of ten near +-500 and beyond the extended range, and exact halfway
// cases built as the decimal expansion of an odd 65-bit significand.
//
// Built against the portable engine where there is one. Random text count:
// POLYROOT_DIFF_COUNT (default below); seed: POLYROOT_DIFF_SEED.
#include <gmp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "extended_bits.h"
#include "mpfr_reference.h"
#include "operand_gen.h"
#include "solver/number_text.h"
#include "solver/solver.h"

namespace {

using diff::Bits;
using solver::Extended;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::strtoull(v, nullptr, 0) : fallback;
}

// What a text should give: no number when it overflows the extended range.
struct Expected {
    bool noNumber = false;
    Bits bits;
};

std::optional<Expected> FromStrtold(const std::string& dotted) {
    if constexpr (!diff::kHaveX87) {
        return std::nullopt;
    } else {
        const long double v = std::strtold(dotted.c_str(), nullptr);
        if (v == v && (v - v) != (v - v)) return Expected{true, {}};  // infinity
        return Expected{false, diff::Codec<long double>::Store(v)};
    }
}

Expected FromMpfr(const std::string& dotted) {
    mpfr_set_emin(diff::kExtendedEmin);
    mpfr_set_emax(diff::kExtendedEmax);
    mpfr_t x;
    mpfr_init2(x, 64);
    const int t = mpfr_strtofr(x, dotted.c_str(), nullptr, 10, MPFR_RNDN);
    mpfr_subnormalize(x, t, MPFR_RNDN);
    Expected e;
    if (mpfr_inf_p(x)) {
        e.noNumber = true;
    } else {
        e.bits = diff::MpfrExtended::Store(x).bits;
    }
    mpfr_clear(x);
    return e;
}

std::string Show(const Expected& e) { return e.noNumber ? "no number" : diff::Hex(e.bits); }

class Checker {
public:
    // `text` uses `sep`; `dotted` is the same number written with '.' for the references.
    void Check(const std::string& text, char sep, const std::string& dotted) {
        ++count_;
        const std::optional<Extended> got = solver::ParseNumberText(text, sep);
        const Expected actual = got ? Expected{false, diff::Codec<Extended>::Store(*got)} : Expected{true, {}};
        auto same = [](const Expected& a, const Expected& b) {
            return a.noNumber == b.noNumber && (a.noNumber || a.bits == b.bits);
        };
        const Expected mpfr = FromMpfr(dotted);
        std::string why;
        if (!same(actual, mpfr)) why += " MPFR " + Show(mpfr);
        if (const std::optional<Expected> x87 = FromStrtold(dotted); x87 && !same(actual, *x87))
            why += " strtold " + Show(*x87);
        if (why.empty()) return;
        if (++bad_ <= 10) {
            const std::string shown = text.size() > 120 ? text.substr(0, 60) + "...(" + std::to_string(text.size()) +
                                                              " chars)..." + text.substr(text.size() - 40)
                                                        : text;
            message_ += "'" + shown + "' gave " + Show(actual) + ", expected" + why + "\n";
        }
    }
    void Check(const std::string& dotted) { Check(dotted, '.', dotted); }

    std::uint64_t count() const { return count_; }
    void Report() const {
        std::printf("%llu texts, %llu differ\n", static_cast<unsigned long long>(count_),
                    static_cast<unsigned long long>(bad_));
    }
    std::uint64_t bad() const { return bad_; }
    const std::string& message() const { return message_; }

private:
    std::uint64_t count_ = 0, bad_ = 0;
    std::string message_;
};

std::string RandomDigits(diff::Rng& rng, std::size_t n, bool leadingNonZero) {
    std::string s;
    s.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        char c = static_cast<char>('0' + rng.Below(10));
        if (i == 0 && leadingNonZero && c == '0') c = '1';
        s.push_back(c);
    }
    // Long runs of nines and zeros sit next to rounding boundaries.
    if (n > 4 && rng.OneIn(4)) {
        const std::size_t from = 1 + rng.Below(n - 1);
        const char fill = rng.OneIn(2) ? '9' : '0';
        for (std::size_t i = from; i < n; ++i) s[i] = fill;
    }
    return s;
}

// digits with a point after `point` digits and an exponent: "123.45E-6".
std::string Compose(const std::string& digits, std::size_t point, long exponent, bool negative, char sep) {
    std::string s = negative ? "-" : "";
    s += digits.substr(0, point);
    if (point < digits.size() || point == 0) s += sep + digits.substr(point);
    if (exponent != 0) s += "E" + std::to_string(exponent);
    return s;
}

// The decimal expansion of m * 2^k as "digits" and a power of ten.
std::pair<std::string, long> Expansion(const mpz_t m, long k) {
    mpz_t n;
    mpz_init(n);
    long power = 0;
    if (k >= 0) {
        mpz_mul_2exp(n, m, static_cast<mp_bitcnt_t>(k));
    } else {
        // m * 2^k = m * 5^-k / 10^-k
        mpz_ui_pow_ui(n, 5, static_cast<unsigned long>(-k));
        mpz_mul(n, n, m);
        power = k;
    }
    std::vector<char> buf(mpz_sizeinbase(n, 10) + 2);
    mpz_get_str(buf.data(), 10, n);
    mpz_clear(n);
    return {std::string(buf.data()), power};
}

// Places the point somewhere inside the digits, keeping the value and an
// exponent the syntax accepts (at most 4999 in magnitude).
std::string PlaceInside(diff::Rng& rng, const std::string& digits, long power, char sep) {
    const long len = static_cast<long>(digits.size());
    const long first = std::max(0L, power + len - 4999), last = std::min(len, power + len + 4999);
    const long point = first + static_cast<long>(rng.Below(static_cast<std::uint64_t>(last - first + 1)));
    return Compose(digits, static_cast<std::size_t>(point), power + len - point, rng.OneIn(2), sep);
}

std::string Dotted(std::string s) {
    for (char& c : s) {
        if (c == ',') c = '.';
    }
    return s;
}

TEST(DecimalDiff, ShortTextsOnTheExactPath) {
    diff::Rng rng(EnvNumber("POLYROOT_DIFF_SEED", 0x5EED) * 7 + 1);
    Checker c;
    const std::uint64_t n = EnvNumber("POLYROOT_DIFF_COUNT", 300000) / 3;
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::size_t len = 1 + rng.Below(19);
        const std::string digits = RandomDigits(rng, len, rng.OneIn(2));
        const char sep = rng.OneIn(3) ? ',' : '.';
        const std::string t = Compose(digits, rng.Below(len + 1), rng.Between(-40, 40), rng.OneIn(2), sep);
        c.Check(t, sep, Dotted(t));
    }
    c.Report();
    EXPECT_EQ(c.bad(), 0u) << c.bad() << " of " << c.count() << " differ:\n" << c.message();
}

TEST(DecimalDiff, LongTextsAndLargePowers) {
    diff::Rng rng(EnvNumber("POLYROOT_DIFF_SEED", 0x5EED) * 7 + 2);
    Checker c;
    const std::uint64_t n = EnvNumber("POLYROOT_DIFF_COUNT", 300000) / 30;
    for (std::uint64_t i = 0; i < n; ++i) {
        std::size_t len;
        switch (rng.Below(10)) {
            case 0:
                len = 1000 + rng.Below(5001);
                break;
            case 1:
            case 2:
                len = 100 + rng.Below(900);
                break;
            default:
                len = 20 + rng.Below(80);
                break;
        }
        const std::string digits = RandomDigits(rng, len, true);
        long exponent;
        switch (rng.Below(6)) {
            case 0:
                exponent = rng.Between(480, 520);
                break;
            case 1:
                exponent = -rng.Between(480, 520);
                break;
            case 2:
                exponent = rng.Between(4900, 4999);
                break;  // near and beyond the largest extended
            case 3:
                exponent = -rng.Between(4900, 4999);
                break;  // denormals and zero
            default:
                exponent = rng.Between(-350, 350);
                break;
        }
        // The exponent counts from the point; shift it so that the value's
        // magnitude is 10^exponent whatever the length.
        const std::size_t point = 1 + rng.Below(len);
        const long written = exponent - static_cast<long>(point) + 1;
        if (written < -4999 || written > 4999) continue;  // "1E-5000" is no number by syntax alone
        const char sep = rng.OneIn(3) ? ',' : '.';
        const std::string t = Compose(digits, point, written, rng.OneIn(2), sep);
        c.Check(t, sep, Dotted(t));
    }
    // Leading zeros in the digits carry the power far below the exponent's own reach.
    for (int zeros : {100, 1000, 4000}) {
        for (long e : {-4999L, -4000L, -3000L}) {
            c.Check("0." + std::string(static_cast<std::size_t>(zeros), '0') + "36451995318824746025E" +
                    std::to_string(e));
        }
    }
    EXPECT_GT(c.count(), n / 2);
    c.Report();
    EXPECT_EQ(c.bad(), 0u) << c.bad() << " of " << c.count() << " differ:\n" << c.message();
}

// Exact ties: an odd 65-bit significand times a power of two lies halfway
// between two extended values; its decimal expansion must round to the even
// one. The same text one unit above or below in an extra last digit must
// round away from the tie.
TEST(DecimalDiff, ExactHalfwayCasesRoundToEven) {
    diff::Rng rng(EnvNumber("POLYROOT_DIFF_SEED", 0x5EED) * 7 + 3);
    Checker c;
    mpz_t m;
    mpz_init(m);
    const std::uint64_t n = EnvNumber("POLYROOT_DIFF_COUNT", 300000) / 150;
    auto checkAround = [&](const std::pair<std::string, long>& tie) {
        const auto& [digits, power] = tie;
        c.Check(PlaceInside(rng, digits, power, '.'));
        // One more digit: 10N - 1 and 10N + 1 at a power one lower.
        c.Check(PlaceInside(rng, digits + "1", power - 1, '.'));
        if (digits.back() != '0') {
            std::string below = digits;
            below.back() = static_cast<char>(below.back() - 1);
            c.Check(PlaceInside(rng, below + "9", power - 1, '.'));
        }
    };
    for (std::uint64_t i = 0; i < n; ++i) {
        // m: 65 bits, odd.
        const std::uint64_t low = rng.Next() | 1;
        mpz_set_ui(m, 1);
        mpz_mul_2exp(m, m, 64);
        mpz_add_ui(m, m, low);
        long k;
        switch (rng.Below(5)) {
            case 0:
                k = rng.Between(-8500, -8000);
                break;  // about 6,000 digits
            case 1:
                k = rng.Between(16000, 16319);
                break;  // largest values; 16319 is the last tie below overflow
            case 2:
                k = rng.Between(-1700, 1700);
                break;  // near +-500 in decimal
            default:
                k = rng.Between(-200, 200);
                break;
        }
        checkAround(Expansion(m, k));
    }
    // The overflow threshold: halfway between the largest extended value and
    // 2^16384 rounds up (the largest significand is odd), so it is no number.
    mpz_set_ui(m, 1);
    mpz_mul_2exp(m, m, 65);
    mpz_sub_ui(m, m, 1);
    checkAround(Expansion(m, 16319));
    // Denormals: halfway between multiples of the smallest denormal 2^-16445,
    // and half of it, which rounds to zero (even).
    for (unsigned long odd : {1ul, 3ul, 5ul, 0xFFFFFFFFFFFFFFFFul}) {
        mpz_set_ui(m, odd);
        checkAround(Expansion(m, -16446));
    }
    mpz_clear(m);
    c.Report();
    EXPECT_EQ(c.bad(), 0u) << c.bad() << " of " << c.count() << " differ:\n" << c.message();
}

}  // namespace
