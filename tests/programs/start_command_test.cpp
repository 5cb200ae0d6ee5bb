// What the closing notice tells the user to type: the name only when the shell
// would start this very binary by it, the binary's path otherwise.
#include "programs/start_command.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/memory_backend.hpp"
#include "control/program.hpp"
#include "replay/screen_dump.hpp"

namespace morvante {
namespace {

namespace fs = std::filesystem;

// A scratch tree with an installed copy in inst/bin and a build in src/build.
class StartCommandTest : public ::testing::Test {
 protected:
  // Each test gets its own tree, so the links and extra directories one test adds cannot change
  // what another finds on PATH.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "morvante-start-XXXXXX").string();
    // mkdtemp overwrites the X's in place, which is why it gets the string's own writable buffer.
    // root_ is set only once the directory exists.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    installed_ = makeProgram(root_ / "inst/bin");
    built_ = makeProgram(root_ / "src/build");
  }
  void TearDown() override { fs::remove_all(root_); }

  // The returned path is what the tests pass as the running binary. Nothing here runs the script;
  // it has only to exist and carry execute bits, as a program found through PATH does.
  static fs::path makeProgram(const fs::path& dir) {
    fs::create_directories(dir);
    const fs::path file = dir / "morvante";
    // The unnamed stream closes at the end of this statement, so the file is written before its
    // mode changes.
    std::ofstream(file) << "#!/bin/sh\n";
    ::chmod(file.c_str(), 0755);
    return file;
  }

  // What bash makes of the word: the bytes a user's paste of the notice runs.
  std::string readBackByBash(const std::string& word) const {
    // The word goes through a script file because popen hands its command to sh first, which would
    // take the quotes off before bash saw them.
    const fs::path script = root_ / "read-back.sh";
    // If bash splits the word, printf repeats %s for each piece and joins them without the space,
    // so a lost quote shows up as a changed result.
    std::ofstream(script) << "printf %s " << word << "\n";
    std::string out;
    // When popen fails the result stays empty and the caller's comparison fails.
    if (FILE* p = ::popen(("bash " + script.string()).c_str(), "r")) {
      char buffer[256];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
      ::pclose(p);
    }
    return out;
  }

