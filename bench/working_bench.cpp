// The cost of one operation of the working format, beside the same operation of
// the x86-64 hardware's 80-bit long double where there is one, on the same 4,096
// operand pairs, with the ratios printed at the end. Elsewhere only our own
// figures are printed.
//
// Run: build/<dir>/working_bench   (add --benchmark_min_time=1 for steadier figures)
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "arith/functions.hpp"
#include "arith/working.hpp"

#if defined(__x86_64__)
#include "arith/x87_bridge.hpp"
#include "bench/summary_reporter.hpp"

using morvante::SummaryReporter;
#define MORVANTE_BENCH_X87 1
#endif

namespace {

using morvante::Working;

// A power of two, so that the index wraps with a mask.
constexpr int kPairs = 4096;

// Operands as formulas meet them: full 64-bit significands, positive and
// negative, exponents within 2^±60 so that neither side takes a subnormal path;
// b lies in [1, 2^60) so that it is a fair divisor and root argument; the
// angles lie within 2^±20 radians, well inside the functions' bound of 2^31.
struct Operands {
  std::vector<Working> a, b, angle;
  std::vector<double> d;
};

const Operands& operands() {
  static const Operands o = [] {
    std::mt19937_64 rng(20261223);
    Operands out;
    for (int i = 0; i < kPairs; ++i) {
      const int ea = static_cast<int>(rng() % 121) - 60, eb = static_cast<int>(rng() % 60);
      const bool negative = (rng() & 1) != 0;
      out.a.push_back(morvante::fromFields(
          {rng() | Working::kIntegerBit, Working::kBias + ea, negative}));
      out.b.push_back(morvante::fromFields({rng() | Working::kIntegerBit, Working::kBias + eb, false}));
      out.d.push_back(std::ldexp(static_cast<double>(rng() >> 11), ea - 53));
      const int ec = static_cast<int>(rng() % 41) - 20;
      out.angle.push_back(morvante::fromFields({rng() | Working::kIntegerBit, Working::kBias + ec, negative}));
    }
    return out;
  }();
  return o;
}

void perOperation(benchmark::State& state) {
  state.counters["ns_per_op"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kPairs,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs op over every pair, each result kept, so that the loop measures
// throughput of independent operations, as a formula's terms are.
template <typename T, typename Op>
void overPairs(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b, Op op) {
  std::vector<decltype(op(a[0], b[0]))> out(kPairs);
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) out[i] = op(a[i], b[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  perOperation(state);
}

struct Named {
  const char* name;
  void (*ours)(benchmark::State&);
  void (*x87)(benchmark::State&);  // null where the hardware has no counterpart
};

#if defined(MORVANTE_BENCH_X87)
const std::vector<long double>& x87(const std::vector<Working>& v) {
  static std::map<const void*, std::vector<long double>> converted;
  std::vector<long double>& out = converted[&v];
  if (out.empty())
    for (Working w : v) out.push_back(morvante::toX87(w));
  return out;
}
#define X87(body) +[](benchmark::State& s) { \
    const auto& a = x87(operands().a); const auto& b = x87(operands().b); \
    const auto& c = x87(operands().angle); (void)a; (void)b; (void)c; body; }
#else
#define X87(body) nullptr
#endif
#define OURS(body) +[](benchmark::State& s) { \
    const auto& a = operands().a; const auto& b = operands().b; \
    const auto& c = operands().angle; (void)a; (void)b; (void)c; body; }

// The operations, ours and the hardware's, as data.
const Named kOperations[] = {
    {"add", OURS(overPairs(s, a, b, [](Working x, Working y) { return x + y; })),
     X87(overPairs(s, a, b, [](long double x, long double y) { return x + y; }))},
    {"subtract", OURS(overPairs(s, a, b, [](Working x, Working y) { return x - y; })),
     X87(overPairs(s, a, b, [](long double x, long double y) { return x - y; }))},
    {"multiply", OURS(overPairs(s, a, b, [](Working x, Working y) { return x * y; })),
     X87(overPairs(s, a, b, [](long double x, long double y) { return x * y; }))},
    {"divide", OURS(overPairs(s, a, b, [](Working x, Working y) { return x / y; })),
     X87(overPairs(s, a, b, [](long double x, long double y) { return x / y; }))},
    {"sqrt", OURS(overPairs(s, a, b, [](Working, Working y) { return morvante::squareRootOfMagnitude(y); })),
     X87(overPairs(s, a, b, [](long double, long double y) { return sqrtl(y); }))},
    {"to double", OURS(overPairs(s, a, b, [](Working x, Working) { return morvante::nearestDouble(x); })),
     X87(overPairs(s, a, b, [](long double x, long double) { return static_cast<double>(x); }))},
    {"from double",
     +[](benchmark::State& s) {
       const auto& d = operands().d;
       overPairs(s, d, d, [](double x, double) { return Working(x); });
     },
#if defined(MORVANTE_BENCH_X87)
     +[](benchmark::State& s) {
       const auto& d = operands().d;
       overPairs(s, d, d, [](double x, double) { return static_cast<long double>(x); });
     }
#else
     nullptr
#endif
    },
    {"compare", OURS(overPairs(s, a, b, [](Working x, Working y) { return static_cast<int>(x < y); })),
     X87(overPairs(s, a, b, [](long double x, long double y) { return static_cast<int>(x < y); }))},
    // The correctly rounded functions through MPFR, beside the C library's
    // long double functions they replaced, which are not correctly rounded.
    {"ln", OURS(overPairs(s, a, b, [](Working, Working y) { return morvante::naturalLog(y); })),
     X87(overPairs(s, a, b, [](long double, long double y) { return logl(y); }))},
    {"sin", OURS(overPairs(s, c, c, [](Working x, Working) { return morvante::sine(x); })),
     X87(overPairs(s, c, c, [](long double x, long double) { return sinl(x); }))},
};

}  // namespace

int main(int argc, char** argv) {
  operands();
  for (const Named& op : kOperations) {
    benchmark::RegisterBenchmark((std::string("working/") + op.name).c_str(), op.ours);
    if (op.x87) benchmark::RegisterBenchmark((std::string("x87/") + op.name).c_str(), op.x87);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter(kPairs);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nPer operation, on the same %d operand pairs:\n", kPairs);
  for (const Named& op : kOperations) {
    const auto ours = reporter.nsPerItem.find(std::string("working/") + op.name);
    if (ours == reporter.nsPerItem.end()) continue;
    const auto x87 = reporter.nsPerItem.find(std::string("x87/") + op.name);
    if (x87 == reporter.nsPerItem.end()) {
      std::printf("  %-12s working %7.2f ns\n", op.name, ours->second);
    } else {
      std::printf("  %-12s working %7.2f ns   x87 %7.2f ns   ratio %.2f\n", op.name, ours->second,
                  x87->second, ours->second / x87->second);
    }
  }
  return 0;
}
