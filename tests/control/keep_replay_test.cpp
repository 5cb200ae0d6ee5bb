// Continuous memory as a user meets it: a --keep run's state comes back in the
// next one; a bad state file is named, kept aside and never stops the program; a
// second run at once keeps nothing; a kill at any moment leaves a whole state.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <variant>

#include "console/memory_backend.hpp"
#include "control/kept_state.hpp"
#include "control/program.hpp"
#include "programs/state_store.hpp"
#include "replay/key_script.hpp"
#include "replay/screen_dump.hpp"
#include "tests/control/replay_runner.hpp"

namespace morvante {
namespace {

namespace fs = std::filesystem;
using replay::readAll;
using replay::runReplay;

class KeepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = replay::tempPath("keep");
    fs::remove(folder);
    fs::create_directory(folder);
    file = folder + "/state";
  }
  void TearDown() override { fs::remove_all(folder); }

  replay::Replay run(const std::string& keys) { return runReplay(keys, "--colours --keep=" + file); }
  void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

  std::string folder;
  std::string file;
};

const std::string kWorking = "2<Enter>3+";  // a calculator that works shows 5

TEST_F(KeepTest, ASecondRunShowsTheStackTheFirstLeft) {
  // rad, then fix 1, then the bar to row 4.
  const std::string keys = "1.5<Enter>2<Enter>7*<Up><Up><F3>1<Up><Up><F4><Down>";
  const auto first = run(keys + "<Esc>");
  ASSERT_TRUE(first.ended()) << first.errors;
  const auto second = run("");
  const auto before = runReplay(keys);
  for (int row = 8; row <= 15; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(second.text[row - 1], before.text[row - 1]);
    EXPECT_EQ(second.colours[row - 1], before.colours[row - 1]);
  }
  EXPECT_NE(readAll(file).find("fix 1\nangle RAD\nbar 4\n"), std::string::npos) << readAll(file);
  EXPECT_EQ(second.errors, "");
}

// The error box waits for a key, and a user may stop, kill or hang up on the
// program right there: what the faulting key changed (the division's last X)
// is on disk by then, with the bar on the row recovery puts it on.
TEST_F(KeepTest, WhatAFaultChangedIsSavedWhileTheErrorBoxShows) {
  const auto r = run("<Up>4<Enter>4*9<Enter>0/");
  ASSERT_FALSE(r.ended());
  ASSERT_NE(r.text[10].find("OUCH!"), std::string::npos) << "the error box shows as the keys run out";
  EXPECT_NE(readAll(file).find("lastX \" 0\""), std::string::npos) << readAll(file);
  EXPECT_NE(readAll(file).find("bar 7\n"), std::string::npos) << readAll(file);
}

