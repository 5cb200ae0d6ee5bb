// The --keep state on a Windows file system: a round trip, the lock against a
// second instance, a bad file moved aside with its one line, the temporaries
// of a killed run cleared, and where the state lives by default.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "programs/state_store.hpp"
#include "windows/wide_text.hpp"

namespace morvante {
namespace {

namespace fs = std::filesystem;

class WindowsStateStore : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("morvante_state_" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder_);
    path_ = utf8FromWide((folder_ / L"sub" / L"state").wstring());
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path file(const wchar_t* name) { return folder_ / L"sub" / name; }

  fs::path folder_;
  std::string path_;
};

TEST_F(WindowsStateStore, AStateKeptIsTheStateTheNextRunStartsFrom) {
  KeptState kept;
  kept.X = "-1.5D-16";
  kept.fixDigits = 4;
  kept.radians = true;
  {
    StateStore store(path_, true);  // the folders are made on the way
    ASSERT_TRUE(store.keeping()) << (store.messages().empty() ? "" : store.messages()[0]);
    EXPECT_FALSE(store.loaded());
    store.keep(kept);
    EXPECT_TRUE(store.finish(kept));
  }
  EXPECT_EQ(read(file(L"state")), formatStateFile(kept));
  StateStore again(path_, true);
  ASSERT_TRUE(again.loaded());
  EXPECT_EQ(*again.loaded(), kept);
  EXPECT_TRUE(again.messages().empty());
}

TEST_F(WindowsStateStore, ASecondInstanceKeepsNothingAndSaysSo) {
  StateStore first(path_, true);
  ASSERT_TRUE(first.keeping());
  StateStore second(path_, true);
  EXPECT_FALSE(second.keeping());
  ASSERT_EQ(second.messages().size(), 1u);
  EXPECT_EQ(second.messages()[0], "morvante: the state " + path_ + " is in use by another MORVANTE; this run keeps nothing");
  EXPECT_EQ(second.options().keeper, nullptr);
}

TEST_F(WindowsStateStore, ABadFileIsMovedAsideWithItsOneLineAndNothingIsLost) {
  fs::create_directories(file(L""));
  std::ofstream(file(L"state"), std::ios::binary) << "not a state\n";
  std::ofstream(file(L"state.bad"), std::ios::binary) << "an older bad one\n";
  StateStore store(path_, true);
  EXPECT_TRUE(store.keeping());
  EXPECT_FALSE(store.loaded());
  ASSERT_EQ(store.messages().size(), 1u);
  EXPECT_NE(store.messages()[0].find("moved to "), std::string::npos) << store.messages()[0];
  EXPECT_NE(store.messages()[0].find("state.bad.1, started afresh"), std::string::npos) << store.messages()[0];
  EXPECT_EQ(read(file(L"state.bad.1")), "not a state\n");
  EXPECT_EQ(read(file(L"state.bad")), "an older bad one\n");
  EXPECT_FALSE(fs::exists(file(L"state")));
}

TEST_F(WindowsStateStore, AFolderInThePlaceOfTheFileIsMovedAsideToo) {
  fs::create_directories(file(L"state"));
  StateStore store(path_, true);
  ASSERT_EQ(store.messages().size(), 1u);
  EXPECT_NE(store.messages()[0].find("is a folder; moved to"), std::string::npos) << store.messages()[0];
  EXPECT_TRUE(fs::is_directory(file(L"state.bad")));
}

TEST_F(WindowsStateStore, TheTemporariesOfAKilledSaveAreClearedAndTheOldStateStays) {
  KeptState kept;
  kept.Y = " 12";
  fs::create_directories(file(L""));
  std::ofstream(file(L"state"), std::ios::binary) << formatStateFile(kept);
  std::ofstream(file(L"state.tmp.4242.7"), std::ios::binary) << "morvante state 1\nX \"";
  StateStore store(path_, true);
  ASSERT_TRUE(store.loaded());
  EXPECT_EQ(*store.loaded(), kept);
  EXPECT_FALSE(fs::exists(file(L"state.tmp.4242.7")));
}

TEST_F(WindowsStateStore, TheDefaultPlaceIsUnderLocalAppData) {
  const std::string saved = environmentVariable(L"LOCALAPPDATA");
  SetEnvironmentVariableW(L"LOCALAPPDATA", L"C:\\Users\\someone\\AppData\\Local");
  EXPECT_EQ(defaultStatePath(), "C:\\Users\\someone\\AppData\\Local\\morvante\\state");
  SetEnvironmentVariableW(L"LOCALAPPDATA", saved.empty() ? nullptr : wideFromUtf8(saved).c_str());
}

}  // namespace
}  // namespace morvante
