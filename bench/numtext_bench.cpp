// Number text against the C library and std::to_chars/from_chars, on the same
// 10,000 doubles and the same texts, with the ratios printed at the end.
//
// Run: build/<dir>/numtext_bench   (add --benchmark_min_time=1 for steadier figures)
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "numtext/number_text.hpp"
#include "bench/summary_reporter.hpp"

using morvante::SummaryReporter;

namespace {

// Shared by the value pool, the per-call counter, the reporter and the closing printout; texts()
// yields one text per value, so its loops make this many calls too.
constexpr int kValues = 10000;

// A mix of every binade (random bit patterns), short decimals, integers and
// register-sized fractions, as the calculator sees them.
const std::vector<double>& values() {
  // Built once, on the first call, from a fixed seed, so later calls hand every benchmark the same
  // doubles.
  static const std::vector<double> v = [] {
    std::mt19937_64 rng(1234);
    std::vector<double> out;
    while (static_cast<int>(out.size()) < kValues) {
      double x;
      // The kind follows from how many values are stored, so the four kinds take turns and end at
      // 2,500 each. A rejected bit pattern stores nothing, and the next pass draws again for the
      // same kind.
      switch (out.size() % 4) {
        case 0: {
          const std::uint64_t bits = rng();
          std::memcpy(&x, &bits, sizeof x);
          // Random bits can spell a NaN or an infinity; these are refused, as are the two largest
          // finite magnitudes. The continue goes on with the while loop, skipping the push_back.
          if (!std::isfinite(x) || std::fabs(x) >= 0x1.ffffffffffffep1023) continue;
          break;
        }
        // The remainder becomes an int before 20 is taken off, since unsigned arithmetic would
        // wrap; the powers run from -20 to 20.
        case 1: x = static_cast<double>(rng() % 1000000) * std::pow(10.0, static_cast<int>(rng() % 41) - 20); break;
        case 2: x = static_cast<double>(rng() % 100000); break;
        // The shift leaves 53 bits, which a double holds exactly; times 2^-53 they give a fraction
        // in [0, 1), then scaled by 10^-4 to 10^4.
        default: x = static_cast<double>(rng() >> 11) * 0x1p-53 * std::pow(10.0, static_cast<int>(rng() % 9) - 4); break;
      }
      out.push_back(x);
    }
    return out;
  }();
  return v;
}

// The register texts of the values, without the blank sign column and with
// "E" for "D", so that all three readers accept every one of them.
const std::vector<std::string>& texts() {
  static const std::vector<std::string> t = [] {
    std::vector<std::string> out;
    for (double x : values()) {
      std::string s = morvante::numberToText(x);
      if (s[0] == ' ') s.erase(0, 1);
      for (char& c : s) if (c == 'D') c = 'E';
      out.push_back(s);
    }
    return out;
  }();
  return t;
}

// Call it after the timing loop, when the iteration count is final. The inverted rate is seconds
// per call: 1,000 iterations are 10^7 calls, and over 0.5 s that gives 5e-8, or 50 ns.
void perCall(benchmark::State& state) {
  state.counters["ns_per_call"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kValues,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void numberToText(benchmark::State& state) {
  // The call below needs its namespace: unqualified, the name would mean this benchmark function.
  for (auto _ : state)
    for (double x : values()) benchmark::DoNotOptimize(morvante::numberToText(x));
  perCall(state);
}

void snprintfE15(benchmark::State& state) {
  // The longest result, such as -1.234567890123456e-308, takes 23 characters and a terminating
  // NUL.
  char b[32];
  for (auto _ : state)
    for (double x : values()) {
      benchmark::DoNotOptimize(std::snprintf(b, sizeof b, "%.15e", x));
      // Makes the compiler treat the buffer as read, so the stored characters count as well as the
      // returned length.
      benchmark::ClobberMemory();
    }
  perCall(state);
}

void toCharsScientific15(benchmark::State& state) {
  char b[32];
  for (auto _ : state)
    for (double x : values()) {
      benchmark::DoNotOptimize(std::to_chars(b, b + sizeof b, x, std::chars_format::scientific, 15));
      benchmark::ClobberMemory();
    }
  perCall(state);
}

void textToNumber(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& s : texts()) benchmark::DoNotOptimize(morvante::textToNumber(s));
  perCall(state);
}

void strtodText(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& s : texts()) benchmark::DoNotOptimize(std::strtod(s.c_str(), nullptr));
  perCall(state);
}

void fromChars(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& s : texts()) {
      double x;
      // The result object carries only the end position and error code; the number arrives in x,
      // so both are kept alive.
      benchmark::DoNotOptimize(std::from_chars(s.data(), s.data() + s.size(), x));
      benchmark::DoNotOptimize(x);
    }
  perCall(state);
}

// Both names must match registered ones exactly. If either has no result, as when a filter left it
// out, no line is printed. A ratio below 1 means ours is faster; the target is only shown, not
// enforced.
void printRatio(const SummaryReporter& r, const char* ours, const char* theirs, const char* target) {
  const auto a = r.nsPerItem.find(ours), b = r.nsPerItem.find(theirs);
  if (a == r.nsPerItem.end() || b == r.nsPerItem.end()) return;
  std::printf("  %-14s %7.1f ns   %-20s %7.1f ns   ratio %.2f   (target %s)\n", ours, a->second,
              theirs, b->second, a->second / b->second, target);
}

}  // namespace

int main(int argc, char** argv) {
  // Fills both pools up front, so that no benchmark's timing includes building them.
  values();
  texts();
  benchmark::RegisterBenchmark("numberToText", numberToText);
  benchmark::RegisterBenchmark("snprintf_e15", snprintfE15);
  benchmark::RegisterBenchmark("to_chars_scientific15", toCharsScientific15);
  benchmark::RegisterBenchmark("textToNumber", textToNumber);
  benchmark::RegisterBenchmark("strtod", strtodText);
  benchmark::RegisterBenchmark("from_chars", fromChars);
  // Takes the library's own flags out of argv; whatever remains is reported as unrecognized and
  // ends the run with status 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter(kValues);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nPer call, on the same %d values and texts:\n", kValues);
  printRatio(reporter, "numberToText", "snprintf_e15", "<= 0.50");
  printRatio(reporter, "numberToText", "to_chars_scientific15", "none");
  printRatio(reporter, "textToNumber", "strtod", "<= 1.00");
  printRatio(reporter, "textToNumber", "from_chars", "none");
  return 0;
}
