// morvante-vectors: prints seeded random operands and the results of every basic
// operation of the working format, every function and both number-text
// conversions, all in hex, so that two builds can be compared byte for byte.
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "arith/bit_copy.hpp"
#include "arith/fault.hpp"
#include "arith/functions.hpp"
#include "arith/working.hpp"
#include "numtext/number_text.hpp"
#include "numtext/power_of_ten.hpp"
#include "tests/cross/operands.hpp"
#include "tests/cross/splitmix64.hpp"

namespace {

using morvante::Fault;
using morvante::Working;
using morvante::cross::SplitMix64;

constexpr std::string_view kUsage =
    "Usage: morvante-vectors [--count N] [--seed S]\n"
    "Prints N (default 2000) seeded random cases of every operation, one a line:\n"
    "the operation, its operands and its result in hex, or F and the fault code.\n";

// Prints sign, biased exponent and significand as separate fields, so a difference in the last
// significand bit or in the sign of a zero shows in the output.
std::string hex(Working w) {
  const morvante::WorkingFields f = morvante::fieldsOf(w);
  char out[32];
  std::snprintf(out, sizeof out, "%c%04x.%016" PRIx64, f.negative ? '-' : '+', f.biasedExponent, f.significand);
  return out;
}

// The bit pattern rather than a decimal, so no rounding hides a difference: 1.0 prints as
// 3ff0000000000000, and -0.0 differs from 0.0.
std::string hex(double d) {
  char out[24];
  std::snprintf(out, sizeof out, "%016" PRIx64, morvante::bitCopy<std::uint64_t>(d));
  return out;
}

// The cast to unsigned gives two's complement digits, so -1 prints as sixteen f's.
std::string hex(std::int64_t i) {
  char out[24];
  std::snprintf(out, sizeof out, "%016" PRIx64, static_cast<std::uint64_t>(i));
  return out;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Runs one case and prints its line; a fault is a result like any other.
template <typename Compute>
void line(const char* name, const std::string& operands, Compute compute) {
  std::string result;
  try {
    // The caller's lambda both computes and formats, so a Fault from either step lands in the
    // handler below. Other exceptions are not caught here.
    result = compute();
  } catch (const Fault& f) {
    // The capital F keeps a fault apart from a result, since the hex digits are printed in lower
    // case: code 11 gives F11.
    result = "F" + std::to_string(static_cast<int>(f.code()));
  }
  std::printf("%s %s -> %s\n", name, operands.c_str(), result.c_str());
}

using Unary = Working (*)(Working);
using Binary = Working (*)(Working, Working);

// The name is the first word of each output line for the row.
struct UnaryRow {
  const char* name;
  Unary f;
};
struct BinaryRow {
  const char* name;
  Binary f;
};

// Every operation of one working operand with a working result.
constexpr UnaryRow kUnary[] = {
    {"sqrt", morvante::squareRoot},
    {"floor", morvante::floorW},
    {"trunc", morvante::truncateW},
    {"sign", morvante::signW},
    {"ln", morvante::naturalLog},
    {"log10", morvante::commonLog},
    {"exp", morvante::exponential},
    {"exp10", morvante::tenToThe},
    {"sin", morvante::sine},
    {"cos", morvante::cosine},
    {"tan", morvante::tangent},
    {"atan", morvante::arcTangent},
    {"asin", morvante::arcSine},
    {"acos", morvante::arcCosine},
    {"sind", morvante::sineDegrees},
    {"cosd", morvante::cosineDegrees},
    {"tand", morvante::tangentDegrees},
    {"asind", morvante::arcSineDegrees},
    {"acosd", morvante::arcCosineDegrees},
    {"atand", morvante::arcTangentDegrees},
};

// The built-in operators have no address to store, so captureless lambdas wrap them. The name
// "quo" is also tested in main, to leave out zero divisors.
constexpr BinaryRow kBinary[] = {
    {"add", [](Working a, Working b) { return a + b; }},
    {"sub", [](Working a, Working b) { return a - b; }},
    {"mul", [](Working a, Working b) { return a * b; }},
    {"quo", [](Working a, Working b) { return a / b; }},
    {"divide", morvante::divide},
    {"power", morvante::power},
    {"atan2", morvante::arcTangent2},
    {"atan2d", morvante::arcTangent2Degrees},
};

// Register-like texts: sign, digits with or without a point, an exponent of
// either letter, and now and then characters that end the number early.
std::string randomText(SplitMix64& rng) {
  constexpr std::string_view kJunk = " +-.EeDdx,9";
  std::string t;
  // 0 and 3 both add nothing, so about half the texts have no sign.
  const int sign = rng.between(0, 3);
  if (sign == 1) t += '-';
  if (sign == 2) t += ' ';
  const int digits = rng.between(0, 25);
  // Both -1 and digits mean no point, because i stops at digits - 1. With three digits, 0 gives
  // .ddd, 2 gives dd.d, and -1 or 3 gives ddd.
  const int point = rng.between(-1, digits);
  for (int i = 0; i < digits; ++i) {
    if (i == point) t += '.';
    // Zeros are made more frequent: 20% forced plus a tenth of the remaining 80%, about 28% in
    // all.
    const int d = rng.chance(20) ? 0 : rng.between(0, 9);
    t += static_cast<char>('0' + d);
  }
  if (rng.chance(50)) {
    constexpr std::string_view kLetters = "EDed";
    t += kLetters[rng.below(kLetters.size())];
    const int expSign = rng.between(0, 2);
    if (expSign == 1) t += '-';
    if (expSign == 2) t += '+';
    // Zero digits is a wanted case: the text may then end in a bare letter or in a letter and a
    // sign.
    const int expDigits = rng.between(0, 4);
    for (int i = 0; i < expDigits; ++i) t += static_cast<char>('0' + rng.between(0, 9));
  }
  // The extra character may also extend the number, as a 9 after the exponent digits does.
  if (rng.chance(10)) t += kJunk[rng.below(kJunk.size())];
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  long count = 2000;
  std::uint64_t seed = 20261223;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option given last, without a value, fails this test and falls through to the usage text
    // with exit code 2.
    if ((arg == "--count" || arg == "--seed") && i + 1 < argc) {
      // Text that does not start with a number reads as 0, so such a --count prints no cases.
      const unsigned long long v = std::strtoull(argv[++i], nullptr, 10);
      if (arg == "--count")
        count = static_cast<long>(v);
      else
        seed = v;
    } else {
      // data() can be passed as a C string only because kUsage views a whole string literal, which
      // ends in a null character.
      std::fputs(kUsage.data(), arg == "--help" ? stdout : stderr);
      return arg == "--help" ? 0 : 2;
    }
  }

  // One stream per operation, so that adding an operation changes no other's cases.
  std::uint64_t stream = seed;
  // Streams are handed out in call order, so the order of the table rows and of the blocks below
  // decides which cases an operation gets. With seed 5 the first unary row takes stream 5 and,
  // after 20 unary and 8 binary rows, compare takes 33. The product wraps modulo 2^64; the
  // multiplier is odd, so different streams still start from different states.
  auto nextStream = [&stream] { return SplitMix64(stream++ * 0x100000001b3u); };

  for (const UnaryRow& row : kUnary) {
    SplitMix64 rng = nextStream();
    for (long i = 0; i < count; ++i) {
      const Working x = morvante::cross::operand(rng);
      line(row.name, hex(x), [&] { return hex(row.f(x)); });
    }
  }
  for (const BinaryRow& row : kBinary) {
    SplitMix64 rng = nextStream();
    for (long i = 0; i < count; ++i) {
      // Plain names, not a structured binding, which clang 14 cannot capture.
      const std::pair<Working, Working> pair = morvante::cross::operandPair(rng);
      // The pair is already drawn when a zero divisor is skipped, so the skip costs quo a line of
      // output but does not shift its later cases.
      const Working a = pair.first;
      const Working b = pair.second;
      // The plain quotient by zero is an infinity or NaN that no caller lets
      // through; divide() is the operation that faults there.
      if (std::strcmp(row.name, "quo") == 0 && morvante::compare(b, Working(0.0)) == 0) continue;
      line(row.name, hex(a) + " " + hex(b), [&] { return hex(row.f(a, b)); });
    }
  }
  {
    SplitMix64 rng = nextStream();
    for (long i = 0; i < count; ++i) {
      const std::pair<Working, Working> pair = morvante::cross::operandPair(rng);
      const Working a = pair.first;
      const Working b = pair.second;
      line("compare", hex(a) + " " + hex(b), [&] { return std::to_string(morvante::compare(a, b)); });
    }
  }
  {
    SplitMix64 rng = nextStream();
    for (long i = 0; i < count; ++i) {
      // The second half gives multiples of 0.5 from -35000 to 35000, which reach ties such as 2.5
      // and pass both ends of the 16-bit range: 65535 / 2 is 32767.5.
      const Working x = rng.chance(50) ? morvante::cross::operand(rng)
                                       : Working(static_cast<double>(rng.between(-70000, 70000)) / 2);
      // The braces widen the result to 64 bits, which selects the integer overload of hex and
      // extends the sign.
      line("int16", hex(x), [&] { return hex(std::int64_t{morvante::toInt16(x)}); });
      line("int32", hex(x), [&] { return hex(std::int64_t{morvante::toInt32(x)}); });
    }
  }
  {
    SplitMix64 rng = nextStream();
    for (long i = 0; i < count; ++i) {
      const Working x = morvante::cross::operand(rng);
      line("store", hex(x), [&] { return hex(morvante::store(x)); });
      // Drawn after the operand from the same generator, so the order of these two draws is part
      // of the output.
      const double d = morvante::cross::anyDouble(rng);
      line("widen", hex(d), [&] { return hex(Working(d)); });
    }
  }
  {
    SplitMix64 rng = nextStream();
    for (long i = 0; i < count; ++i) {
      const Working x = morvante::cross::moderate(rng);
      // Drawn in its own statement after x: as arguments of one call, the two draws could happen
      // in either order, depending on the compiler.
      const int p = rng.between(-383, 383);
      line("scale10", hex(x) + " " + std::to_string(p), [&] { return hex(morvante::scaleByPowerOfTen(x, p)); });
    }
  }
  {
    SplitMix64 rng = nextStream();
    for (long i = 0; i < count; ++i) {
      const double d = rng.chance(75) ? morvante::cross::anyDouble(rng) : morvante::cross::smallNumber(rng);
      line("text", hex(d), [&] { return quoted(morvante::numberToText(d)); });
    }
  }
  {
    SplitMix64 rng = nextStream();
    for (long i = 0; i < count; ++i) {
      // Half of them the text of a double, which must read back to it.
      std::string t;
      if (rng.chance(50))
        t = morvante::numberToText(morvante::cross::anyDouble(rng));
      else
        t = randomText(rng);
      // The quotes keep an empty text or a leading blank visible in the line.
      line("number", quoted(t), [&] { return hex(morvante::textToNumber(t)); });
    }
  }
  return 0;
}
