// Copying X: the text the stack box shows, as the terminal's clipboard sequence
// and nothing else, read from a pty the real program draws on.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "console/console.hpp"
#include "console/memory_backend.hpp"
#include "control/program.hpp"
#include "replay/key_script.hpp"
#include "terminal/clipboard.hpp"

namespace morvante {
namespace {

// The inputs run through each padding length, two, one or no equals signs. The last one has bytes
// above 0x7F, which come out right only if they are taken as unsigned.
TEST(Clipboard, Base64MatchesTheStandardVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},           {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(base64(in), out);
  }
  EXPECT_EQ(clipboardSequence("-1.5", false), "\033]52;c;LTEuNQ==\007");
  // With true the same sequence is wrapped in a device control string, ESC P to ESC \, which GNU
  // screen hands on to the terminal outside it.
  EXPECT_EQ(clipboardSequence("-1.5", true), "\033P\033]52;c;LTEuNQ==\007\033\\");
}

// What the backend was given to copy, next to X and Y as the stack box shows them. x and y keep
// the sign blank, so a positive 4 is " 4" here.
struct Copied {
  std::vector<std::string> texts;
  std::string x;
  std::string y;
};

// The script has no key that ends the program, so running out of keys is the expected way out. The
// console outlives the exception, and its last screen is read afterwards: X on row 10, Y on row
// 11.
Copied copiedAfter(const std::string& script) {
  MemoryBackend backend(parseKeyScript(script).keys);
  Console console(backend);
  EXPECT_THROW(runProgram(console), InputExhausted);
  auto row = [&console](int r) {
    std::string s;
    for (int c = 39; c < 63; ++c) s += static_cast<char>(console.screen().cell(r, c).ch);
    // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
    // an empty string.
    return s.substr(0, s.find_last_not_of(' ') + 1);
  };
  return {backend.copied(), row(10), row(11)};
}

TEST(CopyX, CopiesWhatTheStackBoxShowsWithoutTheSignBlank) {
  const std::pair<const char*, const char*> cases[] = {
      {"2<Enter>3+y", "5"},
      {"5<F4>y", "-5"},
      {"12.5E3<F4>y", "12.5E-3"},        // while typing, as typed
      {"1<Enter>3/y", ".3333333333333333"},
      {"7<F3>y", "0"},                   // clx leaves an empty X under " 0"
  };
  for (const auto& [keys, text] : cases) {
    SCOPED_TRACE(keys);
    EXPECT_EQ(copiedAfter(keys).texts, std::vector<std::string>{text});
  }
}

TEST(CopyX, AnXShownBlankCopiesNothingAndRingsTheBell) {
  // An empty clipboard sequence clears the user's clipboard in xterm: copying a
  // blank must not cost what was on it.
  MemoryBackend backend(parseKeyScript("12<BS><BS>y").keys);
  Console console(backend);
  EXPECT_THROW(runProgram(console), InputExhausted);
  EXPECT_TRUE(backend.copied().empty());
  // One beep in all also shows that the digits and backspaces before y were silent.
  EXPECT_EQ(console.beeps(), 1);
}

// After + the lift flag is set, so 4 pushes the 5 up to Y. In the second script u must undo the
// addition and bring 3 back to X; had y made a step of its own, X would still show 5.
TEST(CopyX, LeavesTheLiftFlagAndTheUndoHistoryAlone) {
  const Copied c = copiedAfter("2<Enter>3+y4");
  EXPECT_EQ(c.x, " 4") << "y cleared the lift flag, as other letters do";
  EXPECT_EQ(c.y, " 5");
  EXPECT_EQ(copiedAfter("2<Enter>3+yu").x, " 3") << "y was taken for a step of its own";
}

// The program on a pty: what it writes after each input, until it goes quiet.
class OnPty {
 public:
  // `sty` and `tmux`: what STY and TMUX hold, unset when null.
  OnPty(const char* sty, const char* tmux) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      unsetenv("LC_ALL");
      for (const auto& [name, value] : {std::pair{"STY", sty}, std::pair{"TMUX", tmux}}) {
        if (value != nullptr)
          setenv(name, value, 1);
        else
          unsetenv(name);
      }
      execl(MORVANTE_PROGRAM, MORVANTE_PROGRAM, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~OnPty() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  bool started() const { return pid_ > 0; }

  // Collects output until 400 ms pass without any, or the read ends or fails. Each call drains the
  // pty, so the next reply holds only what its own input caused; empty input just collects.
  std::string send(const std::string& bytes) {
    if (!bytes.empty() && write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      return "(write failed)";
    std::string out;
    char buf[4096];
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 400) <= 0) return out;
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) return out;
      out.append(buf, static_cast<std::size_t>(n));
    }
  }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
};

// Writes control and non-ASCII bytes as \xNN, ESC as \x1b, so that a failed comparison can be
// read. The unsigned char keeps c >> 4 within 0 to 15.
std::string visible(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) out += c < 32 || c > 126 ? "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) +
                                                               std::string(1, "0123456789abcdef"[c & 15])
                                                         : std::string(1, static_cast<char>(c));
  return out;
}

TEST(CopyX, TheTerminalReceivesTheClipboardSequenceAndNothingElse) {
  // The cross build has no terminal program to run; what reaches the terminal
  // is the same bytes on every machine.
  if (std::getenv("MORVANTE_UNDER_EMULATOR") != nullptr) GTEST_SKIP() << "no terminal program in this build";
  // A tmux inside GNU screen (STY left in its panes' environment, TMUX set)
  // takes the plain sequence itself.
  const struct {
    const char* what;
    const char* sty;
    const char* tmux;
    bool wrapped;
  } rows[] = {
      {"plain", nullptr, nullptr, false},
      {"inside GNU screen", "1234.pts-0.host", nullptr, true},
      {"inside tmux inside GNU screen", "1234.pts-0.host", "socket,4242,0", false},
      {"inside tmux", nullptr, "socket,4242,0", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const bool inScreen = row.wrapped;
    OnPty pty(row.sty, row.tmux);
    ASSERT_TRUE(pty.started());
    ASSERT_NE(pty.send(""), "") << "no first screen";
    ASSERT_NE(pty.send("12.5"), "");
    const std::string sent = pty.send("y");
    const std::string osc = "\033]52;c;" + base64("12.5") + "\007";
    EXPECT_EQ(visible(sent), visible(inScreen ? "\033P" + osc + "\033\\" : osc));
  }
}

}  // namespace
}  // namespace morvante
