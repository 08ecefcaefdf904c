// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The exact real-roots library on the shared requests (tests/support/roots_requests.h):
//  - roots_requests/<family>: 1000 generated degree-6 requests, and 100 of
//    each stress family, each request timed on its own; the counters are the
//    median, 90th percentile and largest of the per-request times (each
//    request's fastest of the iterations, which keeps out most of another
//    process's preemption), in microseconds;
//  - roots_known/<case>: two known hard cases (time per request).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "roots/real_roots.h"
#include "roots_requests.h"

namespace {

using testing_support::RootsFamily;
using testing_support::RootsRequest;
using testing_support::RootsRequestGenerator;

constexpr std::uint64_t kSeed = 0x5eed0003;

void PerRequest(benchmark::State& state, RootsFamily family, std::size_t count) {
    const std::vector<RootsRequest> requests = RootsRequestGenerator(kSeed, family).Take(count);
    std::vector<double> fastest(requests.size(), std::numeric_limits<double>::infinity());
    for (auto _ : state) {
        double total = 0;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            roots::RealRoots r = roots::FindRealRoots(requests[i].a, requests[i].min, requests[i].max);
            benchmark::DoNotOptimize(r);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            fastest[i] = std::min(fastest[i], took.count());
            total += took.count();
        }
        state.SetIterationTime(total);
    }
    std::vector<double> sorted = fastest;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_us"] = sorted[sorted.size() / 2] * 1e6;
    state.counters["p90_us"] = sorted[sorted.size() * 9 / 10] * 1e6;
    state.counters["max_us"] = sorted.back() * 1e6;
}

void Stress(benchmark::State& state, RootsRequest request) {
    for (auto _ : state) {
        roots::RealRoots r = roots::FindRealRoots(request.a, request.min, request.max);
        benchmark::DoNotOptimize(r);
    }
}

// Two known hard cases beside the families: the Mignotte-like x^6 - 2 (2^20 x - 1)^2
// (two roots about 2^-79 apart, found from the widest interval) and
// (x^2 - 2)^2 (q x - p) with p / q a convergent of sqrt(2) about 2^-105 from it, in
// the same half cell (the cell halved about 53 times to put the two in order).
RootsRequest Mignotte() {
    RootsRequest r;
    r.a = {-2, 0x1p22, -0x1p41, 0, 0, 0, 1};
    r.min = -std::numeric_limits<double>::max();
    r.max = std::numeric_limits<double>::max();
    return r;
}
RootsRequest SharedCell() {
    const double p = 5964153172084899.0, q = 4217293152016490.0;
    RootsRequest r;
    r.a = {-4 * p, 4 * q, 4 * p, -4 * q, -p, q, 0};
    r.min = -2;
    r.max = 2;
    return r;
}

const bool kRegistered = [] {
    const std::string prefix = "roots_requests/";
    benchmark::RegisterBenchmark((prefix + RootsFamilyName(RootsFamily::kGenerated)).c_str(), PerRequest,
                                 RootsFamily::kGenerated, 1000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    for (RootsFamily family : testing_support::kStressFamilies) {
        benchmark::RegisterBenchmark((prefix + RootsFamilyName(family)).c_str(), PerRequest, family, 100)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    }
    benchmark::RegisterBenchmark("roots_known/mignotte", Stress, Mignotte())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("roots_known/shared_cell_sqrt2", Stress, SharedCell())->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
