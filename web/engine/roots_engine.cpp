// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "web/engine/roots_engine.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <exception>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "roots/real_roots.h"
#include "solver/number_text.h"
#include "solver/result_text.h"
#include "solver/solver.h"

namespace {

// Holds one equation in two forms, nine doubles and the exact decimals of the same texts, and
// answers questions about its roots and its graph. The caller fills the doubles, digits and
// decimals first; polyroots_find then builds g_exact from them and collects the roots.
// polyroots_points reads that same g_exact, so it has to follow a find, while the curve, the
// values and the pick texts need only the doubles. Results stay in buffers here and are handed out
// as pointers, each good until a later call refills its buffer.
double g_request[9] = {};
std::vector<char> g_digits;
// With a count of -1 TakeExact falls back to the double, so a caller that fills in only the nine
// doubles still gets an answer.
std::int32_t g_decimals[27] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                               -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// The equation of the last polyroots_find, as the roots' library took it.
std::array<roots::ExactNumber, 9> g_exact;
// Bit i stands for text i, so text 2 alone gives the value 4.
std::uint32_t g_rounded = 0;
std::uint32_t g_flags = 0;
std::vector<double> g_x;
std::vector<std::int32_t> g_multiplicities;
std::string g_texts;
std::vector<double> g_pointX;
std::vector<std::int32_t> g_pointKinds;
std::vector<double> g_pointValues;
std::vector<double> g_curve;
std::string g_pointText;
std::string g_pick;

double Min() { return g_request[7]; }
double Max() { return g_request[8]; }

// Built anew from g_request on each call, so a change to the doubles shows in the next curve or
// value without another find.
solver::Solver Equation() {
    solver::Solver p;
    p.A0 = g_request[0], p.A1 = g_request[1], p.A2 = g_request[2], p.A3 = g_request[3];
    p.A4 = g_request[4], p.A5 = g_request[5], p.A6 = g_request[6];
    return p;
}

// Text i's exact number: its decimal within the roots' limits, else its double.
roots::ExactNumber TakeExact(std::size_t i, std::size_t& digitsAt) {
    const std::int32_t count = g_decimals[3 * i + 1];
    if (count < 0) return roots::ExactNumber::Of(g_request[i]);
    roots::ExactNumber n;
    n.negative = g_decimals[3 * i] != 0;
    // Compares with the room left rather than adding to digitsAt. With 10 bytes held and digitsAt
    // at 7, a count of 3 passes and 4 throws. digitsAt moves only after this check, so the
    // subtraction cannot go below zero.
    if (static_cast<std::size_t>(count) > g_digits.size() - digitsAt) {
        throw std::invalid_argument("polyroots_find: more digits than their room holds");
    }
    n.digits.assign(g_digits.data() + digitsAt, static_cast<std::size_t>(count));
    n.power10 = g_decimals[3 * i + 2];
    // Has to advance before the limits are tested: a text that ends up as its double still
    // occupies its digits, and the next text's digits begin after them.
    digitsAt += static_cast<std::size_t>(count);
    if (roots::WithinLimits(n)) return n;
    // Set only for a decimal beyond the limits; a negative count returned earlier and leaves the
    // bit clear.
    g_rounded |= 1u << i;
    return roots::ExactNumber::Of(g_request[i]);
}

std::array<roots::ExactNumber, 7> Coefficients() {
    return {g_exact[0], g_exact[1], g_exact[2], g_exact[3], g_exact[4], g_exact[5], g_exact[6]};
}

// The multiplicities in order: what the page compares between the typed and the doubles' roots.
std::vector<int> Multiplicities(const roots::RealRoots& r) {
    std::vector<int> m;
    // A root's multiplicity is at least 1, so a lone 0 keeps "every x" distinct from the empty
    // list of an equation without roots.
    if (r.everyX) m.push_back(0);
    for (const roots::Root& root : r.roots) m.push_back(root.multiplicity);
    return m;
}

}  // namespace

