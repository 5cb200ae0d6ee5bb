// Fuzz target for the --keep state-file reader on arbitrary bytes: it never
// crashes, and a file it accepts is one the program could have written. Every
// line of it is what the writer writes for the state read, so writing that
// state back gives the same lines (the reader takes them in any order) and
// reading those gives the same state again; loading the state and saving it at
// once keeps it as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "control/kept_state.hpp"
#include "engine/calc_state.hpp"

namespace {

using morvante::KeptState;

[[noreturn]] void fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "state_file_fuzz: %s\n--- file ---\n%.*s\n---\n", what, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

std::vector<std::string_view> sortedLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = morvante::parseStateFile(text);
  if (const auto* error = std::get_if<morvante::StateFileError>(&read)) {
    if (error->line < 0 || error->what.empty()) fail("a refusal names no line or no reason", text);
    return 0;
  }
  const KeptState& kept = std::get<KeptState>(read);
  const std::string written = morvante::formatStateFile(kept);
  if (!written.starts_with(std::string(morvante::kStateFileHeader) + "\n") || !text.starts_with(morvante::kStateFileHeader))
    fail("an accepted file does not open with the header", text);
  if (sortedLines(text) != sortedLines(written)) fail("an accepted file does not write back to the same lines", text);
  // Loaded and saved at once, as a --keep run that is left at once does.
  morvante::CalcState loaded;
  morvante::applyKept(kept, loaded);
  if (morvante::keptFrom(loaded) != kept) fail("an accepted file, loaded, would be saved as another state", text);
  const auto again = morvante::parseStateFile(written);
  if (!std::holds_alternative<KeptState>(again) || std::get<KeptState>(again) != kept)
    fail("what was written back does not read as the same state", text);
  return 0;
}
