// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// A reproducible stream of solve requests (nine texts and a decimal
// separator) for comparing engines request by request: hardware against
// portable here, and any other build of the solver (WebAssembly, another
// processor) against a table written by this one. Requests are meant to be run
// in order in one process, so that searches continue the sampling state; some
// are repeated at once for that reason.
//
// Header-only and free of the solver's types, so that any driver can use it.
// It draws with integer arithmetic and the basic double operations only (no
// pow or log from the C library, whose last bits differ between libraries), so
// every processor and C library draws the same texts.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace diff {

struct SolveRequest {
    std::array<std::string, 9> texts;  // EditA0 ... EditA6, EditMin, EditMax
    char separator = '.';
};

class SolveRequestGenerator {
public:
    explicit SolveRequestGenerator(std::uint64_t seed) : state_(seed) {}

    SolveRequest Next() {
        if (havePrevious_ && OneIn(7)) return previous_;  // the same request again: the search continues
        SolveRequest r;
        r.separator = OneIn(3) ? ',' : '.';
        switch (Below(12)) {
            case 0:
            case 1:
            case 2:
                Clustered(r);
                break;
            case 3:
            case 4:
                RandomPolynomial(r);
                break;
            case 5:
                OverflowThreshold(r);
                break;
            case 6:
                NumberThresholds(r);
                break;
            case 7:
                LargeBounds(r);
                break;
            case 8:
                Known(r);
                break;
            case 9:
                LongTexts(r);
                break;
            default:
                if (OneIn(2)) {
                    Clustered(r);
                } else {
                    RandomPolynomial(r);
                }
                Spoil(r);
                break;
        }
        if (OneIn(40)) std::swap(r.texts[7], r.texts[8]);  // min > max, mostly
        previous_ = r;
        havePrevious_ = true;
        return r;
    }

private:
    std::uint64_t NextBits() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    std::uint64_t Below(std::uint64_t n) { return NextBits() % n; }
    // Below(n) as an index: the same draw, in the size type of 32-bit targets too.
    std::size_t IndexBelow(std::uint64_t n) { return static_cast<std::size_t>(Below(n)); }
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }
    int Between(int lo, int hi) { return lo + static_cast<int>(Below(static_cast<std::uint64_t>(hi - lo + 1))); }
    double Unit() { return static_cast<double>(NextBits() >> 11) * 0x1p-53; }  // [0, 1)
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    double Sign() { return OneIn(2) ? -1.0 : 1.0; }
    // The magnitude is drawn (as the argument) before the sign: C++ leaves the
    // order of two draws in one expression open, and it must not vary.
    double Signed(double magnitude) { return Sign() * magnitude; }
    // About 10^u for u in [lo, hi): a power of ten made by multiplication
    // times a factor in [1, 10).
    double PowerOfTen(int lo, int hi) {
        const int e = Between(lo, hi - 1);
        double p = 1;
        for (int i = 0; i < (e < 0 ? -e : e); ++i) p *= 10;
        return (e < 0 ? 1 / p : p) * Uniform(1, 10);
    }

    // A double as a user might type it: %g, %E or %f at a random precision,
    // now and then with spaces around it, a "+", a lower-case exponent.
    std::string Text(double v, char sep) {
        char buf[400];
        const int precision = OneIn(3) ? 17 : Between(1, 17);
        const double mag = std::fabs(v);
        if (mag != 0 && (mag < 1e-4 || mag >= 1e15 || OneIn(4))) {
            std::snprintf(buf, sizeof buf, OneIn(3) ? "%.*e" : "%.*E", precision - 1, v);
        } else if (OneIn(2) && mag < 1e15) {
            // Enough decimals to keep some significant digits of a small value.
            int lead = 0;
            for (double m = mag; m > 0 && m < 1; m *= 10) ++lead;
            std::snprintf(buf, sizeof buf, "%.*f", lead + Between(0, 12), v);
        } else {
            std::snprintf(buf, sizeof buf, "%.*G", precision, v);
        }
        std::string s = buf;
        for (char& c : s) {
            if (c == '.') c = sep;
        }
        if (s[0] != '-' && OneIn(30)) s.insert(0, "+");
        if (OneIn(30)) s.insert(0, std::string(static_cast<std::size_t>(Between(1, 3)), ' '));
        if (OneIn(30)) s.append(std::string(static_cast<std::size_t>(Between(1, 3)), ' '));
        return s;
    }

    std::string Digits(int n) {
        std::string s;
        s.push_back(static_cast<char>('1' + Below(9)));
        while (static_cast<int>(s.size()) < n) s.push_back(static_cast<char>('0' + Below(10)));
        return s;
    }

    void SetCoefficients(SolveRequest& r, const std::array<double, 7>& a) {
        for (std::size_t i = 0; i < 7; ++i) r.texts[i] = Text(a[i], r.separator);
    }
    void SetBounds(SolveRequest& r, double lo, double hi) {
        r.texts[7] = Text(lo, r.separator);
        r.texts[8] = Text(hi, r.separator);
    }

    // Roots close together, where the sign of p near them is decided by the
    // last bits of Horner's scheme; sometimes with a double root among them.
    void Clustered(SolveRequest& r) {
        const int degree = Between(2, 6);
        const double centre = Signed(OneIn(5) ? 0.0 : PowerOfTen(-3, 6));
        const double relative = OneIn(2) ? 1e-6 : 1e-3;
        const double spacing = PowerOfTen(-9, 0) * std::max(1.0, std::fabs(centre) * relative);
        std::vector<double> roots;
        int clustered = Between(2, degree);
        if (clustered % 2 == 0 && clustered < degree && OneIn(2)) ++clustered;  // an odd count changes sign
        for (int k = 0; k < clustered; ++k)
            roots.push_back(centre + spacing * (k - clustered / 2.0 + Uniform(-0.3, 0.3)));
        if (OneIn(4)) roots[1] = roots[0];  // a double root
        while (static_cast<int>(roots.size()) < degree) roots.push_back(Signed(PowerOfTen(-2, 4)));
        // Expand the leading coefficient times the product of (x - root).
        std::array<double, 7> a{};
        a[0] = Signed(PowerOfTen(-3, 3));
        for (double root : roots) {
            for (std::size_t i = 6; i > 0; --i) a[i] = a[i - 1] - root * a[i];
            a[0] = -root * a[0];
        }
        SetCoefficients(r, a);
        const double width = spacing * clustered * PowerOfTen(-1, OneIn(3) ? 3 : 1);
        const double below = width * Uniform(0.2, 1.5);
        const double above = width * Uniform(0.2, 1.5);
        SetBounds(r, centre - below, centre + above);
    }

    void RandomPolynomial(SolveRequest& r) {
        std::array<double, 7> a{};
        const int degree = Between(0, 6);
        for (int i = 0; i <= degree; ++i) {
            if (!OneIn(4)) a[static_cast<std::size_t>(i)] = OneIn(6) ? 0.0 : Signed(PowerOfTen(-6, 8));
        }
        SetCoefficients(r, a);
        if (OneIn(2)) {
            const double lo = -PowerOfTen(-2, 4);
            SetBounds(r, lo, PowerOfTen(-2, 4));
        } else {
            const double lo = Signed(PowerOfTen(-4, 4));
            SetBounds(r, lo, OneIn(10) ? lo : lo + PowerOfTen(-6, 4));
        }
    }

    // A term a_n x^n near the largest double at the interval's ends or inside
    // it, so that an evaluation overflows or just does not.
    void OverflowThreshold(SolveRequest& r) {
        std::array<double, 7> a{};
        const int n = Between(1, 6);
        const double x = PowerOfTen(0, 300 / n);
        double xn = 1;
        for (int i = 0; i < n; ++i) xn *= x;
        double an = 1.7976931348623157e308 / xn * (1 + Signed(PowerOfTen(-17, -1)));
        if (an - an != 0) an = 1.7976931348623157e308;  // beyond the largest double
        a[static_cast<std::size_t>(n)] = Signed(an);
        if (OneIn(2)) a[0] = Signed(PowerOfTen(0, 300));
        if (OneIn(3)) {
            const auto i = static_cast<std::size_t>(Between(0, n));
            a[i] += Signed(PowerOfTen(0, 200));
        }
        SetCoefficients(r, a);
        if (OneIn(2)) {
            SetBounds(r, OneIn(2) ? -x : x * Unit(), x);
        } else {
            SetBounds(r, -x, x * Uniform(-1, 1));
        }
    }

    // Texts at the edges of the double and extended ranges, some longer than
    // 19 digits, in a coefficient or a bound.
    void NumberThresholds(SolveRequest& r) {
        RandomPolynomial(r);
        static const char* const kTexts[] = {
            "1.7976931348623157E308", "1.7976931348623158E308", "-1.7976931348623157E308",
            // (2^54 - 1) * 2^970, halfway between the largest double and 2^1024 (Python integers)
            "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330"
            "286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069"
            "855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792",
            "1.797693134862315807937289714053034150799E308", "1.797693134862315807937289714053034150798E308",
            "1.7976931348623158079E308", "1.7976931348623158080E308", "1.797693134862315708145274237317043567981E308",
            "1E308", "1E309", "1E400", "1E4932", "1.18973149535723176502E4932", "1.18973149535723176503E4932", "1E4933",
            "1E5000", "1E-308", "4.9406564584124654E-324", "2.4703282292062327E-324", "2.4703282292062328E-324",
            "1E-400", "1E-4950", "3.6451995318824746025E-4951", "1E-5000", "2.2250738585072011E-308",
            "2.2250738585072012E-308", "0.000000000000000000000000000001E-300"};
        std::string t = kTexts[Below(std::size(kTexts))];
        if (OneIn(2) && t[0] != '-') t.insert(0, "-");
        for (char& c : t) {
            if (c == '.') c = r.separator;
        }
        r.texts[IndexBelow(9)] = t;
    }

    // Bounds so large that lo - 1 rounds back to lo, found and not found.
    void LargeBounds(SolveRequest& r) {
        std::array<double, 7> a{};
        const double root = Signed(PowerOfTen(15, 22));
        switch (Below(3)) {
            case 0:
                a = {-root, 1, 0, 0, 0, 0, 0};
                break;  // x - root
            case 1:
                a = {1, 0, 1, 0, 0, 0, 0};
                break;  // x^2 + 1: none
            default:
                a = {-root * std::fabs(root), 0, 1, 0, 0, 0, 0};
                break;  // x^2 - root^2
        }
        SetCoefficients(r, a);
        const double lo = root - std::fabs(root) * Uniform(0, 1), hi = root + std::fabs(root) * Uniform(0, 1);
        SetBounds(r, OneIn(3) ? lo * 1e3 : lo, hi);
    }

    void Known(SolveRequest& r) {
        static const std::array<const char*, 9> kRequests[] = {
            {"-1.8875E20", "-2.9263E14", "-1.1342E8", "2.58E6", "1", "0", "0", "10650", "1000000"},
            {"-2", "0", "1", "0", "0", "0", "0", "-3", "3"},
            {"4", "0", "-5", "0", "1", "0", "0", "-3", "3"},
            {"1", "0", "1", "0", "0", "0", "0", "0", "1"},
            {"0", "0", "1", "0", "0", "0", "0", "-1", "1"},
            {"-2E22", "0", "1", "0", "0", "0", "0", "0", "2E11"},
            {"-1", "64", "0", "0", "0", "0", "0", "0", "1"},
            {"0.000001", "1", "0", "0", "0", "0", "0", "-1", "0.5"},
            {"-1E18", "1", "0", "0", "0", "0", "0", "0", "2E18"},
            {"0", "0", "0", "0", "0", "0", "1", "1E60", "1E61"},
            {"-5", "1", "0", "0", "0", "0", "0", "5", "5"},
        };
        const auto& k = kRequests[Below(std::size(kRequests))];
        for (std::size_t i = 0; i < 9; ++i) {
            r.texts[i] = k[i];
            for (char& c : r.texts[i]) {
                if (c == '.') c = r.separator;
            }
        }
    }

    // Coefficients and bounds typed with more than 19 digits or powers of ten
    // beyond 27, which take the long conversion.
    void LongTexts(SolveRequest& r) {
        Clustered(r);
        for (std::size_t i = 0; i < 9; ++i) {
            if (!OneIn(3)) continue;
            const int digits = OneIn(10) ? Between(100, 800) : Between(20, 60);
            std::string s = Digits(digits);
            const int point = Between(0, digits);
            s.insert(static_cast<std::size_t>(point), 1, r.separator);
            const int exponent = OneIn(3) ? Between(-330, 300) : Between(-40, 10);
            s += "E" + std::to_string(exponent);
            if (OneIn(2)) s.insert(0, "-");
            r.texts[i] = s;
        }
    }

    // Turns one text (sometimes two) into something that may be no number.
    void Spoil(SolveRequest& r) {
        static const char* const kHostile[] = {"",
                                               " ",
                                               "-",
                                               "+",
                                               ".",
                                               ",",
                                               "-.",
                                               "E5",
                                               "e",
                                               "1E",
                                               "1E-",
                                               "1e+",
                                               "- 1",
                                               "1 E5",
                                               "1.2.3",
                                               "1,2,3",
                                               "12abc",
                                               "abc",
                                               "\xEF\xBC\x91",
                                               "1\xE3\x80\x80",
                                               "\t1",
                                               "1\t",
                                               "0x10",
                                               "inf",
                                               "nan",
                                               "1E500",
                                               "1E499",
                                               "1E0000000000000500",
                                               "1E5000",
                                               "++1",
                                               "+-1",
                                               "1e5e5",
                                               "\xEF\xBD\x98",
                                               "1..",
                                               "..1",
                                               " . ",
                                               "00000000000000000000000000000000001",
                                               "-0",
                                               "+0.",
                                               "1E-4999"};
        for (int k = OneIn(4) ? 2 : 1; k > 0; --k) {
            std::string& t = r.texts[IndexBelow(9)];
            switch (Below(5)) {
                case 0:
                    t = kHostile[Below(std::size(kHostile))];
                    break;
                case 1:  // the other separator
                    for (char& c : t) {
                        if (c == '.' || c == ',') c = c == '.' ? ',' : '.';
                    }
                    break;
                case 2:
                    if (!t.empty()) t.erase(IndexBelow(t.size()), 1);
                    break;
                case 3: {
                    const std::size_t at = IndexBelow(t.size() + 1);
                    t.insert(at, 1, " +-.,eE0x"[Below(9)]);
                    break;
                }
                default:
                    for (char& c : t) {
                        if (c >= '0' && c <= '9' && OneIn(3)) c = static_cast<char>('0' + Below(10));
                    }
                    break;
            }
        }
    }

    std::uint64_t state_;
    SolveRequest previous_;
    bool havePrevious_ = false;
};

}  // namespace diff
