// Signal handlers that restore the terminal, and the resize and continue wake-ups.
#include "console/terminal_restore.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace morvante {
namespace {

// Every signal whose default action ends the process: the ones only ever sent,
// and those that can also be the program's own fault. The real-time signals,
// whose numbers are known only at run time, end it too.
constexpr int kEndingSignals[] = {
    SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
    SIGXCPU, SIGXFSZ, SIGIO,
    // A breakpoint or a forbidden system call does not happen again when the
    // handler returns: no handler before ours could see it where it was.
    SIGTRAP, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kWakeSignals[] = {SIGWINCH, SIGCONT};
constexpr int kMaxSignal = 65;

// A stack overflow leaves no stack to run a handler on: ours run on this one.
// A few kilobytes would do for the handlers; a sanitizer's handler, reached
// from ours, wants more.
alignas(16) char gSignalStack[64 * 1024];

template <typename F>
void forEachRealTimeSignal(F f) {
  for (int sig = SIGRTMIN; sig <= SIGRTMAX && sig < kMaxSignal; ++sig) f(sig);
}

// Only when there is none yet: a sanitizer's runtime sets up a stack of its own.
void setUpSignalStack() {
  stack_t current {};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return;
  stack_t ours {};
  ours.ss_sp = gSignalStack;
  ours.ss_size = sizeof gSignalStack;
  sigaltstack(&ours, nullptr);
}

// Written before the handlers go in, only read inside them.
int gModesFd = -1;
struct termios gModes;
char gReset[512];
std::size_t gResetLength = 0;
volatile sig_atomic_t gWakeFd = -1;
struct sigaction gPrevious[kMaxSignal];

void setHandler(int sig, void (*handler)(int, siginfo_t*, void*), int flags) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags | SA_SIGINFO | SA_ONSTACK;
  sigaction(sig, &action, nullptr);
}

void setDefault(int sig) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

extern "C" void onEndingSignal(int sig, siginfo_t*, void*) {
  restoreTerminalNow();
  // SA_RESETHAND put the default action back; SA_NODEFER lets it arrive now.
  raise(sig);
}

extern "C" void onCrashSignal(int sig, siginfo_t* info, void*) {
  restoreTerminalNow();
  // Sent with kill or raise (abort() too): the default action, as for any
  // signal that ends the program. A fault of our own: the handler before ours
  // takes over when the faulting instruction runs again on return, so that a
  // sanitizer reports it with the real place of the crash.
  if (info == nullptr || info->si_code <= 0) {
    setDefault(sig);
    raise(sig);
    return;
  }
  sigaction(sig, &gPrevious[sig], nullptr);
}

extern "C" void onStop(int, siginfo_t*, void*) {
  const int saved = errno;
  restoreTerminalNow();
  setDefault(SIGTSTP);
  raise(SIGTSTP);
  // Continued: the SIGCONT handler has asked for the modes and a repaint.
  setHandler(SIGTSTP, onStop, SA_RESTART | SA_NODEFER);
  errno = saved;
}

extern "C" void onWake(int sig, siginfo_t*, void*) {
  const int saved = errno;
  const char byte = sig == SIGCONT ? kWakeContinued : kWakeResize;
  if (gWakeFd >= 0) {
    [[maybe_unused]] ssize_t n = write(gWakeFd, &byte, 1);  // a full pipe is already awake
  }
  errno = saved;
}

}  // namespace

void saveTerminalModes(int fd) {
  if (tcgetattr(fd, &gModes) == 0) gModesFd = fd;
}

void setTerminalResetString(const std::string& bytes) {
  gResetLength = std::min(bytes.size(), sizeof gReset);
  std::memcpy(gReset, bytes.data(), gResetLength);
}

void installTerminalSignals(int wakeFd) {
  gWakeFd = wakeFd;
  setUpSignalStack();
  for (int sig : kCrashSignals) sigaction(sig, nullptr, &gPrevious[sig]);
  for (int sig : kEndingSignals) setHandler(sig, onEndingSignal, SA_RESETHAND | SA_NODEFER);
  forEachRealTimeSignal([](int sig) { setHandler(sig, onEndingSignal, SA_RESETHAND | SA_NODEFER); });
  for (int sig : kCrashSignals) setHandler(sig, onCrashSignal, SA_RESETHAND | SA_NODEFER);
  setHandler(SIGTSTP, onStop, SA_RESTART | SA_NODEFER);
  for (int sig : kWakeSignals) setHandler(sig, onWake, SA_RESTART);
}

void uninstallTerminalSignals() {
  for (int sig : kEndingSignals) setDefault(sig);
  forEachRealTimeSignal(setDefault);
  for (int sig : kCrashSignals) sigaction(sig, &gPrevious[sig], nullptr);
  setDefault(SIGTSTP);
  for (int sig : kWakeSignals) setDefault(sig);
  gWakeFd = -1;
}

void restoreTerminalNow() {
  const int saved = errno;
  if (gModesFd >= 0) tcsetattr(gModesFd, TCSAFLUSH, &gModes);
  std::size_t done = 0;
  while (done < gResetLength) {
    const ssize_t n = write(STDOUT_FILENO, gReset + done, gResetLength - done);
    if (n <= 0 && errno != EINTR) break;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  errno = saved;
}

std::string withoutPadding(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
      const std::size_t end = s.find('>', i);
      if (end != std::string::npos) {
        i = end;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

}  // namespace morvante