  fs::path root_, installed_, built_;
};

TEST_F(StartCommandTest, TheInstalledBinaryFoundFirstOnPathIsStartedByName) {
  // The first entry does not exist, so the search has to go on past it to reach inst/bin.
  const StartPlace place{installed_.string(), "/nonexistent:" + (root_ / "inst/bin").string() + ":/usr/bin",
                         (root_ / "src").string()};
  EXPECT_EQ(startCommand(place), "morvante");
}

TEST_F(StartCommandTest, ASymlinkOnPathToTheRunningBinaryCountsAsInstalled) {
  fs::create_directories(root_ / "links");
  fs::create_symlink(installed_, root_ / "links/morvante");
  // The link's path differs from the running binary's, so comparing the path strings would not
  // find the match; both must be resolved to the same file.
  EXPECT_EQ(startCommand({installed_.string(), (root_ / "links").string(), "/"}), "morvante");
}

TEST_F(StartCommandTest, ABuildIsNamedByItsPath) {
  struct Row {
    const char* what;
    std::string path, cwd, expected;
  };
  const std::string onPath = (root_ / "inst/bin").string();
  // The relative form wins only while it is shorter. From inst/bin/a/b/c/d/e/f/g/h it needs ten
  // "../" and then src/build/morvante, 48 characters, against 45 for the absolute path when the
  // temporary directory is /tmp. In the last row "build" means inst/build, which does not exist,
  // so the search goes on to the installed copy, a different file.
  const Row rows[] = {
      {"below the working directory: relative", onPath, (root_ / "src").string(), "build/morvante"},
      {"in the working directory: ./", onPath, (root_ / "src/build").string(), "./morvante"},
      {"a sibling folder: relative, shorter than absolute", onPath, (root_ / "inst").string(),
       "../src/build/morvante"},
      {"far up: absolute, shorter than relative", onPath, (root_ / "inst/bin/a/b/c/d/e/f/g/h").string(),
       built_.string()},
      {"nothing on PATH", "", (root_ / "src").string(), "build/morvante"},
      {"a relative PATH entry is taken from the working directory", "build:" + onPath,
       (root_ / "inst").string(), "../src/build/morvante"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(startCommand({built_.string(), row.path, row.cwd}), row.expected);
  }
}

TEST_F(StartCommandTest, AnotherMorvanteEarlierOnPathDoesNotMakeTheBuildInstalled) {
  // Typing the name would start the installed copy, not the build that ran.
  const std::string path = (root_ / "inst/bin").string() + ":" + (root_ / "src/build").string();
  // Both directories are on PATH, and the first match decides even though the running binary comes
  // second.
  EXPECT_EQ(startCommand({built_.string(), path, (root_ / "src").string()}), "build/morvante");
}

TEST_F(StartCommandTest, ARelativePathEntryThatReachesTheBinaryCountsAsInstalled) {
  // Taken from src, "build" leads to src/build/morvante, the running binary itself.
  EXPECT_EQ(startCommand({built_.string(), "build", (root_ / "src").string()}), "morvante");
}

TEST_F(StartCommandTest, APathTheShellWouldSplitIsQuoted) {
  const fs::path odd = makeProgram(root_ / "my calc's dir");
  // Inside single quotes an apostrophe cannot be escaped, so the word closes the quote, adds \'
  // and opens a new one.
  EXPECT_EQ(startCommand({odd.string(), "", root_.string()}), "'my calc'\\''s dir/morvante'");
}

TEST_F(StartCommandTest, APathOutsidePrintableAsciiIsWrittenWithOctalEscapes) {
  // The console shows bytes in its own character set: UTF-8 would come out as
  // other glyphs, a line end would break the notice.
  struct Row {
    const char* dir;
    const char* expected;
  };
  // Bytes are written as three octal digits: 0xC3 is 303, 0xA9 is 251, a line feed 012. Within
  // $'...' an apostrophe and a backslash each take a backslash, as the last two rows show; their
  // 0x7F byte is what calls for this form.
  const Row rows[] = {
      {"jos\xc3\xa9", "$'jos\\303\\251/morvante'"},
      {"a\nb", "$'a\\012b/morvante'"},
      {"it's \x7f", "$'it\\'s \\177/morvante'"},
      {"dir\\name \x7f", "$'dir\\\\name \\177/morvante'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    const fs::path odd = makeProgram(root_ / row.dir);
    const std::string word = startCommand({odd.string(), "", root_.string()});
    EXPECT_EQ(word, row.expected);
    // Checks the meaning as well as the spelling: bash must turn the escapes back into the
    // directory's original bytes.
    EXPECT_EQ(readBackByBash(word), std::string(row.dir) + "/morvante");
  }
}

TEST(StartCommand, AnUnknownBinaryFallsBackToTheName) {
  // With no executable path there is nothing to compare with PATH and no path to print.
  EXPECT_EQ(startCommand({"", "/usr/bin", "/"}), "morvante");
}

TEST(StartCommand, TheRunningTestIsNotOnPathAndIsNamedByItsPath) {
  const StartPlace here = currentStartPlace();
  ASSERT_FALSE(here.executable.empty());
  ASSERT_FALSE(here.workingDir.empty());
  // Joining a directory with an absolute path yields the absolute path, so the first comparison
  // takes either form of answer. equivalent compares the files themselves, not how their paths are
  // spelled.
  EXPECT_TRUE(fs::equivalent(fs::path(here.workingDir) / startCommand(here), here.executable) ||
              fs::equivalent(startCommand(here), here.executable));
}

TEST(ClosingNotice, TellsTheStartCommandOnItsSeventhLine) {
  MemoryBackend backend({Key::named(KeyName::kEscape)});
  Console console(backend);
  EXPECT_EQ(runProgram(console, "build/release/morvante"), 0);
  const std::string screen = screenText(console.screen());
  // The trailing spaces are the padding of the screen row; they show that nothing follows the
  // command there.
  EXPECT_NE(screen.find("\nTo start it again, type:  build/release/morvante   "), std::string::npos) << screen;
  const auto notice = closingNotice("build/release/morvante");
  EXPECT_EQ(notice[6], "To start it again, type:  build/release/morvante");
  EXPECT_EQ(closingNotice(kProgramName)[6], "To start it again, type:  morvante");
  // The blank lines are the third, sixth and ninth; the indexes count from zero.
  for (int i : {2, 5, 8}) EXPECT_EQ(notice[i], "") << "line " << i + 1;
}

}  // namespace
}  // namespace morvante
