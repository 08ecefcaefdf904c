// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Runs the shared generated requests of the exact roots (tests/support/
// roots_requests.h) through the roots' engine's C interface, built natively
// and with emscripten for node from this one source, so that the outputs can
// be diffed and the two timed on the very same requests.
//   roots_engine_table --generate COUNT SEED
//     one line per request: its nine doubles' bits, then what the page is
//     given: the count (-1 every x), each root's bits, multiplicity and text,
//     a digest of the 101-point curve's bits, the flags, each point where p
//     turns or bends (bits, kind, value), the texts of the point at 0.3 of
//     the interval, and the drag texts of three spans
//   roots_engine_table --generate-typed COUNT SEED
//     the same for the typed requests (both families, in turn), each read by
//     the window's engine (polyroot_solve) and handed over as the page does;
//     the line starts with the nine texts
//   roots_engine_table --time COUNT SEED ROUNDS
//   roots_engine_table --time-typed COUNT SEED ROUNDS
//     COUNT of each typed family, a line each (requests without an outcome left out)
//     every request found once per round, ROUNDS rounds; prints the median,
//     90th percentile and largest of each request's fastest time in
//     microseconds (as roots_bench's roots_requests/generated), their sum, and the
//     fastest round's whole time (as the page's bench times the requests)
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "roots/real_roots.h"
#include "roots_requests.h"
#include "web/engine/engine.h"
#include "web/engine/roots_engine.h"