TEST_F(KeepTest, TheDefaultPlaceIsMadePrivateUnderXdgStateHome) {
  const std::string xdg = folder + "/xdg";
  ASSERT_EQ(setenv("XDG_STATE_HOME", xdg.c_str(), 1), 0);
  const auto r = runReplay("4<Enter><Esc>", "--keep");
  unsetenv("XDG_STATE_HOME");
  ASSERT_TRUE(r.ended()) << r.errors;
  struct stat info {};
  ASSERT_EQ(stat((xdg + "/morvante").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((xdg + "/morvante/state").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_NE(readAll(xdg + "/morvante/state").find("Y \" 4\""), std::string::npos);
}

TEST_F(KeepTest, EachKindOfBadFileIsNamedMovedAsideAndTheCalculatorStartsAfresh) {
  struct Case {
    const char* kind;
    std::string content;
    const char* said;
  };
  const std::string good = readAll(MORVANTE_SOURCE_DIR "/tests/control/kept_state_sample.txt");
  auto with = [&good](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const Case cases[] = {
      {"bad version", with("state 1", "state 9"), "line 1: unknown version '9'"},
      {"bad line", with("fix 16", "fix sixteen"), "line 8: fix is not a number from 0 to 16"},
      {"not a register text", with("Y \" 0\"", "Y \"0x10\""), "line 3: Y is not a register text"},
      {"oversized", good + std::string(5000, '#'), "is larger than 4096 bytes"},
      {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + "\n", "line 1: not a text file"},
      {"empty", "", "is empty"},
      {"CR LF line ends", with("\n", "\r\n"), "line 1: ends with CR LF, not LF alone"},
      {"cut short", good.substr(0, good.size() - 1), "line 10: has no line end"},
      {"a line missing", with("T \" 0\"\n", ""), "has no 'T' line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    fs::remove_all(folder);
    fs::create_directory(folder);
    write(c.content);
    const auto r = run(kWorking);
    EXPECT_EQ(r.shown(1), " 5");
    EXPECT_EQ(r.errors, "morvante: the state " + file + " " + c.said + "; moved to " + file + ".bad, started afresh\n");
    EXPECT_EQ(readAll(file + ".bad"), c.content) << "the bad file is kept as it was";
    EXPECT_TRUE(std::holds_alternative<KeptState>(parseStateFile(readAll(file)))) << "a good state replaces it";
  }
}

TEST_F(KeepTest, AFolderALinkOrAnUnreadableFileInItsPlaceIsMovedAsideToo) {
  fs::create_directory(file);
  auto r = run(kWorking);
  EXPECT_EQ(r.shown(1), " 5");
  EXPECT_EQ(r.errors, "morvante: the state " + file + " is a folder; moved to " + file + ".bad, started afresh\n");
  EXPECT_TRUE(fs::is_directory(file + ".bad"));

  // A link planted in place of the file is neither read nor written through.
  const std::string target = folder + "/elsewhere";
  std::ofstream(target) << "precious\n";
  fs::remove(file);
  fs::create_symlink(target, file);
  r = run(kWorking);
  EXPECT_EQ(r.shown(1), " 5");
  EXPECT_NE(r.errors.find("is a symbolic link; moved to " + file + ".bad.1"), std::string::npos) << r.errors;
  EXPECT_EQ(readAll(target), "precious\n");
  EXPECT_FALSE(fs::is_symlink(file));

  if (geteuid() != 0) {  // root reads any file
    fs::remove(file);
    write("morvante state 1\n");
    fs::permissions(file, fs::perms::none);
    r = run(kWorking);
    EXPECT_EQ(r.shown(1), " 5");
    EXPECT_NE(r.errors.find("cannot be read: Permission denied; moved to"), std::string::npos) << r.errors;
  }
}

TEST_F(KeepTest, WhenEveryNameForABadFileIsTakenNoneIsOverwritten) {
  write("an older bad file\n");
  fs::rename(file, file + ".bad");
  for (int n = 1; n <= 99; ++n) fs::copy_file(file + ".bad", file + ".bad." + std::to_string(n));
  write("morvante state 9\n");
  const auto r = run(kWorking);
  EXPECT_EQ(r.shown(1), " 5");
  EXPECT_NE(r.errors.find("line 1: unknown version '9', and cannot be moved aside"), std::string::npos) << r.errors;
  EXPECT_EQ(readAll(file + ".bad.99"), "an older bad file\n");
  EXPECT_EQ(readAll(file), "morvante state 9\n") << "the bad file stays where it was";
}

TEST_F(KeepTest, WithNoPlaceForTheStateTheRunSaysSoAfterItsExit) {
  // What defaultStatePath gives without HOME, XDG_STATE_HOME or a passwd entry.
  StateStore store("", true);
  EXPECT_FALSE(store.keeping());
  EXPECT_EQ(store.options().keeping, Keeping::Refused) << "the closing notice points to the line below it";
  EXPECT_EQ(store.messages(),
            std::vector<std::string>{"morvante: no HOME and no XDG_STATE_HOME to keep the state in; nothing is kept"});
}

// The script is checked whole before anything is kept, wherever its fault
// lies: after the Escape that ends the program, or beyond the first piece read.
TEST_F(KeepTest, ABadScriptKeepsNothingOfItsKeys) {
  std::string long_;
  for (int i = 0; i < 2000; ++i) long_ += "7<BS>";
  const std::string cases[] = {
      "5<Enter><Esc><bogus>",
      "5<Enter><bogus>",
      "5<Enter>" + long_ + "<bogus>",
  };
  write(readAll(MORVANTE_SOURCE_DIR "/tests/control/kept_state_sample.txt"));
  const std::string before = readAll(file);
  for (const std::string& keys : cases) {
    SCOPED_TRACE(keys.substr(0, 40));
    const auto r = run(keys);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.text.empty()) << "no report";
    const std::string offset = std::to_string(keys.size() - 7);
    EXPECT_EQ(r.errors, "morvante-replay: unknown key name <bogus> at offset " + offset + "; nothing is kept\n");
    EXPECT_EQ(readAll(file), before);
    EXPECT_FALSE(fs::exists(file + ".lock")) << "the state file is not even opened";
  }
}

// Through a pipe the script cannot be read twice: it runs from the copy made
// while it was checked.
TEST_F(KeepTest, AScriptFromAPipeIsCheckedAndThenRun) {
  const auto r = runReplay(kWorking + "<Enter>", "--colours --keep=" + file, "sh -c 'cat | \"$0\" \"$@\"'");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.shown(1), " 5");
  EXPECT_EQ(r.shown(2), " 5");
  EXPECT_NE(readAll(file).find("Y \" 5\""), std::string::npos) << readAll(file);
}

// A read-only bind mount in a mount namespace of its own, where the system
// allows one (root outside a container that forbids it).
TEST_F(KeepTest, OnAReadOnlyFileSystemAGoodStateIsReadAndNothingIsKept) {
  const std::string readOnly = "unshare -m sh -c 'mount --bind " + folder + " " + folder + " && mount -o remount,bind,ro " +
                               folder + " " + folder;
  if (std::system((readOnly + " && ! touch " + folder + "/probe' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "no read-only bind mount here";
  write("morvante state 1\nX \" 42\"\nY \" 7\"\nZ \" 0\"\nT \" 0\"\nlastX \" 0\"\nstorage \"\"\n"
        "fix 16\nangle DEG\nbar 7\n");
  const std::string before = readAll(file);
  const std::string launcher = readOnly + " && exec \"$0\" \"$@\"'";
  const std::string message = "morvante: the state folder " + folder +
                              " cannot be written (Read-only file system); started from the state in it, this run "
                              "keeps nothing\n";
  const auto r = runReplay("1+", "--colours --keep=" + file, launcher);
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.shown(1), " 43");
  EXPECT_EQ(r.errors, message);
  const auto ended = runReplay("<Esc>", "--colours --keep=" + file, launcher);
  EXPECT_TRUE(ended.text[3].starts_with("This run started from the kept state but kept nothing")) << ended.text[3];
  EXPECT_EQ(ended.errors, message);
  EXPECT_EQ(readAll(file), before);
  EXPECT_FALSE(fs::exists(file + ".lock"));
}

TEST_F(KeepTest, WhileAnotherRunKeepsTheStateASecondOneKeepsNothing) {
  write(readAll(MORVANTE_SOURCE_DIR "/tests/control/kept_state_sample.txt"));
  const std::string before = readAll(file);
  const int lock = open((file + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
  const auto r = run(kWorking + "<Esc>");
  EXPECT_EQ(r.errors, "morvante: the state " + file + " is in use by another MORVANTE; this run keeps nothing\n");
  EXPECT_TRUE(r.text[3].starts_with("This run kept nothing")) << r.text[3];
  EXPECT_EQ(readAll(file), before);
  close(lock);  // as a killed program's lock goes with it
  const auto after = run(kWorking);
  EXPECT_EQ(after.errors, "");
  EXPECT_EQ(after.shown(1), " 5");
  EXPECT_NE(readAll(file), before);
}

TEST_F(KeepTest, AStateThatCouldNotBeSavedIsNotCalledKeptAtTheExit) {
  StateStore store(file, false);
  ASSERT_TRUE(store.keeping());
  // The folder goes while the program runs, as a disk taken away would: the
  // saves after it fail.
  const std::vector<KeyEvent> keys = parseKeyScript("2<Enter>3+7<Enter><Esc>").keys;
  std::size_t next = 0;
  MemoryBackend backend([&]() -> std::optional<KeyEvent> {
    if (next == 4) fs::remove_all(folder);
    if (next == keys.size()) return std::nullopt;
    return keys[next++];
  });
  Console console(backend);
  runProgram(console, kProgramName, store.options());
  const std::string screen = screenText(console.screen());
  EXPECT_EQ(screen.find("are kept"), std::string::npos) << screen;
  EXPECT_NE(screen.find("could not be saved, as the line below says"), std::string::npos) << screen;
  ASSERT_EQ(store.messages().size(), 1u);
  EXPECT_NE(store.messages()[0].find("cannot make a new state file"), std::string::npos) << store.messages()[0];

  // A save that failed once and then went through leaves the last state kept.
  fs::create_directory(folder);
  StateStore again(file, false);
  next = 0;
  MemoryBackend backend2([&]() -> std::optional<KeyEvent> {
    if (next == 1) {  // in the way of the next save only
      fs::remove(file);
      fs::create_directory(file);
    }
    if (next == 2) fs::remove(file);
    if (next == keys.size()) return std::nullopt;
    return keys[next++];
  });
  Console console2(backend2);
  runProgram(console2, kProgramName, again.options());
  EXPECT_NE(screenText(console2.screen()).find("are kept"), std::string::npos);
  EXPECT_NE(readAll(file).find("X \" 7\""), std::string::npos) << readAll(file);
}

// Under a file size limit (ulimit -f) a save that passes it raises SIGXFSZ,
// whose default would end the program with the user's work on the screen.
TEST_F(KeepTest, ASaveBeyondTheFileSizeLimitFailsLikeAnyOtherWrite) {
  // Under qemu-user the child spins at full speed in its first save and never ends.
  if (std::getenv("MORVANTE_UNDER_EMULATOR") != nullptr) GTEST_SKIP() << "the emulator never returns from the write";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
    StateStore store(file, false);
    CalcState st;
    st.X = "5";
    store.keep(keptFrom(st));
    const bool said = store.messages().size() == 1 &&
                      store.messages()[0].find("cannot write the state: File too large") != std::string::npos;
    _exit(!store.finish(keptFrom(st)) && said ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save is not reported as one";
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(KeepTest, KilledAtRandomMomentsWhileSavingItLeavesOnlyWholeStates) {
  // Under an emulator the moments would mostly fall in its start-up.
  if (std::getenv("MORVANTE_UNDER_EMULATOR") != nullptr) GTEST_SKIP() << "timing is the emulator's";
  std::string keys;
  for (int i = 0; i < 3000; ++i) keys += std::to_string(i % 97) + "<Enter><F4>+<Up><Down>";
  const std::string script = folder + "/keys";
  std::ofstream(script) << keys;
  write(readAll(MORVANTE_SOURCE_DIR "/tests/control/kept_state_sample.txt"));
  std::mt19937 rng(52);
  int changed = 0;
  std::string last = readAll(file);
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const int in = open(script.c_str(), O_RDONLY);
      const int null = open("/dev/null", O_WRONLY);
      dup2(in, 0);
      dup2(null, 1);
      dup2(null, 2);
      const std::string arg = "--keep=" + file;
      execl(MORVANTE_REPLAY, MORVANTE_REPLAY, arg.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // The kill falls at a random moment after the run's first save, so that it
    // meets saves under way however long a loaded machine takes to start the
    // run and check its script.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (readAll(file) == last && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string now = readAll(file);
    const auto parsed = parseStateFile(now);
    ASSERT_TRUE(std::holds_alternative<KeptState>(parsed)) << now;
    changed += now != last;
    last = now;
  }
  EXPECT_GT(changed, 0) << "no run lived long enough to save";
  const auto r = run("");
  EXPECT_EQ(r.errors, "");
  int temporaries = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    temporaries += entry.path().filename().string().starts_with("state.tmp.");
  EXPECT_EQ(temporaries, 0) << "what killed runs left half-written is cleared";
}

}  // namespace
}  // namespace morvante
