// The state file's text both ways. Reading is strict: a register must be exactly
// the text the program writes for its number, so nothing a person or a fault
// left in the file can reach an operation that the keys could not have made.
#include "control/kept_state.hpp"

#include <array>
#include <charconv>
#include <cstddef>

#include "engine/engine_constants.hpp"
#include "engine/panel_layout.hpp"
#include "engine/register_saturation.hpp"
#include "numtext/number_text.hpp"

namespace morvante {
namespace {

std::string readingOf(const std::string& text) {
  if (text.empty()) return text;  // storage before the first sto: not the same as 0
  const std::optional<double> v = tryTextToNumber(text);
  if (v) return numberToText(*v);
  // Beyond the double range: what recovery would make of it.
  CalcState probe;
  probe.X = text;
  saturateUnreadableRegisters(probe);
  return probe.X;
}

bool isRegisterText(std::string_view text) {
  if (text.empty()) return true;
  if (text.size() > 32) return false;
  for (char c : text)
    if (!(c == ' ' || c == '-' || c == '.' || c == 'D' || c == '+' || (c >= '0' && c <= '9'))) return false;
  const std::optional<double> v = tryTextToNumber(text);
  return v && numberToText(*v) == text;
}

// Only as the writer writes it: "fix 08" or "fix -0" would be read as a number
// yet written back as another text.
std::optional<int> smallNumber(std::string_view text, int low, int high) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < low || n > high) return std::nullopt;
  if (text != std::to_string(n)) return std::nullopt;
  return n;
}

// The lines after the header, in the order they are written; the registers first.
constexpr std::array<std::string_view, 9> kFields{"X", "Y", "Z", "T", "lastX", "storage", "fix", "angle", "bar"};

// The register behind field i of kFields, or null for the settings.
template <typename State>
auto registerOf(State& k, std::size_t field) -> decltype(&k.X) {
  const std::array<decltype(&k.X), 6> regs{&k.X, &k.Y, &k.Z, &k.T, &k.lastX, &k.storage};
  return field < regs.size() ? regs[field] : nullptr;
}

}  // namespace

KeptState keptFrom(const CalcState& st) {
  KeptState k;
  k.X = readingOf(st.X);
  k.Y = readingOf(st.Y);
  k.Z = readingOf(st.Z);
  k.T = readingOf(st.T);
  k.lastX = readingOf(st.lastX);
  k.storage = readingOf(st.storage);
  k.fixDigits = st.fixDigits;
  k.radians = st.radians();
  k.barRow = st.barRow;
  return k;
}

void applyKept(const KeptState& kept, CalcState& st) {
  st = CalcState{};
  st.X = kept.X;
  st.Y = kept.Y;
  st.Z = kept.Z;
  st.T = kept.T;
  st.lastX = kept.lastX;
  st.storage = kept.storage;
  st.fixDigits = kept.fixDigits;
  st.angleFactor = kept.radians ? 1.0 : kDegreesPerRadian;
  st.barRow = kept.barRow;
}

std::string formatStateFile(const KeptState& kept) {
  std::string out = std::string(kStateFileHeader) + "\n";
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    out += std::string(kFields[i]) + " ";
    if (const std::string* reg = registerOf(kept, i)) {
      out += "\"" + *reg + "\"\n";
    } else if (kFields[i] == "fix") {
      out += std::to_string(kept.fixDigits) + "\n";
    } else if (kFields[i] == "angle") {
      out += kept.radians ? "RAD\n" : "DEG\n";
    } else {
      out += std::to_string(kept.barRow) + "\n";
    }
  }
  return out;
}

std::variant<KeptState, StateFileError> parseStateFile(std::string_view text) {
  if (text.size() > kMaxStateFileBytes)
    return StateFileError{0, "larger than " + std::to_string(kMaxStateFileBytes) + " bytes"};
  if (text.empty()) return StateFileError{0, "is empty"};
  // Every refusal names its line, so a person can find what to mend.
  int lineOfByte = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++lineOfByte;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      return StateFileError{lineOfByte, "ends with CR LF, not LF alone"};
    } else if (c < 32 || c > 126) {
      return StateFileError{lineOfByte, "not a text file"};
    }
  }
  // A cut-short file could pass for a whole one ("fix 1" of "fix 16"): a line
  // counts only with its line end.
  if (text.back() != '\n') return StateFileError{lineOfByte, "has no line end"};

  KeptState k;
  std::array<bool, kFields.size()> seen{};
  int line = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::string_view l = text.substr(at, end - at);
    at = end + 1;
    ++line;
    if (line == 1) {
      if (l == kStateFileHeader) continue;
      if (l.starts_with("morvante state ")) return StateFileError{1, "unknown version '" + std::string(l.substr(15)) + "'"};
      return StateFileError{1, "not a MORVANTE state file"};
    }
    const std::size_t space = l.find(' ');
    const std::string_view name = l.substr(0, space);
    const std::string_view value = space == std::string_view::npos ? std::string_view{} : l.substr(space + 1);
    std::size_t field = 0;
    while (field < kFields.size() && kFields[field] != name) ++field;
    if (field == kFields.size()) return StateFileError{line, "unknown line '" + std::string(l) + "'"};
    if (seen[field]) return StateFileError{line, "'" + std::string(name) + "' given twice"};
    seen[field] = true;
    if (std::string* reg = registerOf(k, field)) {
      const std::string_view inner =
          value.size() >= 2 && value.front() == '"' && value.back() == '"' ? value.substr(1, value.size() - 2) : "\"";
      if (!isRegisterText(inner)) return StateFileError{line, std::string(name) + " is not a register text"};
      *reg = std::string(inner);
    } else if (name == "fix") {
      const auto n = smallNumber(value, 0, kMaxFixDigits);
      if (!n) return StateFileError{line, "fix is not a number from 0 to " + std::to_string(kMaxFixDigits)};
      k.fixDigits = *n;
    } else if (name == "angle") {
      if (value != "DEG" && value != "RAD") return StateFileError{line, "angle is neither DEG nor RAD"};
      k.radians = value == "RAD";
    } else {
      const auto n = smallNumber(value, 0, kFunctionRows - 1);
      if (!n) return StateFileError{line, "bar is not a row from 0 to " + std::to_string(kFunctionRows - 1)};
      k.barRow = *n;
    }
  }
  for (std::size_t i = 0; i < kFields.size(); ++i)
    if (!seen[i]) return StateFileError{0, "has no '" + std::string(kFields[i]) + "' line"};
  return k;
}

}  // namespace morvante