namespace {

std::uint64_t Bits(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

std::vector<testing_support::RootsRequest> Requests(unsigned long count, unsigned long long seed) {
    return testing_support::RootsRequestGenerator(seed, testing_support::RootsFamily::kGenerated).Take(count);
}

void Load(const testing_support::RootsRequest& r) {
    double* request = polyroots_request();
    std::copy(r.a.begin(), r.a.end(), request);
    request[7] = r.min;
    request[8] = r.max;
}

// Both typed families in turn, at the library's limits.
std::vector<testing_support::TypedRootsRequest> TypedRequests(unsigned long count, unsigned long long seed) {
    const testing_support::TypedSizes limits{roots::kMaxDigits, static_cast<int>(roots::kMaxPowerOfTen)};
    testing_support::TypedRequestGenerator generated(seed, testing_support::TypedFamily::kGenerated, limits);
    testing_support::TypedRequestGenerator atTheLimits(seed, testing_support::TypedFamily::kAtTheLimits, limits);
    std::vector<testing_support::TypedRootsRequest> requests;
    for (unsigned long i = 0; i < count; ++i) requests.push_back(i % 2 == 0 ? generated.Next() : atTheLimits.Next());
    return requests;
}

// The texts through the window's engine and what it read over to the roots'
// engine, as the page does; false where they are no outcome (an error box).
bool LoadTyped(const testing_support::TypedRootsRequest& r) {
    const std::string* texts[] = {&r.a[0], &r.a[1], &r.a[2], &r.a[3], &r.a[4], &r.a[5], &r.a[6], &r.min, &r.max};
    std::string all;
    std::uint32_t* lengths = polyroot_request_lengths();
    for (std::size_t i = 0; i < 9; ++i) {
        all += *texts[i];
        lengths[i] = static_cast<std::uint32_t>(texts[i]->size());
    }
    char* room = polyroot_request_texts(static_cast<std::uint32_t>(all.size()));
    std::copy(all.begin(), all.end(), room);
    if (polyroot_solve(room, lengths, '.') != POLYROOT_OUTCOME) return false;
    std::copy(polyroot_solved(), polyroot_solved() + 9, polyroots_request());
    const std::uint32_t digits = polyroot_solved_digits_length();
    const char* from = polyroot_solved_digits();
    std::copy(from, from + digits, polyroots_digits(digits));
    std::copy(polyroot_solved_decimals(), polyroot_solved_decimals() + 27, polyroots_decimals());
    return true;
}

// After a request is loaded: what the page is given, on the rest of its line.
void PrintAnswer();

int Generate(unsigned long count, unsigned long long seed) {
    for (const testing_support::RootsRequest& r : Requests(count, seed)) {
        Load(r);
        for (int i = 0; i < 9; ++i) std::printf("%016" PRIx64 " ", Bits(polyroots_request()[i]));
        PrintAnswer();
    }
    return 0;
}

int GenerateTyped(unsigned long count, unsigned long long seed) {
    for (const testing_support::TypedRootsRequest& r : TypedRequests(count, seed)) {
        for (const std::string& a : r.a) std::printf("%s ", a.c_str());
        std::printf("[%s %s] ", r.min.c_str(), r.max.c_str());
        if (!LoadTyped(r)) {
            std::printf("| no outcome: %.*s\n", static_cast<int>(polyroot_text_length()), polyroot_text());
            continue;
        }
        PrintAnswer();
    }
    return 0;
}

void PrintAnswer() {
    const int found = polyroots_find('.');
    std::printf("| %d", found);
    const double* x = polyroots_x();
    const std::int32_t* multiplicities = polyroots_multiplicities();
    for (int i = 0; i < found; ++i) std::printf(" %016" PRIx64 "*%d", Bits(x[i]), static_cast<int>(multiplicities[i]));
    std::printf(" |");
    // The texts, each ended by a line feed, on the request's line.
    std::string texts(polyroots_texts(), polyroots_texts_length());
    for (char& c : texts) {
        if (c == '\n') c = ' ';
    }
    std::fwrite(texts.data(), 1, texts.size(), stdout);
    // FNV-1a of the curve's bits, points and values.
    std::uint64_t digest = 0xCBF29CE484222325u;
    if (const double* curve = polyroots_curve(101)) {
        for (int i = 0; i < 202; ++i) {
            const std::uint64_t bits = Bits(curve[i]);
            for (int b = 0; b < 64; b += 8) digest = (digest ^ ((bits >> b) & 0xFF)) * 0x100000001B3u;
        }
    }
    std::printf("| %016" PRIx64 " | flags %u |", digest, static_cast<unsigned>(polyroots_flags()));
    const int points = polyroots_points();
    for (int i = 0; i < points; ++i) {
        std::printf(" %016" PRIx64 "%c%016" PRIx64, Bits(polyroots_point_x()[i]), "^v~"[polyroots_point_kinds()[i]],
                    Bits(polyroots_point_values()[i]));
    }
    std::printf(" |");
    const char* pointText = polyroots_point_text(polyroots_point_at(0.3), ',');
    std::string point(pointText, polyroots_point_text_length());
    for (char& c : point) {
        if (c == '\n') c = ' ';
    }
    std::printf(" %s", point.c_str());
    std::printf(" |");
    const double spans[][2] = {{0, 0}, {0.25, 0.2501}, {1, 1}};
    for (const auto& s : spans) {
        const char* text = polyroots_pick_text(s[0], s[1], ',');
        std::printf(" %.*s", static_cast<int>(polyroots_pick_length()), text);
    }
    std::printf(" | rounded %u\n", static_cast<unsigned>(polyroots_rounded()));
}

template <class Request>
int Time(const std::vector<Request>& requests, int rounds) {
    std::vector<double> fastest(requests.size(), std::numeric_limits<double>::infinity());
    double fastestRound = std::numeric_limits<double>::infinity();
    for (int round = 0; round < rounds; ++round) {
        const auto roundStart = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < requests.size(); ++i) {
            if constexpr (std::is_same_v<Request, testing_support::TypedRootsRequest>) {
                if (!LoadTyped(requests[i])) continue;
            } else {
                Load(requests[i]);
            }
            const auto start = std::chrono::steady_clock::now();
            polyroots_find('.');
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            fastest[i] = std::min(fastest[i], took.count());
        }
        const std::chrono::duration<double, std::micro> whole = std::chrono::steady_clock::now() - roundStart;
        fastestRound = std::min(fastestRound, whole.count());
    }
    // Requests without an outcome (an error box) have no list to time.
    std::erase(fastest, std::numeric_limits<double>::infinity());
    if (fastest.empty()) return 1;
    double total = 0;
    for (const double t : fastest) total += t;
    std::sort(fastest.begin(), fastest.end());
    std::printf("median %.2f p90 %.2f max %.2f sum %.1f round %.1f (%zu requests)\n", fastest[fastest.size() / 2],
                fastest[fastest.size() * 9 / 10], fastest.back(), total, fastestRound, fastest.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--generate") == 0) {
        return Generate(std::strtoul(argv[2], nullptr, 10), std::strtoull(argv[3], nullptr, 0));
    }
    if (argc == 4 && std::strcmp(argv[1], "--generate-typed") == 0) {
        polyroot_start();
        return GenerateTyped(std::strtoul(argv[2], nullptr, 10), std::strtoull(argv[3], nullptr, 0));
    }
    const bool typed = argc == 5 && std::strcmp(argv[1], "--time-typed") == 0;
    if (argc == 5 && (typed || std::strcmp(argv[1], "--time") == 0)) {
        const unsigned long count = std::strtoul(argv[2], nullptr, 10);
        const unsigned long long seed = std::strtoull(argv[3], nullptr, 0);
        const int rounds = std::atoi(argv[4]);
        if (count == 0 || rounds <= 0) return 2;
        if (!typed) return Time(Requests(count, seed), rounds);
        polyroot_start();
        // Each family on its own line: the generated ones, then those at the limits.
        const std::vector<testing_support::TypedRootsRequest> both = TypedRequests(2 * count, seed);
        std::vector<testing_support::TypedRootsRequest> family[2];
        for (std::size_t i = 0; i < both.size(); ++i) family[i % 2].push_back(both[i]);
        std::printf("generated: ");
        const int generated = Time(family[0], rounds);
        std::printf("at the limits: ");
        return generated | Time(family[1], rounds);
    }
    std::fprintf(stderr, "usage: %s --generate[-typed] COUNT SEED | --time[-typed] COUNT SEED ROUNDS\n", argv[0]);
    return 2;
}
