// The include rules between the folders, as one table: what each folder may
// include, and the platform folders that only their own programs may include.
// The table here is the source of truth that CONTRIBUTING.md describes; a folder
// holding C++ with no row, or an include from a folder with no row, fails too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Row {
  std::string_view folder;
  // The other folders its files may include; a folder may always include itself.
  std::vector<std::string_view> mayInclude;
  // Set for the platform folders: the only files outside the folder that may
  // include it, whatever their own row says. Empty there means none yet.
  std::optional<std::vector<std::string_view>> onlyFrom;
  // The test harnesses may include any folder, platform folders included.
  bool harness = false;
};

const std::vector<Row>& table() {
  static const std::vector<Row> rows = {
      {"arith", {}, {}},
      {"numtext", {"arith"}, {}},
      {"console", {}, {}},
      {"engine", {"console", "arith", "numtext"}, {}},
      {"screen", {"console", "arith", "numtext", "engine"}, {}},
      {"replay", {"console"}, {}},
      {"control", {"console", "arith", "numtext", "engine", "screen"}, {}},
      // The terminal: the native programs that run in one, and their start command.
      {"terminal",
       {"console"},
       std::vector<std::string_view>{"programs/main.cpp", "programs/replay_main.cpp", "programs/start_command.cpp",
                                     // The escaping of outside text in messages, and the
                                     // Windows console's answer to whether they may hold UTF-8.
                                     "programs/program_run.cpp", "programs/windows_locale.cpp"}},
      // The page's half of the browser interface; page.js is the other.
      {"web", {"console", "arith", "numtext", "engine", "screen", "control", "replay"},
       std::vector<std::string_view>{"web/web_main.cpp"}},
      // The Windows console backend, and the Windows process plumbing in programs/.
      {"windows",
       {"console"},
       std::vector<std::string_view>{"programs/windows_main.cpp", "programs/windows_start_command.cpp",
                                     "programs/windows_state_store.cpp"}},
      {"programs", {"console", "arith", "numtext", "engine", "screen", "control", "replay", "terminal", "windows"}, {}},
      {"tests", {"console", "arith", "numtext", "engine", "screen", "control", "replay", "terminal", "web", "windows",
                 "programs", "bench"},
       {}, true},
      {"bench", {"console", "arith", "numtext", "engine", "screen", "control", "replay", "programs", "tests"}, {}, true},
      {"fuzz", {"console", "arith", "numtext", "engine", "screen", "control", "replay", "terminal", "programs", "tests"},
       {}, true},
  };
  return rows;
}

const Row* rowOf(std::string_view folder) {
  for (const Row& row : table())
    if (row.folder == folder) return &row;
  return nullptr;
}

bool isSource(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".cpp" || ext == ".hpp" || ext == ".h" || ext == ".inc";
}

// The quoted path of a line `#include "path"`, if it is one. Read by hand: GCC
// 12's <regex> trips -Wmaybe-uninitialized in the sanitizer build, which -Werror
// makes fatal.
std::optional<std::string> quotedInclude(std::string_view line) {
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
  const std::size_t end = line.find('"');
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(line.substr(0, end));
}

// The top folders .gitignore leaves out, written "/name/" or "/prefix*/": the
// build trees, whatever they hold (CMake's probe sources, the deb build's copy
// of the tree).
std::vector<std::string> ignoredFolders(const fs::path& root) {
  std::vector<std::string> patterns;
  std::ifstream in(root / ".gitignore");
  std::string line;
  while (std::getline(in, line))
    if (line.size() > 2 && line.front() == '/' && line.back() == '/') patterns.push_back(line.substr(1, line.size() - 2));
  return patterns;
}

bool matches(const std::string& name, const std::string& pattern) {
  if (pattern.ends_with("*")) return name.starts_with(pattern.substr(0, pattern.size() - 1));
  return name == pattern;
}

// Not sources: anything hidden, what .gitignore leaves out, and a build tree
// anywhere else (one configured by hand holds a CMakeCache.txt).
bool isOutsideTheSources(const fs::path& dir, const std::vector<std::string>& ignored) {
  const std::string name = dir.filename().string();
  if (name.starts_with(".") || fs::exists(dir / "CMakeCache.txt")) return true;
  return std::any_of(ignored.begin(), ignored.end(), [&](const std::string& p) { return matches(name, p); });
}

