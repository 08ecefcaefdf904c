// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The exact real-roots library on the shared requests (tests/support/roots_requests.h):
//  - roots_requests/<family>: 1000 generated degree-6 requests, and 100 of
//    each stress family, each request timed on its own; the counters are the
//    median, 90th percentile and largest of the per-request times (each
//    request's fastest of the iterations, which keeps out most of another
//    process's preemption), in microseconds;
//  - roots_typed/<family>: the typed equations the same way, each text read
//    by the boxes' scan and taken exactly within the library's limits, else as
//    its double (as the web edition does): 1000 generated, and 100 at the
//    limits, the roots alone and with the points where p turns or bends (what
//    the web edition asks for each equation), with the thread's CPU time too;
//  - roots_limits/digits_D_power_P: 100 requests at the limits of D digits and
//    powers of ten +-P, roots and points, through the entry points without
//    the limits: what a choice of limits costs (wall and CPU time);
//  - roots_known/<case>: known hard cases (time per request).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "roots/real_roots.h"
#include "roots/real_roots_internal.h"
#include "roots_requests.h"
#include "solver/number_text.h"
#include "solver/solver.h"

namespace {

using testing_support::RootsFamily;
using testing_support::RootsRequest;
using testing_support::RootsRequestGenerator;
using testing_support::TypedFamily;
using testing_support::TypedRequestGenerator;
using testing_support::TypedSizes;

constexpr std::uint64_t kSeed = 0x5eed0003;

double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Percentiles(benchmark::State& state, std::vector<double> seconds, const std::string& prefix) {
    std::sort(seconds.begin(), seconds.end());
    state.counters[prefix + "median_us"] = seconds[seconds.size() / 2] * 1e6;
    state.counters[prefix + "p90_us"] = seconds[seconds.size() * 9 / 10] * 1e6;
    state.counters[prefix + "max_us"] = seconds.back() * 1e6;
}

// Each request timed on its own: its fastest of the iterations; the median,
// 90th percentile and largest of those as counters. With `cpuToo`, the same
// of the thread's CPU time (cpu_...), which a loaded machine's preemption
// leaves out.
template <class Request, class Solve>
void TimeEach(benchmark::State& state, const std::vector<Request>& requests, Solve solve, bool cpuToo = false) {
    std::vector<double> fastest(requests.size(), std::numeric_limits<double>::infinity());
    std::vector<double> fastestCpu(requests.size(), std::numeric_limits<double>::infinity());
    for (auto _ : state) {
        double total = 0;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            const double cpuStart = cpuToo ? ThreadSeconds() : 0;
            const auto start = std::chrono::steady_clock::now();
            solve(requests[i]);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            if (cpuToo) fastestCpu[i] = std::min(fastestCpu[i], ThreadSeconds() - cpuStart);
            fastest[i] = std::min(fastest[i], took.count());
            total += took.count();
        }
        state.SetIterationTime(total);
    }
    Percentiles(state, fastest, "");
    if (cpuToo) Percentiles(state, fastestCpu, "cpu_");
}

void PerRequest(benchmark::State& state, RootsFamily family, std::size_t count) {
    TimeEach(state, RootsRequestGenerator(kSeed, family).Take(count), [](const RootsRequest& r) {
        roots::RealRoots found = roots::FindRealRoots(r.a, r.min, r.max);
        benchmark::DoNotOptimize(found);
    });
}

// A typed request as the library takes it.
struct ExactRequest {
    std::array<roots::ExactNumber, 7> a;
    roots::ExactNumber min, max;
};

// A text's exact decimal where it has at most `limits` digits and power of
// ten, else its double (read before any timing).
roots::ExactNumber Take(const std::string& text, TypedSizes limits) {
    const auto reading = solver::ReadNumberTextAs<solver::Extended>(text, '.');
    if (!reading) throw std::invalid_argument("roots_bench: '" + text + "' is no number");
    const roots::ExactNumber n{reading->exact.negative, reading->exact.digits, reading->exact.power, 0};
    const bool within = n.digits.size() <= static_cast<std::size_t>(limits.digits) && n.power10 >= -limits.powerOfTen &&
                        n.power10 <= limits.powerOfTen;
    return within ? n : roots::ExactNumber::Of(solver::ToDouble(reading->value));
}

