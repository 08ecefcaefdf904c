// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Solves a request kind N times with one engine, for instruction counts:
// callgrind's count with N = 11 minus its count with N = 1, divided by 10, is
// the cost of one solve without the program's start and the requests' making.
//   solve_count x87|portable default|varied N
// "default": the window's default texts; "varied": the first 300 generated
// requests (tests/support/solve_requests.h, seed 1) that give an outcome text,
// each solved once per round (so divide by 10 * 300).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "solve_requests.h"
#include "solver/search.h"
#include "window_defaults.h"

namespace {

template <class T>
std::size_t Run(bool varied, int rounds) {
    std::vector<diff::SolveRequest> requests;
    if (varied) {
        diff::SolveRequestGenerator generator(1);
        solver::SampleSeed = 0;
        solver::BasicSolver<solver::SoftExtended> filter;  // the same requests for both engines
        while (requests.size() < 300) {
            diff::SolveRequest q = generator.Next();
            try {
                filter.Solve(q.texts, q.separator);
                requests.push_back(std::move(q));
            } catch (const std::exception&) {
            }
        }
    }
    solver::BasicSolver<T> s;
    std::size_t sink = 0;
    for (int i = 0; i < rounds; ++i) {
        solver::SampleSeed = 0;
        if (varied) {
            for (const diff::SolveRequest& q : requests) sink += s.Solve(q.texts, q.separator).size();
        } else {
            sink += s.Solve(testing_support::kDefaultTexts, '.').size();
        }
    }
    return sink;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: solve_count x87|portable default|varied N\n");
        return 2;
    }
    const std::string_view engine = argv[1];
    const bool varied = std::string_view(argv[2]) == "varied";
    const int rounds = std::atoi(argv[3]);
    const std::size_t sink =
        engine == "portable" ? Run<solver::SoftExtended>(varied, rounds) : Run<long double>(varied, rounds);
    std::printf("%zu\n", sink);
    return 0;
}
