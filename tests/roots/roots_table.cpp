// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The shared generated and stress requests through FindRealRoots, one line per
// request (the request's bits and the answer: every x or each root's bits and
// multiplicity), then the generated typed equations (their texts, read by the
// boxes' scan and taken as the web edition takes them, the roots and the
// points where p turns or bends). The answers are exact, so every processor,
// compiler and C library must write the same table; the ctest compares its
// digest (64-bit FNV-1a of the lines) with the one recorded from a native run
// whose answers the GMP/MPFR tests certify.
//
//   roots_table COUNT                        write the table (COUNT requests per family)
//   roots_table COUNT --expect-digest HEX    compare with a recorded digest
#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "roots/real_roots.h"
#include "roots_requests.h"
#include "solver/number_text.h"
#include "solver/solver.h"

namespace {

std::string Hex(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, bits);
    return buf;
}

// " every x", or each root's bits and multiplicity.
void AppendAnswer(std::string& line, const roots::RealRoots& answer) {
    if (answer.everyX) line += " every x";
    for (const roots::Root& root : answer.roots) {
        line += ' ';
        line += Hex(root.x);
        line += ':';
        line += std::to_string(root.multiplicity);
    }
}

// A text as the web edition takes it: its exact decimal within the limits, else its double.
roots::ExactNumber Take(const std::string& text) {
    const auto reading = solver::ReadNumberTextAs<solver::Extended>(text, '.');
    if (!reading) {
        std::fprintf(stderr, "'%s' is no number\n", text.c_str());
        std::exit(2);
    }
    const roots::ExactNumber n{reading->exact.negative, reading->exact.digits, reading->exact.power, 0};
    return roots::WithinLimits(n) ? n : roots::ExactNumber::Of(solver::ToDouble(reading->value));
}

std::string TypedLine(const testing_support::TypedRootsRequest& r) {
    std::string line = testing_support::TypedFamilyName(testing_support::TypedFamily::kGenerated);
    std::array<roots::ExactNumber, 7> a;
    for (std::size_t i = 0; i < a.size(); ++i) {
        line += ' ';
        line += r.a[i];
        a[i] = Take(r.a[i]);
    }
    line += " [";
    line += r.min;
    line += ' ';
    line += r.max;
    line += "] ->";
    const roots::ExactNumber min = Take(r.min), max = Take(r.max);
    AppendAnswer(line, roots::FindRealRoots(a, min, max));
    line += " |";
    for (const roots::PointOfInterest& p : roots::FindPointsOfInterest(a, min, max)) {
        line += ' ';
        line += Hex(p.x);
        const char* const kinds[] = {":max", ":min", ":bend"};  // in Kind's order
        line += kinds[static_cast<int>(p.kind)];
    }
    line += '\n';
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const bool expectDigest = argc == 4 && std::strcmp(argv[2], "--expect-digest") == 0;
    if (argc != 2 && !expectDigest) {
        std::fprintf(stderr, "usage: %s COUNT [--expect-digest HEX]\n", argv[0]);
        return 2;
    }
    const unsigned long count = std::strtoul(argv[1], nullptr, 10);
    std::uint64_t digest = 0xCBF29CE484222325u;
    const testing_support::RootsFamily families[] = {
        testing_support::RootsFamily::kGenerated, testing_support::RootsFamily::kClustered,
        testing_support::RootsFamily::kApart2ToMinus26, testing_support::RootsFamily::kWideExponents,
        testing_support::RootsFamily::kSubnormal};
    for (testing_support::RootsFamily family : families) {
        testing_support::RootsRequestGenerator generator(1, family);
        for (unsigned long i = 0; i < count; ++i) {
            const testing_support::RootsRequest r = generator.Next();
            // Built by appending: mingw-w64's g++ 12 at -O3 warns (-Wrestrict) on operator+ of temporaries.
            std::string line = testing_support::RootsFamilyName(family);
            for (double a : r.a) {
                line += ' ';
                line += Hex(a);
            }
            line += " [";
            line += Hex(r.min);
            line += ' ';
            line += Hex(r.max);
            line += "] ->";
            AppendAnswer(line, roots::FindRealRoots(r.a, r.min, r.max));
            line += '\n';
            for (char c : line) digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
            if (!expectDigest) std::fputs(line.c_str(), stdout);
        }
    }
    testing_support::TypedRequestGenerator typed(1, testing_support::TypedFamily::kGenerated,
                                                 {roots::kMaxDigits, static_cast<int>(roots::kMaxPowerOfTen)});
    for (unsigned long i = 0; i < count; ++i) {
        const std::string line = TypedLine(typed.Next());
        for (char c : line) digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
        if (!expectDigest) std::fputs(line.c_str(), stdout);
    }
    std::fprintf(stderr, "digest %016" PRIx64 "\n", digest);
    if (expectDigest) {
        const std::uint64_t want = std::strtoull(argv[3], nullptr, 16);
        if (digest != want) {
            std::fprintf(stderr, "the table's digest differs from the recorded %016" PRIx64 "\n", want);
            return 1;
        }
    }
    return 0;
}
