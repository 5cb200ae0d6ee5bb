// Each room includes only from itself and the rooms below it, so that any one of
// them can be read, built and tested without those above.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

// Lowest first: a room may include from any room at or before it.
constexpr std::array<const char*, 6> kRooms = {"console", "arith", "numtext", "engine", "screen", "control"};

int rankOf(const std::string& room) {
  for (std::size_t i = 0; i < kRooms.size(); ++i)
    if (room == kRooms[i]) return static_cast<int>(i);
  return -1;
}

TEST(IncludeLayers, NoRoomIncludesFromARoomAboveIt) {
  namespace fs = std::filesystem;
  const std::regex include(R"(^\s*#\s*include\s+"([a-z_]+)/)");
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
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const int target = rankOf(m[1]);
        if (target < 0) continue;
        EXPECT_LE(target, rankOf(room)) << room << "/" << entry.path().filename().string() << ":" << n
                                        << " includes from " << m[1] << "/";
      }
    }
  }
  EXPECT_GT(files, 0) << "no sources found under " << MORVANTE_SOURCE_DIR;
}

}  // namespace
