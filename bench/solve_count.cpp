// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Solves a request kind N times with one engine, for instruction counts:
// callgrind's count with N = 11 minus its count with N = 1, divided by 10, is
// the cost of one solve without the program's start and the requests' making.
//   solve_count x87|portable default|varied N
// "default": the window's default texts; "varied": bench::VariedRequests(),
// each solved once per round (so divide by 10 * 300).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "solver/search.h"
#include "varied_requests.h"
#include "window_defaults.h"

namespace {

template <class T>
std::size_t Run(bool varied, int rounds) {
    const std::vector<diff::SolveRequest> none;
    const std::vector<diff::SolveRequest>& requests = varied ? bench::VariedRequests() : none;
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
    const std::string_view engine = argc == 4 ? argv[1] : "";
    const std::string_view kind = argc == 4 ? argv[2] : "";
    const int rounds = argc == 4 ? std::atoi(argv[3]) : 0;
    // A misspelt engine or kind would otherwise count another one's solves.
    if ((engine != "x87" && engine != "portable") || (kind != "default" && kind != "varied") || rounds < 1) {
        std::fprintf(stderr, "usage: solve_count x87|portable default|varied N (N >= 1)\n");
        return 2;
    }
    const bool varied = kind == "varied";
    const std::size_t sink =
        engine == "portable" ? Run<solver::SoftExtended>(varied, rounds) : Run<long double>(varied, rounds);
    std::printf("%zu\n", sink);
    return 0;
}