std::vector<ExactRequest> TypedRequests(TypedFamily family, TypedSizes sizes, std::size_t count) {
    std::vector<ExactRequest> out;
    for (const testing_support::TypedRootsRequest& r : TypedRequestGenerator(kSeed, family, sizes).Take(count)) {
        ExactRequest e;
        for (std::size_t i = 0; i < e.a.size(); ++i) e.a[i] = Take(r.a[i], sizes);
        e.min = Take(r.min, sizes);
        e.max = Take(r.max, sizes);
        out.push_back(std::move(e));
    }
    return out;
}

constexpr TypedSizes kLibraryLimits{roots::kMaxDigits, static_cast<int>(roots::kMaxPowerOfTen)};

void PerTypedRequest(benchmark::State& state, TypedFamily family, std::size_t count, bool withPoints) {
    TimeEach(
        state, TypedRequests(family, kLibraryLimits, count),
        [withPoints](const ExactRequest& r) {
            roots::RealRoots found = roots::FindRealRoots(r.a, r.min, r.max);
            benchmark::DoNotOptimize(found);
            if (withPoints) {
                std::vector<roots::PointOfInterest> points = roots::FindPointsOfInterest(r.a, r.min, r.max);
                benchmark::DoNotOptimize(points);
            }
        },
        true);
}

// Requests at other limits than the library's, through the entry points that do not check them.
void AtLimits(benchmark::State& state, TypedSizes sizes) {
    TimeEach(
        state, TypedRequests(TypedFamily::kAtTheLimits, sizes, 100),
        [](const ExactRequest& r) {
            roots::detail::Counters counters;
            roots::RealRoots found = roots::detail::FindRealRootsCounted(r.a, r.min, r.max, counters);
            benchmark::DoNotOptimize(found);
            std::vector<roots::PointOfInterest> points =
                roots::detail::FindPointsOfInterestCounted(r.a, r.min, r.max, counters);
            benchmark::DoNotOptimize(points);
        },
        true);
}

void Stress(benchmark::State& state, RootsRequest request) {
    for (auto _ : state) {
        roots::RealRoots r = roots::FindRealRoots(request.a, request.min, request.max);
        benchmark::DoNotOptimize(r);
    }
}

// Known hard cases beside the families: the Mignotte-like x^6 - 2 (2^20 x - 1)^2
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

// From an independent review: subnormal, tiny and huge coefficients on the
// widest interval, whose roots share half cells (29 to 54 ms when shared cells
// were halved; now ordered by Tarski queries).
RootsRequest Review() {
    RootsRequest r;
    r.a = {0x0.0000000000002p-1022, -0x1.2p-373, 0x1.bp+325, -0x1.bp+1022,
           0x0.0000000000001p-1022, -0x1.8p-375, 0x1.2p+323};
    r.min = -0x1.fffffffffffffp+1023;
    r.max = 0x1.fffffffffffffp+1023;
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
    benchmark::RegisterBenchmark("roots_known/review_subnormal_and_huge", Stress, Review())
        ->Unit(benchmark::kMillisecond);

    const std::string typed = "roots_typed/";
    benchmark::RegisterBenchmark((typed + TypedFamilyName(TypedFamily::kGenerated)).c_str(), PerTypedRequest,
                                 TypedFamily::kGenerated, 1000, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark((typed + TypedFamilyName(TypedFamily::kGenerated) + "_with_points").c_str(),
                                 PerTypedRequest, TypedFamily::kGenerated, 1000, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark((typed + TypedFamilyName(TypedFamily::kAtTheLimits)).c_str(), PerTypedRequest,
                                 TypedFamily::kAtTheLimits, 100, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark((typed + TypedFamilyName(TypedFamily::kAtTheLimits) + "_with_points").c_str(),
                                 PerTypedRequest, TypedFamily::kAtTheLimits, 100, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    for (int digits : {20, 40, 80}) {
        for (int power : {323, 363, 400, 500, 600}) {
            const std::string name =
                "roots_limits/digits_" + std::to_string(digits) + "_power_" + std::to_string(power);
            benchmark::RegisterBenchmark(name.c_str(), AtLimits, TypedSizes{digits, power})
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        }
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
