// Each room includes only from itself and the rooms below it, so that any one of
// them can be read, built and tested without those above.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Lowest first: a room may include from any room at or before it. The Windows
// console and process plumbing stand on everything and nothing stands on them.
constexpr std::array<const char*, 7> kRooms = {"console", "arith", "numtext", "engine", "screen", "control",
                                               "windows"};

int rankOf(const std::string& room) {
  for (std::size_t i = 0; i < kRooms.size(); ++i)
    if (room == kRooms[i]) return static_cast<int>(i);
  return -1;
}

// The room of a line `#include "room/..."`, if it is one. Read by hand: GCC 12's
// <regex> trips -Wmaybe-uninitialized in the sanitizer build, which -Werror
// makes fatal.
std::optional<std::string> includedRoom(std::string_view line) {
  const auto skipSpaces = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipSpaces();
  if (line.empty() || line.front() != '#') return std::nullopt;
  line.remove_prefix(1);
  skipSpaces();
  if (!line.starts_with("include")) return std::nullopt;
  line.remove_prefix(7);
  skipSpaces();
  if (line.empty() || line.front() != '"') return std::nullopt;
  line.remove_prefix(1);
  const std::size_t end = line.find_first_not_of("abcdefghijklmnopqrstuvwxyz_");
  if (end == 0 || end == std::string_view::npos || line[end] != '/') return std::nullopt;
  return std::string(line.substr(0, end));
}

TEST(IncludeLayers, NoRoomIncludesFromARoomAboveIt) {
  namespace fs = std::filesystem;
  int files = 0;
  for (const char* room : kRooms) {
    const fs::path dir = fs::path(MORVANTE_SOURCE_DIR) / room;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".hpp") continue;
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        const std::optional<std::string> included = includedRoom(line);
        if (!included) continue;
        const int target = rankOf(*included);
        if (target < 0) continue;
        EXPECT_LE(target, rankOf(room)) << room << "/" << entry.path().filename().string() << ":" << n
                                        << " includes from " << *included << "/";
      }
    }
  }
  EXPECT_GT(files, 0) << "no sources found under " << MORVANTE_SOURCE_DIR;
}

}  // namespace
