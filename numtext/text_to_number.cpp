// textToNumber: the value of the number at the start of any register text.
#include <algorithm>
#include <cstdint>

#include "arith/fault.hpp"
#include "numtext/number_text.hpp"
#include "numtext/power_of_ten.hpp"

namespace morvante {

namespace {

// Characters examined, from the first that is not a space, tab or line feed.
constexpr std::size_t kExaminedLength = 255;
// Significant mantissa digits kept; 10^18 - 1 < 2^63 is exact in the working format.
constexpr int kMantissaDigits = 18;
constexpr int kExponentLimit = 32767;
// The power applied to the 18-digit integer is clamped here: below -346 even
// the largest mantissa scales to zero, above 314 even the smallest overflows.
constexpr int kLowestPower = -346;
constexpr int kHighestPower = 314;

constexpr std::int64_t kPowersOfTen[kMantissaDigits + 1] = {
    1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL, 100000000LL,
    1000000000LL, 10000000000LL, 100000000000LL, 1000000000000LL, 10000000000000LL,
    100000000000000LL, 1000000000000000LL, 10000000000000000LL, 100000000000000000LL,
    1000000000000000000LL};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the examined characters, skipping blanks wherever they stand.
class Reader {
 public:
  explicit Reader(std::string_view text) {
    // The examined length counts from the first character that is not a blank
    // other than carriage return: a leading CR is skipped but counted.
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]) && text[start] != '\r') ++start;
    p_ = text.data() + start;
    end_ = p_ + std::min(text.size() - start, kExaminedLength);
  }
  // The next character that is not a blank, or '\0' at the end.
  char peek() {
    while (p_ != end_ && isBlank(*p_)) ++p_;
    return p_ == end_ ? '\0' : *p_;
  }
  void advance() { ++p_; }

 private:
  const char* p_;
  const char* end_;
};

struct Reading {
  bool negative = false;
  std::int64_t mantissa = 0;  // the first significant digits as an integer
  int significantDigits = 0;  // how many of them are in the mantissa
  int pointPosition = 0;      // q: the mantissa is 0.d1d2... × 10^q
  int exponent = 0;           // saturated at ±32767
};

Reading read(std::string_view text) {
  Reading r;
  Reader in(text);
  char c = in.peek();
  if (c == '+' || c == '-') {
    r.negative = c == '-';
    in.advance();
    c = in.peek();
  }
  bool afterPoint = false;
  for (;; in.advance(), c = in.peek()) {
    if (c == '.') {
      if (afterPoint) break;
      afterPoint = true;
    } else if (isDigit(c)) {
      const bool significant = r.significantDigits > 0 || c != '0';
      if (!significant) {
        if (afterPoint) --r.pointPosition;  // leading zeros only move the point
      } else {
        if (!afterPoint) ++r.pointPosition;
        // Digits after the 18th are dropped without rounding, but still move
        // the point above.
        if (r.significantDigits < kMantissaDigits) {
          r.mantissa = r.mantissa * 10 + (c - '0');
          ++r.significantDigits;
        }
      }
    } else {
      break;
    }
  }
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    in.advance();
    c = in.peek();
    bool negativeExponent = false;
    if (c == '+' || c == '-') {
      negativeExponent = c == '-';
      in.advance();
      c = in.peek();
    }
    int x = 0;
    for (; isDigit(c); in.advance(), c = in.peek()) {
      x = std::min(x * 10 + (c - '0'), kExponentLimit);
    }
    r.exponent = negativeExponent ? -x : x;
  }
  return r;
}

// The value of a reading, or nullopt at or beyond 2^1024 - 2^970.
std::optional<double> valueOf(const Reading& r) {
  if (r.significantDigits == 0) return 0.0;  // +0 whatever the sign and exponent
  const std::int64_t d = r.mantissa * kPowersOfTen[kMantissaDigits - r.significantDigits];
  const int power =
      std::clamp(r.exponent + r.pointPosition - kMantissaDigits, kLowestPower, kHighestPower);
  const Working v = scaleByPowerOfTen(static_cast<Working>(d), power);
  if (v >= kDoubleOverflowThreshold) return std::nullopt;
  const double rounded = nearestDouble(v);
  return r.negative ? -rounded : rounded;
}

}  // namespace

std::optional<double> tryTextToNumber(std::string_view text) { return valueOf(read(text)); }

double textToNumber(std::string_view text) {
  const std::optional<double> v = tryTextToNumber(text);
  if (!v) throw Fault(FaultCode::Overflow);
  return *v;
}

}  // namespace morvante
