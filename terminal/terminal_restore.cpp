// Signal handlers that restore the terminal, and the resize and continue wake-ups.
#include "terminal/terminal_restore.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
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
bool gStopIgnored = false;  // SIGTSTP was ignored when the program started
// Ctrl+Z restored the terminal before it stopped the group; the stop handler
// then has nothing left to restore.
volatile sig_atomic_t gRestoredForStop = 0;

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

// The parent of `pid` from /proc, with nothing but system calls; 0 when unknown.
pid_t parentOf(pid_t pid) {
  char path[32] = "/proc/";
  char digits[16];
  int n = 0;
  for (pid_t p = pid; p > 0 && n < 15; p /= 10) digits[n++] = static_cast<char>('0' + p % 10);
  std::size_t at = 6;
  while (n > 0) path[at++] = digits[--n];
  std::memcpy(path + at, "/stat", 6);
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char stat[512];
  const ssize_t got = read(fd, stat, sizeof stat - 1);
  close(fd);
  if (got <= 0) return 0;
  // "pid (name) state ppid ...": the name may hold anything, ')' too.
  const char* end = stat + got;
  const char* p = end;
  while (p > stat && *(p - 1) != ')') --p;
  if (p == stat || end - p < 4) return 0;
  p += 3;  // " S "
  pid_t parent = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) parent = parent * 10 + (*p - '0');
  return parent;
}

extern "C" void onStop(int, siginfo_t*, void*) {
  const int saved = errno;
  if (!stopWouldBeKept()) {
    errno = saved;
    return;
  }
  if (gRestoredForStop == 0) restoreTerminalNow();
  gRestoredForStop = 0;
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
  sigaction(SIGTSTP, nullptr, &gPrevious[SIGTSTP]);
  gStopIgnored = gPrevious[SIGTSTP].sa_handler == SIG_IGN;
  if (!gStopIgnored) setHandler(SIGTSTP, onStop, SA_RESTART | SA_NODEFER);
  for (int sig : kWakeSignals) setHandler(sig, onWake, SA_RESTART);
}

void uninstallTerminalSignals() {
  for (int sig : kEndingSignals) setDefault(sig);
  forEachRealTimeSignal(setDefault);
  for (int sig : kCrashSignals) sigaction(sig, &gPrevious[sig], nullptr);
  if (!gStopIgnored) setDefault(SIGTSTP);
  for (int sig : kWakeSignals) setDefault(sig);
  gWakeFd = -1;
}

void stopAsSigtstpDoes() {
  // The whole process group, as the terminal's own Ctrl+Z would: a script that
  // started the program stops with it, so the shell sees its job stopped. The
  // terminal is restored first: the script stops at once, and the shell may
  // take the terminal back and write its notice before our own handler runs,
  // which would then find the terminal no longer ours, or switch away the
  // screen the notice was written on.
  if (!stopWouldBeKept()) return;
  restoreTerminalNow();
  gRestoredForStop = 1;
  kill(0, SIGTSTP);
}

// The kernel keeps a stop only for a process group that a job-control shell can
// continue: one with a member whose parent is in another group of the same
// session. Only our own line of ancestors in the group is looked at.
bool stopWouldBeKept() {
  if (gStopIgnored) return false;
  const pid_t group = getpgrp();
  const pid_t session = getsid(0);
  pid_t parent = getppid();
  for (int depth = 0; depth < 64 && parent > 0; ++depth) {
    if (getsid(parent) != session) return false;
    if (getpgid(parent) != group) return true;
    parent = parentOf(parent);
  }
  return false;
}

namespace {

// How long a restore waits for a terminal that does not take its output. One
// that reads takes the reset string at once; one that has stopped reading (a
// stalled link, a frozen emulator) with its queue full must not keep a signal
// from ending the program.
constexpr long kRestoreBudgetMillis = 200;

long millisLeft(const timespec& start) {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long spent = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000;
  return kRestoreBudgetMillis - spent;
}

// A byte at a time, each once poll says there is room: a terminal's write
// blocks only when no room is left, and the descriptor's blocking mode is the
// shell's as well, not ours to change.
void writeWithin(int fd, const char* bytes, std::size_t length, const timespec& start) {
  std::size_t done = 0;
  while (done < length) {
    const long left = millisLeft(start);
    if (left <= 0) return;
    pollfd ready{fd, POLLOUT, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0 || (ready.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return;
    const ssize_t n = write(fd, bytes + done, 1);
    if (n < 0 && errno != EINTR) return;
    if (n > 0) ++done;
  }
}

// The reset string out of the queue before the program ends, where the
// terminal takes it in time.
void drainWithin(int fd, const timespec& start) {
  int queued = 0;
  while (ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0 && millisLeft(start) > 0) poll(nullptr, 0, 5);
}

}  // namespace

void restoreTerminalNow() {
  const int saved = errno;
  // Stopped and then sent a signal that ends us (kill %1), we are no longer
  // the terminal's foreground: the shell has put its own state on it, which
  // is not ours to undo, and touching it would only stop us again by SIGTTOU.
  const pid_t foreground = tcgetpgrp(gModesFd >= 0 ? gModesFd : STDOUT_FILENO);
  if (foreground > 0 && foreground != getpgrp()) {
    errno = saved;
    return;
  }
  // TCSANOW, not TCSAFLUSH: waiting for the output to drain would wait for
  // ever on a terminal that has stopped reading. What is queued has been
  // processed for output already, so new modes do not change it; keys on
  // their way are dropped as TCSAFLUSH would drop them.
  if (gModesFd >= 0) {
    tcsetattr(gModesFd, TCSANOW, &gModes);
    tcflush(gModesFd, TCIFLUSH);
  }
  timespec start {};
  clock_gettime(CLOCK_MONOTONIC, &start);
  writeWithin(STDOUT_FILENO, gReset, gResetLength, start);
  drainWithin(STDOUT_FILENO, start);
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