// Every breach of the table under `root`, one line each.
std::vector<std::string> layerViolations(const fs::path& root) {
  std::vector<std::string> found;
  const std::vector<std::string> ignored = ignoredFolders(root);
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.is_directory() && !isOutsideTheSources(entry.path(), ignored)) folders.push_back(entry.path());
  std::sort(folders.begin(), folders.end());
  for (const fs::path& dir : folders) {
    const std::string folder = dir.filename().string();
    const Row* row = rowOf(folder);
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file() || !isSource(entry.path())) continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      if (row == nullptr) {
        found.push_back(folder + "/ holds " + file + " but has no row in the table");
        break;
      }
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        const std::optional<std::string> path = quotedInclude(line);
        const std::size_t slash = path ? path->find('/') : std::string::npos;
        if (slash == std::string::npos) continue;  // beside the including file
        const std::string target = path->substr(0, slash);
        const std::string where = file + ":" + std::to_string(n) + " includes " + *path;
        if (target == folder) continue;
        const Row* targetRow = rowOf(target);
        if (targetRow == nullptr) {
          found.push_back(where + ", from " + target + "/, which has no row in the table");
          continue;
        }
        if (std::find(row->mayInclude.begin(), row->mayInclude.end(), target) == row->mayInclude.end()) {
          found.push_back(where + ": " + folder + "/ may not include " + target + "/");
          continue;
        }
        if (targetRow->onlyFrom && !row->harness &&
            std::find(targetRow->onlyFrom->begin(), targetRow->onlyFrom->end(), file) == targetRow->onlyFrom->end())
          found.push_back(where + ": only its own programs may include " + target + "/");
      }
    }
  }
  return found;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(IncludeLayers, TheTreeKeepsTheTable) {
  const fs::path root = MORVANTE_SOURCE_DIR;
  ASSERT_TRUE(fs::exists(root / "console" / "console.hpp")) << "no sources found under " << root;
  const std::vector<std::string> found = layerViolations(root);
  EXPECT_TRUE(found.empty()) << joined(found);
  // A program the table names that is gone would leave its folder open to a
  // file of that name: every named includer must exist.
  for (const Row& row : table()) {
    if (!row.onlyFrom) continue;
    for (std::string_view file : *row.onlyFrom) EXPECT_TRUE(fs::exists(root / file)) << file;
  }
}

// A small tree, one breach or one allowed include per file, shows that the
// checker finds each kind of breach and only those.
class IncludeLayersFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "morvante-layers-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }
  void write(const std::string& file, const std::string& include) {
    fs::create_directories((root_ / file).parent_path());
    std::ofstream(root_ / file) << "// a file\n#include <string>\n  #  include \"" << include << "\"\n";
  }
  fs::path root_;
};

TEST_F(IncludeLayersFixture, EachKindOfBreachIsNamedWithItsFileAndLine) {
  const struct {
    const char* file;
    const char* include;
    const char* says;
  } kBreaches[] = {
      {"engine/up.cpp", "control/program.hpp", "engine/up.cpp:3 includes control/program.hpp: engine/ may not"},
      {"console/up.hpp", "arith/fault.hpp", "console/up.hpp:3 includes arith/fault.hpp: console/ may not"},
      {"control/tty.cpp", "terminal/key_decoder.hpp", "control/tty.cpp:3 includes terminal/key_decoder.hpp: control/"},
      {"programs/other.cpp", "terminal/clipboard.hpp", "only its own programs may include terminal/"},
      {"programs/page.cpp", "web/browser_backend.hpp", "programs/ may not include web/"},
      {"programs/win.cpp", "windows/console.hpp", "only its own programs may include windows/"},
      {"screen/box.cpp", "gui/widget.hpp", "from gui/, which has no row"},
      {"plugins/extra.cpp", "console/console.hpp", "plugins/ holds plugins/extra.cpp but has no row"},
  };
  for (const auto& breach : kBreaches) write(breach.file, breach.include);
  const std::string found = joined(layerViolations(root_));
  for (const auto& breach : kBreaches) EXPECT_NE(found.find(breach.says), std::string::npos) << breach.says << "\n" << found;
}

TEST_F(IncludeLayersFixture, AllowedIncludesAndBuildTreesPass) {
  write("engine/own.cpp", "engine/own.hpp");
  write("engine/beside.cpp", "beside.hpp");
  write("control/down.cpp", "screen/main_screen.hpp");
  write("programs/main.cpp", "terminal/terminal_backend.hpp");
  write("web/web_main.cpp", "web/browser_backend.hpp");
  write("tests/terminal/key_decoder_test.cpp", "terminal/key_decoder.hpp");
  write("fuzz/web_fuzz.cpp", "control/paste.hpp");
  // Build trees hold CMake's own probe sources and copies of the tree.
  std::ofstream(root_ / ".gitignore") << "/build/\n/obj-*/\n*.swp\n";
  write("obj-x86_64-linux-gnu/CMakeFiles/CompilerIdCXX/id.cpp", "nowhere/x.hpp");
  write("build/deb/morvante-1.0.0/engine/up.cpp", "control/program.hpp");
  write("by-hand/CMakeFiles/id.cpp", "nowhere/x.hpp");
  std::ofstream(root_ / "by-hand" / "CMakeCache.txt") << "";
  EXPECT_EQ(joined(layerViolations(root_)), "");
}

}  // namespace
