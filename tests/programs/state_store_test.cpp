// The state store's calls to the disk, watched through its call table: a save
// is a fresh file (never one already there), synced, renamed, then the folder
// synced; the lock is exclusive; a folder that cannot be written still gives its
// state to start from; a sync that fails is a save that failed.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "programs/file_calls.hpp"
#include "control/kept_state.hpp"
#include "programs/state_store.hpp"
#include "tests/control/replay_runner.hpp"

namespace morvante {
namespace {

namespace fs = std::filesystem;
using replay::readAll;

// What the fake calls saw, each call one line, and the failures they are told
// to give. Names are shortened so that a line reads the same in every run: the
// temporary's process number and count go, the folder is "folder".
struct Watch {
  std::vector<std::string> calls;
  std::map<int, std::string> names;
  int refuseWritableOpens = 0;  // errno for an open that could write, or 0
  std::string failSyncOf;       // the short name whose sync fails with EIO
};
Watch watch;

std::string shortName(const char* name, int flags) {
  if (flags & O_DIRECTORY) return "folder";
  const std::string n = fs::path(name).filename().string();
  return n.starts_with("state.tmp.") ? "tmp" : n;
}

std::string flagsOf(int flags) {
  std::string out = (flags & O_ACCMODE) == O_RDONLY ? "r" : (flags & O_ACCMODE) == O_WRONLY ? "w" : "rw";
  const std::pair<int, const char*> named[] = {
      {O_CREAT, "creat"}, {O_EXCL, "excl"}, {O_NOFOLLOW, "nofollow"}, {O_CLOEXEC, "cloexec"}};
  for (const auto& [flag, text] : named)
    if (flags & flag) out += std::string(" ") + text;
  return out;
}

std::string nameOf(int fd) {
  const auto it = watch.names.find(fd);
  return it == watch.names.end() ? "?" : it->second;
}

const FileCalls kWatched{
    [](int folder, const char* name, int flags, mode_t mode) {
      const std::string n = shortName(name, flags);
      if (watch.refuseWritableOpens != 0 && (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0) {
        watch.calls.push_back("open " + n + " " + flagsOf(flags) + ": refused");
        errno = watch.refuseWritableOpens;
        return -1;
      }
      const int fd = systemFileCalls().openAt(folder, name, flags, mode);
      if (fd >= 0) watch.names[fd] = n;
      watch.calls.push_back("open " + n + " " + flagsOf(flags));
      return fd;
    },
    [](int fd, int operation) {
      watch.calls.push_back("lock " + nameOf(fd) + (operation == (LOCK_EX | LOCK_NB) ? " exclusive" : " other"));
      return systemFileCalls().lock(fd, operation);
    },
    [](int fd) {
      watch.calls.push_back("sync " + nameOf(fd));
      if (nameOf(fd) == watch.failSyncOf) {
        errno = EIO;
        return -1;
      }
      return systemFileCalls().sync(fd);
    },
    [](int fromFolder, const char* from, int toFolder, const char* to) {
      watch.calls.push_back("rename " + shortName(from, 0) + " " + shortName(to, 0));
      if (watch.refuseWritableOpens != 0) {
        errno = watch.refuseWritableOpens;
        return -1;
      }
      return systemFileCalls().renameAt(fromFolder, from, toFolder, to);
    },
};

class StateStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    watch = Watch{};
    folder = replay::tempPath("store");
    fs::remove(folder);
    fs::create_directory(folder);
    file = folder + "/state";
  }
  void TearDown() override { fs::remove_all(folder); }

  void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  static KeptState withX(const char* x) {
    KeptState k;
    k.X = x;
    return k;
  }

