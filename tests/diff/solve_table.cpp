// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Runs the generated solve requests in order through whichever engine this
// program is linked with and writes one line per request: the outcome text or
// the error's kind and message, SampleSeed afterwards, and the coefficient set
// as bits. Built once against each engine; the ctest compares the two tables.
//
//   solve_table COUNT SEED > table.txt           write the table
//   solve_table COUNT SEED --expect table.txt     compare with a table, line by line
//   solve_table COUNT SEED --expect-digest HEX    compare with a table's digest
// The digest (64-bit FNV-1a of the table's lines) lets a build without an x87
// unit (another processor, WebAssembly) check itself against the x87 table.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "solve_requests.h"
#include "solver/fp_regime.h"
#include "solver/solver.h"

namespace {

// Tabs, line ends and bytes that are not printable would break the table's lines.
std::string Escape(const std::string& s) {
    std::string out;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

std::string Describe(const diff::SolveRequest& r) {
    std::string s = "sep '" + std::string(1, r.separator) + "':";
    for (const std::string& t : r.texts) s += " [" + Escape(t) + "]";
    return s;
}

std::string Line(std::uint64_t index, solver::Solver& s, const diff::SolveRequest& r, std::string& kind) {
    std::string outcome;
    try {
        outcome = s.Solve(r.texts, r.separator);
        kind = outcome == solver::kNotFoundText ? "not found" : "root";
        outcome = "ok\t" + Escape(outcome);
    } catch (const solver::EConvertError& e) {
        kind = "conversion error";
        outcome = "EConvertError\t" + Escape(e.what());
    } catch (const solver::EOverflow& e) {
        kind = "overflow";
        outcome = "EOverflow\t" + Escape(e.what());
    }
    char tail[200];
    std::uint64_t bits[7];
    const double a[7] = {s.A0, s.A1, s.A2, s.A3, s.A4, s.A5, s.A6};
    std::memcpy(bits, a, sizeof bits);
    int n = std::snprintf(tail, sizeof tail, "\t%u", static_cast<unsigned>(solver::SampleSeed));
    for (std::uint64_t b : bits) {
        n += std::snprintf(tail + n, sizeof tail - static_cast<std::size_t>(n), " %llx",
                           static_cast<unsigned long long>(b));
    }
    return std::to_string(index) + "\t" + outcome + tail;
}

}  // namespace

int main(int argc, char** argv) {
    const bool expectTable = argc == 5 && std::strcmp(argv[3], "--expect") == 0;
    const bool expectDigest = argc == 5 && std::strcmp(argv[3], "--expect-digest") == 0;
    if (argc != 3 && !expectTable && !expectDigest) {
        std::fprintf(stderr, "usage: %s COUNT SEED [--expect TABLE | --expect-digest HEX]\n", argv[0]);
        return 2;
    }
    const std::uint64_t count = std::strtoull(argv[1], nullptr, 10);
    const std::uint64_t seed = std::strtoull(argv[2], nullptr, 10);
    std::ifstream expected;
    if (expectTable) {
        expected.open(argv[4]);
        if (!expected) {
            std::fprintf(stderr, "cannot read %s\n", argv[4]);
            return 2;
        }
    }
    std::uint64_t digest = 0xCBF29CE484222325u;  // FNV-1a
    auto hash = [&digest](const std::string& line) {
        for (const char c : line + "\n") {
            digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
        }
    };

    solver::SetFloatingPointRegime();
    solver::SampleSeed = 0;  // as at program start
    solver::Solver s;
    diff::SolveRequestGenerator gen(seed);
    std::map<std::string, std::uint64_t> kinds;
    std::uint64_t mismatches = 0;
    const auto start = std::chrono::steady_clock::now();

    for (std::uint64_t i = 0; i < count; ++i) {
        const diff::SolveRequest r = gen.Next();
        std::string kind;
        const std::string line = Line(i, s, r, kind);
        ++kinds[kind];
        hash(line);
        if (expectDigest) continue;
        if (!expected.is_open()) {
            std::cout << line << '\n';
            continue;
        }
        std::string want;
        if (!std::getline(expected, want)) {
            std::fprintf(stderr, "the expected table ends before request %llu\n", static_cast<unsigned long long>(i));
            return 1;
        }
        if (line != want) {
            if (++mismatches <= 10) {
                std::fprintf(stderr, "request %s\n  got      %s\n  expected %s\n", Describe(r).c_str(), line.c_str(),
                             want.c_str());
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::fprintf(stderr, "%llu requests in %.2f s:", static_cast<unsigned long long>(count), seconds);
    for (const auto& [kind, n] : kinds)
        std::fprintf(stderr, " %s %llu,", kind.c_str(), static_cast<unsigned long long>(n));
    std::fprintf(stderr, " SampleSeed at the end %u; digest %016llx\n", static_cast<unsigned>(solver::SampleSeed),
                 static_cast<unsigned long long>(digest));
    if (expectDigest) {
        const std::uint64_t want = std::strtoull(argv[4], nullptr, 16);
        if (digest != want) {
            std::fprintf(stderr, "the table's digest differs from the recorded %016llx\n",
                         static_cast<unsigned long long>(want));
            return 1;
        }
        return 0;
    }
    if (expected.is_open()) {
        std::string extra;
        if (std::getline(expected, extra)) {
            std::fprintf(stderr, "the expected table has more lines than requests\n");
            return 1;
        }
        std::fprintf(stderr, "%llu of %llu lines differ\n", static_cast<unsigned long long>(mismatches),
                     static_cast<unsigned long long>(count));
        return mismatches == 0 ? 0 : 1;
    }
    // Every kind of outcome must occur, or the table tests less than it claims.
    return kinds.size() == 4 ? 0 : 1;
}
