// The replay tool's contract as other tests rely on it: the shape of its report,
// its statuses and its refusal of bad scripts and arguments.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "programs/standard_output.hpp"
#include "tests/control/replay_runner.hpp"

namespace morvante {
namespace {

using replay::runReplay;

std::size_t codePoints(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(ReplayTool, ReportsTwentyFiveRowsOfEightyCellsThenColoursThenStatus) {
  const auto r = runReplay("12<Enter>");
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.text.size(), 25u);
  ASSERT_EQ(r.colours.size(), 25u);
  for (int i = 0; i < 25; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(codePoints(r.text[i]), 80u);
    EXPECT_EQ(r.colours[i].size(), 160u);
    EXPECT_EQ(r.colours[i].find_first_not_of("0123456789abcdef"), std::string::npos);
  }
  EXPECT_EQ(r.statusLine.rfind("cursor ", 0), 0u);
  EXPECT_FALSE(r.ended());
}

TEST(ReplayTool, TheAmericanSpellingOfColoursGivesTheSameReport) {
  const auto british = runReplay("2<Enter>3<F5>", "--colours");
  const auto american = runReplay("2<Enter>3<F5>", "--colors");
  ASSERT_EQ(american.status, 0) << american.errors;
  EXPECT_EQ(american.colours, british.colours);
  EXPECT_EQ(american.text, british.text);
}

TEST(ReplayTool, WithoutColoursTheStatusFollowsTheText) {
  const auto r = runReplay("<Esc>", "");
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(r.colours.empty());
  EXPECT_EQ(r.statusLine, "cursor 13,1 beeps 0 ended yes");
}

TEST(ReplayTool, KeysAfterTheExitAreNotRun) {
  const auto r = runReplay("<Esc>123");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.ended());
}

TEST(ReplayTool, BadScriptsAndArgumentsEndWithStatusTwoAndAMessage) {
  struct Case {
    const char* script;
    const char* args;
    const char* named;
  };
  const Case cases[] = {
      {"1<Bogus>", "", "Bogus"},
      {"1<Enter", "", "<Enter"},
      {"1\t", "", "code 9"},
      {"", "--frobnicate", "--frobnicate"},
      {"", "--rows 23", "--rows takes 24 or 25"},
      {"", "--rows", "--rows takes 24 or 25"},
      // An argument's controls reach the terminal only as escapes: a clear screen,
      // and U+202E, which would show the text after it reversed.
      {"", "'--x\x1b[2J'", "--x\\033[2J"},
      {"", "'--\xe2\x80\xae' ", "--\\342\\200\\256"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script + std::string(" ") + c.args);
    const auto r = runReplay(c.script, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find(c.named), std::string::npos) << r.errors;
    EXPECT_EQ(r.errors.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.errors.find("\xe2\x80\xae"), std::string::npos);
    EXPECT_TRUE(r.text.empty());
  }
}

TEST(ReplayTool, HelpAndVersionInLongAndShortFormSucceed) {
  const struct {
    const char* args;
    const char* firstLineHas;
  } rows[] = {{"--help", "Usage: morvante-replay"}, {"-h", "Usage: morvante-replay"},
              {"--version", "morvante-replay"},     {"-V", "morvante-replay"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args);
    const auto r = runReplay("", row.args);
    EXPECT_EQ(r.status, 0);
    ASSERT_FALSE(r.text.empty());
    EXPECT_NE(r.text[0].find(row.firstLineHas), std::string::npos) << r.text[0];
  }
}

}  // namespace
}  // namespace morvante

