// The reset string written on the way out of a fatal signal is built from
// terminfo strings, whose padding only the curses library understands. A crash
// of the program's own restores the terminal and then reaches the handler that
// was there before ours, a sanitizer's under the sanitizer build, so that its
// report still names the place of the fault.
#include "terminal/terminal_restore.hpp"

#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <unistd.h>

#include <gtest/gtest.h>

#include "console/screen_model.hpp"
#include "terminal/terminal_backend.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define MORVANTE_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANTE_TEST_ASAN 1
#endif
#endif
#ifdef MORVANTE_TEST_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace morvante {
namespace {

TEST(TerminalRestore, PaddingIsTakenOutOfTerminfoStrings) {
  const struct {
    std::string in, out;
  } rows[] = {
      {"\x1b[?1049l", "\x1b[?1049l"},
      {"\x1b[m$<2>", "\x1b[m"},
      {"$<5/>\x1b[?25h$<1*>", "\x1b[?25h"},
      {"cost $5", "cost $5"},      // a dollar sign alone is text
      {"\x1b[m$<2", "\x1b[m$<2"},  // unterminated: left as it is
      {"", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.in);
    EXPECT_EQ(withoutPadding(row.in), row.out);
  }
}

// The lowest page is never mapped. Read from a volatile so that the compiler
// sees no constant address to warn about or fold into a trap.
volatile std::uintptr_t gWildAddress = 16;

[[gnu::noinline]] void writeThroughWildPointer() { *reinterpret_cast<volatile int*>(gWildAddress) = 1; }

// Stands in for a sanitizer's handler: says whether it saw the fault itself,
// at its own address, and ends with a status of its own.
constexpr int kPreviousHandlerStatus = 3;
extern "C" void previousHandler(int, siginfo_t* info, void*) {
  const bool atFault =
      info != nullptr && info->si_code > 0 && reinterpret_cast<std::uintptr_t>(info->si_addr) == gWildAddress;
  static const char kAtFault[] = "previous handler: the fault at the wild address\n";
  static const char kElsewhere[] = "previous handler: something else\n";
  if (atFault) {
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, kAtFault, sizeof kAtFault - 1);
  } else {
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, kElsewhere, sizeof kElsewhere - 1);
  }
  _exit(kPreviousHandlerStatus);
}

void installPreviousHandler() {
  struct sigaction action {};
  action.sa_sigaction = previousHandler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  sigaction(SIGSEGV, &action, nullptr);
}

// The reset string goes to standard output; the death tests see only standard
// error, so the two are joined.
void installOursWithVisibleReset() {
  dup2(STDERR_FILENO, STDOUT_FILENO);
  setTerminalResetString("<terminal reset>\n");
  installTerminalSignals(-1);
}

TEST(TerminalRestoreDeathTest, OwnFaultRestoresTheTerminalThenReachesTheHandlerBeforeOurs) {
  EXPECT_EXIT(
      {
        installPreviousHandler();
        installOursWithVisibleReset();
        writeThroughWildPointer();
      },
      testing::ExitedWithCode(kPreviousHandlerStatus),
      "<terminal reset>.*previous handler: the fault at the wild address");
}

TEST(TerminalRestoreDeathTest, CrashSignalSentFromOutsideTakesTheDefaultActionNotTheHandlerBeforeOurs) {
  EXPECT_EXIT(
      {
        installPreviousHandler();
        installOursWithVisibleReset();
        raise(SIGSEGV);
      },
      testing::KilledBySignal(SIGSEGV), "<terminal reset>");
}

// Every signal whose default action ends a process, sent from outside.
TEST(TerminalRestoreDeathTest, EverySignalThatEndsTheProgramRestoresTheTerminalFirst) {
  const int signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM,
                         SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGSYS, SIGTRAP, SIGSTKFLT, SIGPWR,
                         SIGIO, SIGABRT, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX};
  for (int sig : signals) {
    SCOPED_TRACE(sig);
    EXPECT_EXIT(
        {
          installOursWithVisibleReset();
          raise(sig);
        },
        testing::KilledBySignal(sig), "<terminal reset>");
  }
}

// Deep enough to run out of any stack, but not endless to the compiler.
volatile int gDepthLimit = 1 << 30;
[[gnu::noinline]] int recurse(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (depth == gDepthLimit) return 0;
  return recurse(depth + 1) + frame[0];
}

#ifdef MORVANTE_TEST_ASAN
TEST(TerminalRestoreDeathTest, StackOverflowRestoresTheTerminalThenTheSanitizerReportsIt) {
  EXPECT_DEATH(
      {
        __sanitizer_set_report_path("stderr");
        installOursWithVisibleReset();
        recurse(0);
      },
      "<terminal reset>.*AddressSanitizer: stack-overflow");
}
#else
TEST(TerminalRestoreDeathTest, StackOverflowRestoresTheTerminalThenEndsByTheSignal) {
  EXPECT_EXIT(
      {
        installOursWithVisibleReset();
        recurse(0);
      },
      testing::KilledBySignal(SIGSEGV), "<terminal reset>");
}
#endif

// Run by the real-terminal tests in a pane (tests/terminal/signals_test.sh),
// which look at the terminal afterwards; skipped in the suite itself. The stack
// runs out once the terminal is set up and a key has come.
TEST(TerminalRestoreInAPane, StackOverflowOnARealTerminal) {
  if (std::getenv("MORVANTE_OVERFLOW_IN_PANE") == nullptr) GTEST_SKIP() << "only in a pane";
#ifdef MORVANTE_TEST_ASAN
  __sanitizer_set_report_path("stderr");
#endif
  TerminalBackend backend;
  backend.open();
  backend.nextKey(ScreenModel{});
  recurse(0);
}

#ifdef MORVANTE_TEST_ASAN
TEST(TerminalRestoreDeathTest, SanitizerReportsOwnFaultWithItsPlace) {
  EXPECT_DEATH(
      {
        // The suite's runs send reports to files; this one is wanted here.
        __sanitizer_set_report_path("stderr");
        installOursWithVisibleReset();
        writeThroughWildPointer();
      },
      "<terminal reset>.*AddressSanitizer: SEGV on unknown address.*writeThroughWildPointer");
}
#else
TEST(TerminalRestoreDeathTest, OwnFaultWithNoHandlerBeforeOursEndsByTheSignal) {
  EXPECT_EXIT(
      {
        installOursWithVisibleReset();
        writeThroughWildPointer();
      },
      testing::KilledBySignal(SIGSEGV), "<terminal reset>");
}
#endif

}  // namespace
}  // namespace morvante
