// Signal handlers that restore the terminal, and the resize wake-up.
#include "console/terminal_restore.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace morvante {
namespace {

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT,
                                 SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Written once before the handlers go in, only read inside them.
int gModesFd = -1;
struct termios gModes;
char gReset[512];
std::size_t gResetLength = 0;
volatile sig_atomic_t gWakeFd = -1;

extern "C" void onFatalSignal(int sig) {
  restoreTerminalNow();
  // SA_RESETHAND put the default action back; SA_NODEFER lets it arrive now.
  raise(sig);
}

extern "C" void onWindowChange(int) {
  const int saved = errno;
  const char byte = 'w';
  if (gWakeFd >= 0) {
    [[maybe_unused]] ssize_t n = write(gWakeFd, &byte, 1);  // a full pipe is already awake
  }
  errno = saved;
}

void setHandler(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, nullptr);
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
  for (int sig : kFatalSignals) setHandler(sig, onFatalSignal, SA_RESETHAND | SA_NODEFER);
  setHandler(SIGWINCH, onWindowChange, SA_RESTART);
}

void uninstallTerminalSignals() {
  for (int sig : kFatalSignals) setHandler(sig, SIG_DFL, 0);
  setHandler(SIGWINCH, SIG_DFL, 0);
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