  std::string folder;
  std::string file;
};

const std::string kSample = "morvante state 1\nX \" 42\"\nY \" 0\"\nZ \" 0\"\nT \" 0\"\nlastX \" 0\"\n"
                            "storage \"\"\nfix 3\nangle RAD\nbar 2\n";

TEST_F(StateStoreTest, ASaveIsAFreshFileSyncedRenamedAndThenTheFolderSynced) {
  StateStore store(file, false, kWatched);
  ASSERT_TRUE(store.keeping()) << ::testing::PrintToString(store.messages());
  const std::vector<std::string> opening{
      "open folder r cloexec",
      "open state.lock rw creat nofollow cloexec",
      "lock state.lock exclusive",
      "open state r nofollow cloexec",
  };
  EXPECT_EQ(watch.calls, opening);

  watch.calls.clear();
  store.keep(withX(" 5"));
  const std::vector<std::string> save{
      "open tmp w creat excl nofollow cloexec",
      "sync tmp",
      "rename tmp state",
      "sync folder",
  };
  EXPECT_EQ(watch.calls, save);
  EXPECT_NE(readAll(file).find("X \" 5\""), std::string::npos);

  watch.calls.clear();
  EXPECT_TRUE(store.finish(withX(" 5")));
  EXPECT_TRUE(watch.calls.empty()) << "the last state was synced when it was saved";
}

TEST_F(StateStoreTest, ASyncThatFailsIsASaveThatFailedAndTheOldStateStays) {
  struct Case {
    const char* failing;
    const char* message;
    bool replaced;  // the new file is in place, only not known to be durable
  };
  const Case cases[] = {
      {"tmp", "cannot sync the state: Input/output error", false},
      {"folder", "cannot sync the state folder: Input/output error", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    write(kSample);
    StateStore store(file, false, kWatched);
    watch.failSyncOf = c.failing;
    store.keep(withX(" 5"));
    EXPECT_FALSE(store.finish(withX(" 5")));
    ASSERT_EQ(store.messages().size(), 1u);
    EXPECT_EQ(store.messages()[0], "morvante: " + file + ": " + c.message);
    EXPECT_EQ(readAll(file) == kSample, !c.replaced);
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_FALSE(entry.path().filename().string().starts_with("state.tmp.")) << entry.path();
    watch.failSyncOf.clear();
  }
}

// Root writes through any mode bits, so the refusal a read-only file system or
// a folder of another user gives is made by the call table.
TEST_F(StateStoreTest, AFolderThatCannotBeWrittenGivesItsStateToStartFromAndKeepsNothing) {
  struct Case {
    int err;
    const char* reason;
  };
  for (const Case& c : {Case{EROFS, "Read-only file system"}, Case{EACCES, "Permission denied"}}) {
    SCOPED_TRACE(c.reason);
    write(kSample);
    watch.refuseWritableOpens = c.err;
    StateStore store(file, false, kWatched);
    EXPECT_FALSE(store.keeping());
    const KeepOptions o = store.options();
    EXPECT_EQ(o.keeper, nullptr);
    EXPECT_EQ(o.keeping, Keeping::ReadOnly);
    ASSERT_TRUE(o.start.has_value());
    EXPECT_EQ(o.start->X, " 42");
    EXPECT_EQ(o.start->fixDigits, 3);
    EXPECT_TRUE(o.start->radians);
    EXPECT_EQ(o.start->barRow, 2);
    EXPECT_EQ(store.messages(), std::vector<std::string>{"morvante: the state folder " + folder +
                                                         " cannot be written (" + c.reason +
                                                         "); started from the state in it, this run keeps nothing"});
    store.keep(withX(" 5"));
    EXPECT_FALSE(store.finish(withX(" 5")));
    EXPECT_EQ(readAll(file), kSample);
  }

  // Nothing to start from, or a bad file that cannot go aside: the start-up values.
  fs::remove(file);
  StateStore none(file, false, kWatched);
  EXPECT_EQ(none.options().keeping, Keeping::Refused);
  EXPECT_FALSE(none.options().start.has_value());
  EXPECT_EQ(none.messages(), std::vector<std::string>{"morvante: the state folder " + folder +
                                                      " cannot be written (Permission denied); nothing is kept"});
  write("morvante state 9\n");
  StateStore bad(file, false, kWatched);
  EXPECT_EQ(bad.options().keeping, Keeping::Refused);
  ASSERT_EQ(bad.messages().size(), 1u);
  EXPECT_NE(bad.messages()[0].find("unknown version '9', and cannot be moved aside (Permission denied)"),
            std::string::npos)
      << bad.messages()[0];
  EXPECT_EQ(readAll(file), "morvante state 9\n");
}

// A shared lock would let two runs write the same state in turn, each over the
// other's.
TEST_F(StateStoreTest, TheLockIsExclusiveEvenAgainstAReader) {
  StateStore first(file, false);
  ASSERT_TRUE(first.keeping());
  StateStore second(file, false);
  EXPECT_FALSE(second.keeping());
  EXPECT_EQ(second.messages(),
            std::vector<std::string>{"morvante: the state " + file + " is in use by another MORVANTE; this run keeps nothing"});

  const int reader = open((file + ".lock").c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(flock(reader, LOCK_SH | LOCK_NB), -1) << "a keeping run holds the lock against a shared one too";
  close(reader);
}

// The temporary's name is known in advance; a link planted there after the
// start (the stale ones are cleared then) must not be written through.
TEST_F(StateStoreTest, ANamePlantedWhereTheTemporaryGoesIsNeverWrittenThrough) {
  StateStore store(file, false);
  ASSERT_TRUE(store.keeping());
  const std::string precious = folder + "/precious";
  std::ofstream(precious) << "precious, and longer than a state file would ever be: " << std::string(300, 'x') << "\n";
  const std::string before = readAll(precious);
  fs::create_hard_link(precious, folder + "/state.tmp." + std::to_string(getpid()) + ".1");
  store.keep(withX(" 5"));
  EXPECT_TRUE(store.finish(withX(" 5")));
  EXPECT_EQ(readAll(precious), before);
  EXPECT_NE(readAll(file).find("X \" 5\""), std::string::npos);
}

}  // namespace
}  // namespace morvante
