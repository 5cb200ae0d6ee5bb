// Each room includes only from itself and the rooms below it, so that any one of
// them can be read, built and tested without those above.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Lowest first: a room may include from any room at or before it.
constexpr std::array<const char*, 6> kRooms = {"console", "arith", "numtext", "engine", "screen", "control"};

// The room of a `#include "room/file"` line, or "" for any other line.
std::string includedRoom(const std::string& line) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return "";
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return "";
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || line[at] != '"') return "";
  const std::size_t slash = line.find('/', at);
  return slash == std::string::npos ? "" : line.substr(at + 1, slash - at - 1);
}

int rankOf(const std::string& room) {
  for (std::size_t i = 0; i < kRooms.size(); ++i)
    if (room == kRooms[i]) return static_cast<int>(i);
  return -1;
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
        const std::string included = includedRoom(line);
        const int target = rankOf(included);
        if (target < 0) continue;
        EXPECT_LE(target, rankOf(room)) << room << "/" << entry.path().filename().string() << ":" << n
                                        << " includes from " << included << "/";
      }
    }
  }
  EXPECT_GT(files, 0) << "no sources found under " << MORVANTE_SOURCE_DIR;
}

}  // namespace
