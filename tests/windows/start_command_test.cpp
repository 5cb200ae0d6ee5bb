// What the closing notice tells a Windows user to type: the bare name where
// the prompt finds this very program by it, otherwise its path as one word.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "programs/start_command.hpp"
#include "windows/wide_text.hpp"

namespace morvante {
namespace {

namespace fs = std::filesystem;

// Builds a temporary tree in which four folders each hold a morvante.exe, then checks which
// command startCommand gives for a program, a search path and a working folder. SetUp names the
// tree after the process, so two runs at once do not share it, and clears what an earlier run
// left. The second test needs no tree: it uses an empty StartPlace and the running test program
// itself.
class WindowsStartCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("morvante_start_" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(root_);
    for (const wchar_t* dir : {L"bin", L"build\\windows", L"other", L"with space"}) {
      fs::create_directories(root_ / dir);
      std::ofstream(root_ / dir / L"morvante.exe") << "MZ";
    }
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string at(const wchar_t* part) { return utf8FromWide((root_ / part).wstring()); }

  fs::path root_;
};

TEST_F(WindowsStartCommand, EachPlaceGivesWhatThePromptWouldRun) {
  struct Row {
    const char* what;
    const wchar_t* exe;
    std::string path;
    const wchar_t* cwd;
    std::string expected;
  };
  const std::string root = utf8FromWide(root_.wstring());
  // The first row puts a folder that does not exist and an empty entry (the doubled semicolon)
  // before bin, so both have to be passed over for the bare name to come out.
  const Row rows[] = {
      {"found first on PATH", L"bin\\morvante.exe", at(L"missing") + ";;" + at(L"bin"), L"", "morvante.exe"},
      {"a quoted PATH entry", L"bin\\morvante.exe", "\"" + at(L"bin") + "\"", L"", "morvante.exe"},
      {"the working folder comes before PATH", L"bin\\morvante.exe", at(L"other"), L"bin", "morvante.exe"},
      {"another one earlier on PATH", L"bin\\morvante.exe", at(L"other") + ";" + at(L"bin"), L"build",
       utf8FromWide((root_ / L"bin\\morvante.exe").wstring())},
      {"below the working folder", L"build\\windows\\morvante.exe", "", L"", ".\\build\\windows\\morvante.exe"},
      {"a path with a blank, quoted", L"with space\\morvante.exe", "", L"other",
       "\"" + utf8FromWide((root_ / L"with space\\morvante.exe").wstring()) + "\""},
  };
  for (const Row& row : rows) {
    StartPlace place;
    place.executable = utf8FromWide((root_ / row.exe).wstring());
    place.searchPath = row.path;
    place.workingDir = utf8FromWide((root_ / row.cwd).wstring());
    // Joining root_ with an empty cwd leaves a backslash at the end, which the rows for bin, build
    // and other do not have; it is dropped so that all rows give the folder in one form.
    if (place.workingDir.back() == '\\') place.workingDir.pop_back();
    EXPECT_EQ(startCommand(place), row.expected) << row.what;
  }
}

TEST(WindowsStartCommandPlace, AnUnknownProgramIsNamedAndTheRunningOneIsFound) {
  EXPECT_EQ(startCommand(StartPlace{}), "morvante.exe");
  const StartPlace place = currentStartPlace();
  // Holds only while the test program is built under this name.
  EXPECT_TRUE(place.executable.ends_with("morvante_tests.exe")) << place.executable;
  EXPECT_FALSE(place.workingDir.empty());
}

}  // namespace
}  // namespace morvante
