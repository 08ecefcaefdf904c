// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Runs a table of solve requests through the engine's C interface, one run
// from start, and writes one answer line per request:
//   <kind> <TAB> <SampleSeed after the request, hex> <TAB> <text, escaped>
// A request line holds the nine texts (EditA0 ... EditA6, EditMin, EditMax)
// separated by TABs, escaped as \\ \t \n \r and \xHH. Built natively and with
// emscripten for node from this one source, so the outputs can be diffed.
//   usage: engine_table [separator] < requests > answers
//          engine_table --generate COUNT SEED > answers
//            (the requests of tests/support/solve_requests.h, each written before
//             its answer: <nine texts, escaped, TAB-separated> <TAB> <separator> <TAB> answer)
//          engine_table --time N [separator] < request
//            (solves the first request in 31 rounds of N, prints the nanoseconds
//             of one solve in the fastest round: on a shared machine the
//             fastest round is the one least disturbed by other work)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

// The request generator of the engine comparison (polyroot::test_support).
#include "solve_requests.h"
#include "web/engine/engine.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits one request line into its nine raw texts; false when it is malformed.
bool ParseRequest(const std::string& line, std::string& joined, std::vector<std::uint32_t>& lengths) {
    joined.clear();
    lengths.assign(1, 0);
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\t') {
            lengths.push_back(0);
            continue;
        }
        if (c == '\\') {
            if (++i >= line.size()) return false;
            switch (line[i]) {
                case '\\':
                    c = '\\';
                    break;
                case 't':
                    c = '\t';
                    break;
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 'x': {
                    if (i + 2 >= line.size()) return false;
                    const int hi = HexDigit(line[i + 1]);
                    const int lo = HexDigit(line[i + 2]);
                    if (hi < 0 || lo < 0) return false;
                    c = static_cast<char>(hi * 16 + lo);
                    i += 2;
                    break;
                }
                default:
                    return false;
            }
        }
        joined.push_back(c);
        ++lengths.back();
    }
    return lengths.size() == 9;
}

void WriteEscaped(const char* text, std::uint32_t length) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::uint32_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

int TimeOneRequest(long repetitions, char separator) {
    std::string line;
    std::string joined;
    std::vector<std::uint32_t> lengths;
    if (!std::getline(std::cin, line) || !ParseRequest(line, joined, lengths) || repetitions <= 0) {
        std::fprintf(stderr, "--time needs a count and one request line\n");
        return 2;
    }
    polyroot_start();
    std::vector<double> rounds;
    for (int round = 0; round < 31; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < repetitions; ++i) polyroot_solve(joined.data(), lengths.data(), separator);
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        rounds.push_back(spent.count() / static_cast<double>(repetitions));
    }
    std::printf("%.1f\n", *std::min_element(rounds.begin(), rounds.end()));
    return 0;
}

}  // namespace

void WriteAnswer() {
    std::printf("\t%08x\t", static_cast<unsigned>(polyroot_sample_seed()));
    WriteEscaped(polyroot_text(), polyroot_text_length());
    std::fputc('\n', stdout);
}

int RunGenerated(unsigned long long count, unsigned long long seed) {
    diff::SolveRequestGenerator generator(seed);
    polyroot_start();
    std::string joined;
    std::vector<std::uint32_t> lengths;
    for (unsigned long long i = 0; i < count; ++i) {
        const diff::SolveRequest r = generator.Next();
        joined.clear();
        lengths.clear();
        for (const std::string& t : r.texts) {
            WriteEscaped(t.data(), static_cast<std::uint32_t>(t.size()));
            std::fputc('\t', stdout);
            joined += t;
            lengths.push_back(static_cast<std::uint32_t>(t.size()));
        }
        std::printf("%c\t", r.separator);
        std::printf("%d", polyroot_solve(joined.data(), lengths.data(), r.separator));
        WriteAnswer();
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--generate") == 0) {
        return RunGenerated(std::strtoull(argv[2], nullptr, 10), std::strtoull(argv[3], nullptr, 10));
    }
    if (argc > 2 && std::strcmp(argv[1], "--time") == 0) {
        const char separator = argc > 3 && argv[3][0] != '\0' ? argv[3][0] : '.';
        return TimeOneRequest(std::strtol(argv[2], nullptr, 10), separator);
    }
    const char separator = argc > 1 && argv[1][0] != '\0' ? argv[1][0] : '.';
    polyroot_start();
    std::string line;
    std::string joined;
    std::vector<std::uint32_t> lengths;
    long lineNumber = 0;
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        if (!ParseRequest(line, joined, lengths)) {
            std::fprintf(stderr, "line %ld: not nine escaped texts\n", lineNumber);
            return 2;
        }
        std::printf("%d", polyroot_solve(joined.data(), lengths.data(), separator));
        WriteAnswer();
    }
    return 0;
}
