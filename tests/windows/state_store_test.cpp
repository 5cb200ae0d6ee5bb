// The --keep state on a Windows file system: a round trip, the lock against a
// second instance, a bad file moved aside with its one line, the temporaries
// of a killed run cleared, a place that cannot be written, and where the state
// lives by default.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "programs/state_store.hpp"
#include "programs/windows_file_calls.hpp"
#include "windows/wide_text.hpp"

namespace morvante {
namespace {

namespace fs = std::filesystem;

// Runs StateStore on real files in a temporary folder and checks what it loads, what it leaves on
// disk and what it reports in messages(). SetUp clears the folder but does not make it, so a test
// that seeds files creates the sub folder first. Where the order of system calls or a failure
// matters, the store is given Watched::kCalls, whose functions log each call and then pass it on
// or fail it. Watched's log and switches are static, so a test makes a Watched object before its
// first store to reset them.
class WindowsStateStore : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("morvante_state_" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder_);
    path_ = utf8FromWide((folder_ / L"sub" / L"state").wstring());
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Binary mode keeps line ends as they are on disk, so the result can be compared byte for byte
  // with formatStateFile.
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
    // The inner block destroys this store before the next one opens the same path; while it lived,
    // the second would be refused as another instance.
    StateStore store(path_, true);  // the folders are made on the way
    ASSERT_TRUE(store.keeping()) << (store.messages().empty() ? "" : store.messages()[0]);
    EXPECT_FALSE(store.loaded());
    store.keep(kept);
    EXPECT_TRUE(store.finish(kept));
  }
  EXPECT_EQ(read(file(L"state")), formatStateFile(kept));
  StateStore again(path_, true);
  // An assertion, not an expectation, because the next line dereferences loaded().
  ASSERT_TRUE(again.loaded());
  EXPECT_EQ(*again.loaded(), kept);
  EXPECT_TRUE(again.messages().empty());
}

TEST_F(WindowsStateStore, ASecondInstanceKeepsNothingAndSaysSo) {
  // Stays alive to the end of the test, and with it the hold on the state that the second store
  // runs into.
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
  // With state.bad already taken, the bad file must go to the next free name, state.bad.1, and
  // leave the older one untouched.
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
  // A temporary cut off in the middle of a value, beside a complete state: it must be deleted, not
  // loaded.
  std::ofstream(file(L"state.tmp.4242.7"), std::ios::binary) << "morvante state 1\nX \"";
  StateStore store(path_, true);
  ASSERT_TRUE(store.loaded());
  EXPECT_EQ(*store.loaded(), kept);
  EXPECT_FALSE(fs::exists(file(L"state.tmp.4242.7")));
}

// The store's calls, each one logged by the last part of its path and its
// flags before the system's own runs; the lock's open, or a flush, fails on
// demand as a folder this user may not write or a failing disk would.
struct Watched {
  // Static because FileCalls is filled with plain functions, which have no object to keep a log or
  // switches in.
  static inline std::vector<std::string> log;
  static inline bool lockDenied = false;
  static inline bool flushFails = false;

