// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT
// The benchmarks' requests whose operands vary from one search to the next:
// the first 300 of the engine comparison's generated requests (seed 1) that
// give an outcome text (the errors would time the exceptions), the same for
// both engines.
#pragma once

#include <exception>
#include <utility>
#include <vector>

#include "solve_requests.h"
#include "solver/search.h"

namespace bench {

inline const std::vector<diff::SolveRequest>& VariedRequests() {
    static const std::vector<diff::SolveRequest> requests = [] {
        std::vector<diff::SolveRequest> r;
        diff::SolveRequestGenerator generator(1);
        solver::SampleSeed = 0;
        solver::BasicSolver<solver::SoftExtended> s;
        while (r.size() < 300) {
            diff::SolveRequest q = generator.Next();
            try {
                s.Solve(q.texts, q.separator);
                r.push_back(std::move(q));
            } catch (const std::exception&) {
            }
        }
        return r;
    }();
    return requests;
}

}  // namespace bench