extern "C" {

double* polyroots_request(void) { return g_request; }

char* polyroots_digits(std::uint32_t capacity) {
    if (g_digits.size() < capacity) g_digits.resize(capacity);
    return g_digits.data();
}

std::int32_t* polyroots_decimals(void) { return g_decimals; }

int polyroots_find(int separator) {
    g_x.clear();
    g_multiplicities.clear();
    g_texts.clear();
    g_rounded = 0;
    g_flags = 0;
    // The caller is JavaScript, which cannot catch a C++ exception.
    try {
        std::size_t digitsAt = 0;
        // Must run in text order, because each call moves digitsAt to where the next text's digits
        // start.
        for (std::size_t i = 0; i < g_exact.size(); ++i) g_exact[i] = TakeExact(i, digitsAt);
        const roots::RealRoots found = roots::FindRealRoots(Coefficients(), g_exact[7], g_exact[8]);
        const std::array<double, 7> doubles = {g_request[0], g_request[1], g_request[2], g_request[3],
                                               g_request[4], g_request[5], g_request[6]};
        // The doubles are searched separately, and only over a non-empty interval; a NaN bound
        // fails this test too.
        if (Min() <= Max()) {
            const roots::RealRoots ofDoubles = roots::FindRealRoots(doubles, Min(), Max());
            // Positions are left out of the comparison, since rounding the coefficients may shift
            // a root slightly. What counts is a change of structure: a double root, {2}, that
            // splits into {1, 1} or vanishes sets the flag.
            if (Multiplicities(found) != Multiplicities(ofDoubles)) g_flags |= POLYROOTS_DOUBLES_DIFFER;
        }
        // Compares the exact bounds, not the doubles: two bounds that differ only far beyond a
        // double's precision round to the same double, yet min may still be the larger.
        if (roots::Compare(g_exact[7], g_exact[8]) > 0) g_flags |= POLYROOTS_EMPTY;
        // Comes after the flags so that they hold for this answer too; the root lists stay empty.
        if (found.everyX) return -1;
        for (const roots::Root& r : found.roots) {
            g_x.push_back(r.x);
            g_multiplicities.push_back(r.multiplicity);
            g_texts += solver::kRootPrefix;
            solver::AppendRoot(g_texts, r.x, static_cast<char>(separator));
            g_texts += '\n';
        }
        return static_cast<int>(g_x.size());
    } catch (const std::exception& e) {
        // Drops whatever was collected before the throw, so no partial list is left beside the
        // message in g_texts.
        g_x.clear();
        g_multiplicities.clear();
        g_texts = e.what();
        return -2;
    }
}

std::uint32_t polyroots_rounded(void) { return g_rounded; }

std::uint32_t polyroots_flags(void) { return g_flags; }

const double* polyroots_x(void) { return g_x.data(); }

const std::int32_t* polyroots_multiplicities(void) { return g_multiplicities.data(); }

const char* polyroots_texts(void) { return g_texts.c_str(); }

std::uint32_t polyroots_texts_length(void) { return static_cast<std::uint32_t>(g_texts.size()); }

int polyroots_points(void) {
    g_pointX.clear();
    g_pointKinds.clear();
    g_pointValues.clear();
    try {
        const solver::Solver p = Equation();
        for (const roots::PointOfInterest& point :
             roots::FindPointsOfInterest(Coefficients(), g_exact[7], g_exact[8])) {
            g_pointX.push_back(point.x);
            g_pointKinds.push_back(point.kind == roots::PointOfInterest::Kind::kMaximum   ? POLYROOTS_MAXIMUM
                                   : point.kind == roots::PointOfInterest::Kind::kMinimum ? POLYROOTS_MINIMUM
                                                                                          : POLYROOTS_INFLECTION);
            // The position comes from the exact equation but the value from the doubles, the same
            // ones polyroots_curve draws with.
            g_pointValues.push_back(p.ClippedValue(point.x));
        }
        return static_cast<int>(g_pointX.size());
    } catch (const std::exception& e) {
        g_pointX.clear();
        g_pointKinds.clear();
        g_pointValues.clear();
        // The message takes the place of the last find's root texts; that find's roots and
        // multiplicities stay.
        g_texts = e.what();
        return -2;
    }
}

const double* polyroots_point_x(void) { return g_pointX.data(); }

const std::int32_t* polyroots_point_kinds(void) { return g_pointKinds.data(); }

const double* polyroots_point_values(void) { return g_pointValues.data(); }

const double* polyroots_curve(std::uint32_t n) {
    // Written as a negated comparison so that a NaN bound also gives null.
    if (!(Min() <= Max()) || n < 2) return nullptr;
    const solver::Solver p = Equation();
    // One block holds both halves: for n = 101 it has 202 doubles, the points at 0 to 100 and
    // their values at 101 to 201. Growing it may move it, so an earlier pointer must not be kept.
    g_curve.resize(2 * std::size_t{n});
    const std::span<double> points(g_curve);
    p.Curve(Min(), Max(), points.first(n), points.last(n));
    return g_curve.data();
}

double polyroots_point_at(double t) { return solver::PointAt(Min(), Max(), t); }

double polyroots_value(double x) { return Equation().ClippedValue(x); }

const char* polyroots_point_text(double x, int separator) {
    const char sep = static_cast<char>(separator);
    g_pointText.clear();
    solver::AppendRoot(g_pointText, x, sep);
    g_pointText += '\n';
    const double y = polyroots_value(x);
    // An overflowing p(x) arrives as an infinity and is written as a sign and symbol here;
    // AppendRoot gets only the other values.
    if (std::isinf(y)) {
        g_pointText += y < 0 ? "-∞" : "∞";
    } else {
        solver::AppendRoot(g_pointText, y, sep);
    }
    return g_pointText.c_str();
}

std::uint32_t polyroots_point_text_length(void) { return static_cast<std::uint32_t>(g_pointText.size()); }

const char* polyroots_pick_text(double tLo, double tHi, int separator) {
    const double a = solver::PointAt(Min(), Max(), tLo);
    const double b = solver::PointAt(Min(), Max(), tHi);
    // When min > max the two points come out reversed, so they are put in order first: min 5 and
    // max 1 with fractions 0 and 1 ask for a text within 1 to 5.
    g_pick = solver::ShortestNumberText(std::fmin(a, b), std::fmax(a, b), static_cast<char>(separator));
    return g_pick.c_str();
}

std::uint32_t polyroots_pick_length(void) { return static_cast<std::uint32_t>(g_pick.size()); }
}