namespace morvante {
namespace {

struct ShellRun {
  int status;
  std::string errors;
};

// A shell command line with the two programs' paths put in for $REPLAY and
// $PROGRAM; its status and standard error.
ShellRun runShell(const std::string& line) {
  const std::string err = replay::tempPath("shell_err");
  const std::string command = "REPLAY='" + std::string(MORVANTE_REPLAY) + "' PROGRAM='" + MORVANTE_PROGRAM +
                              "' sh -c '" + line + "' 2>'" + err + "'";
  const int raw = std::system(command.c_str());
  ShellRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, replay::readAll(err)};
  std::remove(err.c_str());
  return r;
}

TEST(ReplayTool, ScriptsThatCannotBeReadOrAreNoScriptsEndWithStatusTwo) {
  const struct {
    const char* line;
    const char* named;
  } rows[] = {
      {"\"$REPLAY\" </dev/zero >/dev/null", "code 0 at offset 0"},
      {"\"$REPLAY\" <. >/dev/null", "Is a directory"},
      {"\"$REPLAY\" <&- >/dev/null", "cannot read"},
      {"printf \"12<Enter>3<Esc>4<Bogus>\" | \"$REPLAY\"", "<Bogus> at offset 16"},
      {"printf \"1<Entr\" | \"$REPLAY\"", "unterminated"},
      {"{ printf 1; head -c 100000 /dev/zero; } | \"$REPLAY\"", "code 0 at offset 1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    const ShellRun r = runShell(row.line);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find(row.named), std::string::npos) << r.errors;
  }
}

TEST(WriteErrors, AFailedWriteOrCloseOfStandardOutputIsReportedWithStatusOne) {
  const char* lines[] = {
      "\"$PROGRAM\" --version >/dev/full", "\"$PROGRAM\" --help >/dev/full",
      "\"$PROGRAM\" --help >&-",           "\"$REPLAY\" --version >/dev/full",
      "\"$REPLAY\" --help >&-",            "echo 12 | \"$REPLAY\" >/dev/full",
      "echo 12 | \"$REPLAY\" --colours >&-",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    const ShellRun r = runShell(line);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("cannot write to standard output"), std::string::npos) << r.errors;
  }
}

struct Ended {
  bool bySignal;
  int status;  // the exit status, or the signal
  std::string errors;
};

// Runs argv with standard output on a pipe whose reader is already gone, as
// after "| head" has read its fill, and a script from the file `input`. The
// signal's default action is put back, as a shell does for the commands it runs.
// Spawned rather than forked: under an emulator a forked child of the test
// never gets as far as its exec.
Ended runIntoAClosedPipe(const std::vector<std::string>& argv, const std::string& input) {
  int fds[2];
  if (pipe(fds) != 0) return {false, -1, "no pipe"};
  close(fds[0]);
  const std::string err = replay::tempPath("pipe_err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(fds[1]);
  if (spawned != 0) return {false, -1, "cannot start " + argv[0]};
  int raw = 0;
  waitpid(pid, &raw, 0);
  Ended e{WIFSIGNALED(raw), WIFSIGNALED(raw) ? WTERMSIG(raw) : WEXITSTATUS(raw), replay::readAll(err)};
  std::remove(err.c_str());
  return e;
}

TEST(WriteErrors, APipeWhoseReaderHasGoneIsAFailedWriteNotASignal) {
  const std::string script = replay::tempPath("pipe_script");
  std::FILE* f = std::fopen(script.c_str(), "w");
  std::fputs("12<Enter>", f);
  std::fclose(f);
  const std::vector<std::vector<std::string>> commands = {
      {MORVANTE_PROGRAM, "--help"},
      {MORVANTE_PROGRAM, "--version"},
      {MORVANTE_REPLAY, "--help"},
      {MORVANTE_REPLAY, "--version"},
      {MORVANTE_REPLAY},
      {MORVANTE_REPLAY, "--colours"},
  };
  for (const auto& argv : commands) {
    SCOPED_TRACE(argv.back());
    const Ended e = runIntoAClosedPipe(argv, script);
    ASSERT_FALSE(e.bySignal) << "ended by signal " << e.status;
    EXPECT_EQ(e.status, 1);
    EXPECT_NE(e.errors.find("cannot write to standard output: Broken pipe"), std::string::npos) << e.errors;
  }
  std::remove(script.c_str());
}

// Unbuffered, the write fails at once and leaves nothing for the flush to fail
// on: only the error the stream kept tells of it.
TEST(WriteErrors, AnEarlierWriteErrorIsNotHiddenByTheFlushThatSucceeds) {
  if (std::getenv("MORVANTE_UNDER_EMULATOR") != nullptr) GTEST_SKIP() << "under qemu-user the forked child never runs";
  EXPECT_EXIT(
      {
        const int full = open("/dev/full", O_WRONLY);
        dup2(full, STDOUT_FILENO);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        std::fputs("lost", stdout);
        std::exit(finishStandardOutput("probe", 0));
      },
      ::testing::ExitedWithCode(1), "probe: cannot write to standard output: No space left on device");
}

}  // namespace
}  // namespace morvante
