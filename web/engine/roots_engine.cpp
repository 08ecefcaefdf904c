// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "web/engine/roots_engine.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "roots/real_roots.h"
#include "solver/number_text.h"
#include "solver/result_text.h"
#include "solver/solver.h"

namespace {

double g_request[9] = {};
std::vector<double> g_x;
std::vector<std::int32_t> g_multiplicities;
std::string g_texts;
std::vector<double> g_curve;
std::string g_pick;

double Min() { return g_request[7]; }
double Max() { return g_request[8]; }

}  // namespace

extern "C" {

double* polyroots_request(void) { return g_request; }

int polyroots_find(int separator) {
    g_x.clear();
    g_multiplicities.clear();
    g_texts.clear();
    // The caller is JavaScript, which cannot catch a C++ exception.
    try {
        const std::array<double, 7> coefficients = {g_request[0], g_request[1], g_request[2], g_request[3],
                                                    g_request[4], g_request[5], g_request[6]};
        const roots::RealRoots found = roots::FindRealRoots(coefficients, g_request[7], g_request[8]);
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
        g_x.clear();
        g_multiplicities.clear();
        g_texts = e.what();
        return -2;
    }
}

const double* polyroots_x(void) { return g_x.data(); }

const std::int32_t* polyroots_multiplicities(void) { return g_multiplicities.data(); }

const char* polyroots_texts(void) { return g_texts.c_str(); }

std::uint32_t polyroots_texts_length(void) { return static_cast<std::uint32_t>(g_texts.size()); }

const double* polyroots_curve(std::uint32_t n) {
    if (!(Min() <= Max()) || n < 2) return nullptr;
    solver::Solver p;
    p.A0 = g_request[0], p.A1 = g_request[1], p.A2 = g_request[2], p.A3 = g_request[3];
    p.A4 = g_request[4], p.A5 = g_request[5], p.A6 = g_request[6];
    g_curve.resize(2 * std::size_t{n});
    const std::span<double> points(g_curve);
    p.Curve(Min(), Max(), points.first(n), points.last(n));
    return g_curve.data();
}

const char* polyroots_pick_text(double tLo, double tHi, int separator) {
    const double a = solver::PointAt(Min(), Max(), tLo);
    const double b = solver::PointAt(Min(), Max(), tHi);
    g_pick = solver::ShortestNumberText(std::fmin(a, b), std::fmax(a, b), static_cast<char>(separator));
    return g_pick.c_str();
}

std::uint32_t polyroots_pick_length(void) { return static_cast<std::uint32_t>(g_pick.size()); }
}