  // The file's name, a temporary's without its process and counter.
  static std::string name(const wchar_t* path) {
    const std::string full = utf8FromWide(path);
    const std::string last = full.substr(full.find_last_of('\\') + 1);
    const std::size_t temp = last.find(".tmp.");
    // For state.tmp.4242.7 the match is at 5, so the first 9 characters, state.tmp, remain. The
    // numbers differ from run to run and would make the log impossible to compare.
    return temp == std::string::npos ? last : last.substr(0, temp + 4);
  }
  static HANDLE createFile(const wchar_t* path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
    const std::string n = name(path);
    log.push_back("open " + n + (disposition == CREATE_NEW ? " new" : ""));
    // Only the lock's open is refused; other files still reach the system, so a store without its
    // lock can read the state. The error code is set because the expected message carries its
    // text.
    if (lockDenied && n.ends_with(".lock")) {
      SetLastError(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    return systemFileCalls().createFile(path, access, share, disposition, flags);
  }
  static BOOL flush(HANDLE file) {
    log.push_back("flush");
    if (flushFails) {
      SetLastError(ERROR_DISK_FULL);
      return FALSE;
    }
    return systemFileCalls().flush(file);
  }
  static BOOL moveFile(const wchar_t* from, const wchar_t* to, DWORD flags) {
    // The two flag sets with names are matched exactly; another combination is logged as its
    // number, so a changed flag shows up in the comparison.
    log.push_back("move " + name(from) + " to " + name(to) +
                  (flags == (MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? " replacing, write-through"
                   : flags == MOVEFILE_WRITE_THROUGH                             ? " write-through"
                                                                                 : " flags " + std::to_string(flags)));
    return systemFileCalls().moveFile(from, to, flags);
  }
  static constexpr FileCalls kCalls{createFile, flush, moveFile};

  // The statics outlive a test, so whatever an earlier one logged or switched on is cleared here.
  Watched() {
    log.clear();
    lockDenied = flushFails = false;
  }
};

TEST_F(WindowsStateStore, ASaveIsFlushedBeforeItReplacesTheStateAndAFailedFlushLeavesTheOldOne) {
  Watched watched;
  KeptState kept;
  kept.X = " 1";
  StateStore store(path_, true, Watched::kCalls);
  ASSERT_TRUE(store.keeping());
  // Drops the calls made while the store was opened, leaving those of the one save below.
  Watched::log.clear();
  store.keep(kept);
  // The order is the point: flushing after the move could leave, on a power cut, a state file
  // whose contents never reached the disk.
  EXPECT_EQ(Watched::log, (std::vector<std::string>{"open state.tmp new", "flush",
                                                    "move state.tmp to state replacing, write-through"}));
  kept.X = " 2";
  Watched::flushFails = true;
  // The save fails at its flush, before the move, so the file must still hold the first state,
  // checked below as X of 1 and not 2.
  EXPECT_FALSE(store.finish(kept));
  EXPECT_EQ(store.messages(), std::vector<std::string>{"morvante: " + path_ + ": cannot sync the state: " +
                                                        systemErrorText(ERROR_DISK_FULL)});
  // Fails in the same way, since flushFails is still on, but must not add a second message.
  store.keep(kept);
  EXPECT_EQ(store.messages().size(), 1u) << "one line for the run";
  KeptState first;
  first.X = " 1";
  EXPECT_EQ(read(file(L"state")), formatStateFile(first));
  // The store is still open, so its lock file is counted; a third entry would be a temporary left
  // behind by a failed save.
  EXPECT_EQ(std::distance(fs::directory_iterator(file(L"")), fs::directory_iterator()), 2) << "state and its lock";
}

TEST_F(WindowsStateStore, WhereNothingCanBeWrittenAGoodStateIsReadAndNothingIsKept) {
  Watched watched;
  Watched::lockDenied = true;
  KeptState kept;
  kept.X = " 42";
  fs::create_directories(file(L""));
  std::ofstream(file(L"state"), std::ios::binary) << formatStateFile(kept);
  // Cutting path_ at its last backslash takes off the file name and leaves the sub folder, which
  // is what the message names.
  const std::string prefix = "morvante: the state folder " + path_.substr(0, path_.rfind('\\')) +
                             " cannot be written (" + systemErrorText(ERROR_ACCESS_DENIED) + "); ";
  {
    StateStore store(path_, true, Watched::kCalls);
    EXPECT_FALSE(store.keeping());
    ASSERT_TRUE(store.loaded());
    EXPECT_EQ(*store.loaded(), kept);
    EXPECT_EQ(store.messages(), std::vector<std::string>{prefix + "started from the state in it, this run keeps nothing"});
    const KeepOptions options = store.options();
    EXPECT_EQ(options.keeping, Keeping::ReadOnly);
    EXPECT_EQ(options.keeper, nullptr);
    EXPECT_EQ(options.start, kept);
    KeptState changed = kept;
    changed.X = " 43";
    // Neither this call nor finish may touch the disk: the log checked after the block still holds
    // just the two opens made by the constructor.
    store.keep(changed);
    EXPECT_FALSE(store.finish(changed));
  }
  EXPECT_EQ(Watched::log, (std::vector<std::string>{"open state.lock", "open state"})) << "nothing written";
  EXPECT_EQ(read(file(L"state")), formatStateFile(kept));
  // With no good state there, nothing to start from either.
  fs::remove(file(L"state"));
  // The lock is still denied and the state file is now gone, so keeping changes from ReadOnly to
  // Refused and the message ends differently.
  StateStore store(path_, true, Watched::kCalls);
  EXPECT_FALSE(store.loaded());
  EXPECT_EQ(store.messages(), std::vector<std::string>{prefix + "nothing is kept"});
  EXPECT_EQ(store.options().keeping, Keeping::Refused);
}

TEST_F(WindowsStateStore, TheDefaultPlaceIsUnderLocalAppData) {
  const std::string saved = environmentVariable(L"LOCALAPPDATA");
  SetEnvironmentVariableW(L"LOCALAPPDATA", L"C:\\Users\\someone\\AppData\\Local");
  EXPECT_EQ(defaultStatePath(), "C:\\Users\\someone\\AppData\\Local\\morvante\\state");
  // The variable belongs to the whole test process, so it is put back for the tests that follow. A
  // null value deletes it, which is how an empty saved value is restored.
  SetEnvironmentVariableW(L"LOCALAPPDATA", saved.empty() ? nullptr : wideFromUtf8(saved).c_str());
}

}  // namespace
}  // namespace morvante
