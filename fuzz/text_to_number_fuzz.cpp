// Fuzz target for reading register text: any bytes read as a finite double or the
// Overflow fault, with no read past the examined characters.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "arith/fault.hpp"
#include "numtext/number_text.hpp"

namespace {

using morvante::Fault;
using morvante::FaultCode;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "text_to_number_fuzz: %s\n", what);
  std::abort();
}

// The value, or nullopt for the Overflow fault; any other outcome is a bug.
std::optional<double> readChecked(std::string_view text) {
  try {
    const double v = morvante::textToNumber(text);
    if (!std::isfinite(v)) fail("textToNumber returned a value that is not finite");
    return v;
  } catch (const Fault& f) {
    if (f.code() != FaultCode::Overflow) fail("textToNumber raised a fault other than Overflow");
    return std::nullopt;
  }
}

bool sameOutcome(std::optional<double> a, std::optional<double> b) {
  // == on doubles: +0 and -0 read the same, and no NaN can get this far.
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

// A character that ends a number wherever it stands: not blank, sign, point, digit
// or exponent letter.
constexpr char kTerminator = 'Z';

bool isSkippedBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A buffer of exactly the input's size, so that a read past the end of the view
  // is an AddressSanitizer report rather than a quiet look at neighbouring memory.
  std::unique_ptr<char[]> exact(new char[size == 0 ? 1 : size]);
  for (std::size_t i = 0; i < size; ++i) exact[i] = static_cast<char>(data[i]);
  const std::string_view text(exact.get(), size);

  const std::optional<double> value = readChecked(text);

  std::optional<double> tried;
  try {
    tried = morvante::tryTextToNumber(text);
  } catch (...) {
    fail("tryTextToNumber threw");
  }
  if (!sameOutcome(value, tried)) fail("tryTextToNumber disagrees with textToNumber");

  // Whatever follows the number is ignored: a terminator appended changes nothing.
  const std::string extended = std::string(text) + kTerminator;
  if (!sameOutcome(value, readChecked(extended))) fail("a character after the number changed it");

  // Only 255 characters from the first that is not a space, tab or line feed count.
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\n'))
    ++start;
  if (text.size() > start + 255) {
    const std::string_view examined = text.substr(0, start + 255);
    if (!sameOutcome(value, readChecked(examined))) fail("characters past the 255th changed the value");
  }

  // A minus before a text that begins with a digit or point negates its value.
  std::size_t first = 0;
  while (first < text.size() && isSkippedBlank(text[first])) ++first;
  if (first < text.size() && text.size() < 200 &&
      (text[first] == '.' || (text[first] >= '0' && text[first] <= '9'))) {
    const std::string negated = "-" + std::string(text.substr(first));
    const std::optional<double> neg = readChecked(negated);
    if (!sameOutcome(value, readChecked(text.substr(first)))) fail("leading blanks changed the value");
    if (neg.has_value() != value.has_value() || (neg && *neg != -*value))
      fail("a leading minus did not negate the value");
  }
  return 0;
}
