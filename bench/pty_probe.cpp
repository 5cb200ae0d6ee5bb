// Figures of the real program on a pseudo-terminal: start-up time, bytes written
// for the first screen, for a full redraw and per key press of a typical session,
// CPU per key, CPU while idle, and peak resident memory. It prints figures; it
// checks nothing.
//
//   pty_probe PATH-TO-morvante [start-up runs] [--dump] [--term=NAME] [--tmux]
// --dump prints what the program wrote for each key of the session. The program
// gets TERM=xterm-256color (or NAME) outside any multiplexer; --tmux tells it it
// runs inside tmux (TMUX set, TERM=tmux-256color unless NAME is given).
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point t0, Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t - t0).count();
}

// Output counts as finished once nothing more has come for this long. Longer
// than the decoder's wait for a lone Escape, so a key's whole answer is in.
constexpr int kQuietMillis = 50;
// The last text of the main screen's drawing: its shortcuts line ends with it.
constexpr const char* kLastText = "Esc=exit";

struct Child {
  pid_t pid = -1;
  int master = -1;
  Clock::time_point started;
};

// The program's terminal, as its environment tells it.
const char* termName = "xterm-256color";
bool insideTmux = false;

Child start(const char* program, unsigned short rows, unsigned short cols) {
  winsize size{};
  size.ws_row = rows;
  size.ws_col = cols;
  Child child;
  child.started = Clock::now();
  child.pid = forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  if (child.pid == 0) {
    setenv("TERM", termName, 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    // The probe itself may run inside tmux or GNU screen; what it measures
    // should not depend on that.
    unsetenv("STY");
    if (insideTmux) setenv("TMUX", "/tmp/tmux-probe/default,1,0", 1);
    else unsetenv("TMUX");
    execl(program, program, static_cast<char*>(nullptr));
    std::perror("exec");
    _exit(127);
  }
  return child;
}

// Reads what comes until `quietMillis` pass without a byte; appends it to `out`.
// Returns the time the last byte came, or `since` when none came.
Clock::time_point drain(int fd, std::string& out, int quietMillis, Clock::time_point since) {
  Clock::time_point last = since;
  char buf[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, quietMillis) <= 0) return last;
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return last;
    out.append(buf, static_cast<std::size_t>(n));
    last = Clock::now();
  }
}

struct FirstScreen {
  double firstByteMs = 0;
  double completeMs = 0;
  std::size_t bytes = 0;
};

// Waits for the first complete screen: the shortcuts line has come and then the
// output has gone quiet. Times from just before the fork.
FirstScreen awaitFirstScreen(const Child& child) {
  FirstScreen first;
  std::string out;
  Clock::time_point last = child.started;
  char buf[4096];
  const Clock::time_point giveUp = child.started + std::chrono::seconds(5);
  while (Clock::now() < giveUp) {
    const bool seenEnd = out.find(kLastText) != std::string::npos;
    pollfd p{child.master, POLLIN, 0};
    if (poll(&p, 1, seenEnd ? kQuietMillis : 100) <= 0) {
      if (seenEnd) break;
      continue;
    }
    const ssize_t n = read(child.master, buf, sizeof buf);
    if (n <= 0) break;
    if (out.empty()) first.firstByteMs = millisSince(child.started, Clock::now());
    out.append(buf, static_cast<std::size_t>(n));
    last = Clock::now();
  }
  if (out.find(kLastText) == std::string::npos) {
    std::fprintf(stderr, "pty_probe: no complete first screen within 5 s (%zu bytes)\n", out.size());
    std::exit(1);
  }
  first.completeMs = millisSince(child.started, last);
  first.bytes = out.size();
  return first;
}

bool dumpAnswers = false;

// Control bytes as escapes, so an answer reads on one line.
std::string escaped(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1b) out += "\\e";
    else if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else out += static_cast<char>(c);
  }
  return out;
}

// Sends one key and counts the bytes of the program's answer.
std::size_t press(const Child& child, const std::string& key) {
  if (write(child.master, key.data(), key.size()) != static_cast<ssize_t>(key.size())) {
    std::perror("write");
    std::exit(1);
  }
  std::string out;
  drain(child.master, out, kQuietMillis, Clock::now());
  if (dumpAnswers) std::printf("  %s -> %s\n", escaped(key).c_str(), escaped(out).c_str());
  return out.size();
}

// The child's CPU time so far, in milliseconds, from /proc (it is still running).
double cpuMillis(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/schedstat";
  double ns = 0;
  if (std::FILE* f = std::fopen(path.c_str(), "r")) {
    if (std::fscanf(f, "%lf", &ns) != 1) ns = 0;
    std::fclose(f);
  }
  return ns / 1e6;
}

struct Exit {
  int status = -1;
  long maxRssKb = 0;
};

Exit finish(Child& child) {
  // Escape, then out with whatever comes until the program is gone.
  (void)!write(child.master, "\x1b", 1);
  std::string rest;
  drain(child.master, rest, 200, Clock::now());
  int status = 0;
  rusage usage{};
  // A program that does not end on Escape is killed after two seconds.
  for (int tries = 0; wait4(child.pid, &status, WNOHANG, &usage) == 0; ++tries) {
    if (tries == 200) {
      std::fprintf(stderr, "pty_probe: the program did not end on Escape\n");
      kill(child.pid, SIGKILL);
      wait4(child.pid, &status, 0, &usage);
      break;
    }
    usleep(10'000);
  }
  close(child.master);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

struct Key {
  const char* name;
  std::string bytes;
};

// The typical session: numbers typed, arithmetic, the bar moved, functions applied.
std::vector<Key> typicalSession() {
  const std::string up = "\x1b[A", down = "\x1b[B";
  const std::string f1 = "\x1bOP", f2 = "\x1bOQ", f3 = "\x1bOR", f4 = "\x1bOS";
  const std::string f7 = "\x1b[18~", f8 = "\x1b[19~";
  return {
      {"1", "1"},  {"2", "2"},   {".", "."},     {"5", "5"},   {"Enter", "\r"}, {"3", "3"},
      {"F7", f7},  {"4", "4"},   {"+", "+"},     {"up", up},   {"up", up},      {"up", up},
      {"up", up},  {"up", up},   {"up", up},     {"F3 ln", f3}, {"F4 e^x", f4}, {"up", up},
      {"F3 sqrt", f3}, {"F2 x^2", f2}, {"1", "1"}, {"5", "5"}, {"E", "E"},      {"3", "3"},
      {"F8", f8},  {"down", down}, {"down", down}, {"3", "3"}, {"0", "0"},     {"F1 sin", f1},
      {"S", "S"},  {"Backspace", "\x7f"}, {"-", "-"}, {"down", down}, {"c", "c"},
  };
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PATH-TO-morvante [start-up runs] [--dump] [--term=NAME] [--tmux]\n", argv[0]);
    return 2;
  }
  const char* program = argv[1];
  int runs = 11;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dump") == 0) dumpAnswers = true;
    else if (std::strcmp(argv[i], "--tmux") == 0) insideTmux = true;
    else if (std::strncmp(argv[i], "--term=", 7) == 0) termName = argv[i] + 7;
    else runs = std::max(1, std::atoi(argv[i]));
  }
  bool termGiven = false;
  for (int i = 2; i < argc; ++i) termGiven = termGiven || std::strncmp(argv[i], "--term=", 7) == 0;
  if (insideTmux && !termGiven) termName = "tmux-256color";
  signal(SIGPIPE, SIG_IGN);

  // Start-up, several times: the median of the time to the first byte and to the
  // end of the first screen, and each run's peak resident memory.
  std::vector<double> firstByte, complete, rss;
  std::size_t firstScreenBytes = 0;
  for (int i = 0; i < runs; ++i) {
    Child child = start(program, 25, 80);
    const FirstScreen first = awaitFirstScreen(child);
    firstByte.push_back(first.firstByteMs);
    complete.push_back(first.completeMs);
    firstScreenBytes = first.bytes;
    const Exit exit = finish(child);
    rss.push_back(static_cast<double>(exit.maxRssKb));
  }

  // One run with the session, the help page, a resize and an idle wait.
  Child child = start(program, 25, 80);
  awaitFirstScreen(child);
  const std::vector<Key> session = typicalSession();
  std::size_t total = 0, most = 0;
  const char* mostName = "";
  const double cpuBefore = cpuMillis(child.pid);
  std::string perKey;
  for (const Key& key : session) {
    const std::size_t n = press(child, key.bytes);
    perKey += " " + std::string(key.name) + "=" + std::to_string(n);
    total += n;
    if (n > most) {
      most = n;
      mostName = key.name;
    }
  }
  std::printf("bytes per key press of the session:\n %s\n", perKey.c_str());
  const double cpuSession = cpuMillis(child.pid) - cpuBefore;

  const std::size_t helpBytes = press(child, "h");
  const std::size_t backFromHelp = press(child, " ");
  winsize small{};
  small.ws_row = 20;
  small.ws_col = 60;
  ioctl(child.master, TIOCSWINSZ, &small);  // the kernel sends SIGWINCH
  std::string out;
  drain(child.master, out, 200, Clock::now());
  const std::size_t tooSmallBytes = out.size();
  winsize full{};
  full.ws_row = 25;
  full.ws_col = 80;
  ioctl(child.master, TIOCSWINSZ, &full);
  out.clear();
  drain(child.master, out, 200, Clock::now());
  const std::size_t resizeBytes = out.size();

  const double idleBefore = cpuMillis(child.pid);
  sleep(2);
  const double idleCpu = cpuMillis(child.pid) - idleBefore;
  const Exit exit = finish(child);

  std::printf("start-up over %d runs (median): first byte %.2f ms, first complete screen %.2f ms\n", runs,
              median(firstByte), median(complete));
  std::printf("  (the screen counts as complete at its last byte; %d ms of quiet confirm it)\n", kQuietMillis);
  std::printf("peak resident memory: median %.0f KB, session run %ld KB\n", median(rss), exit.maxRssKb);
  std::printf("first screen: %zu bytes (TERM=%s%s)\n", firstScreenBytes, termName, insideTmux ? ", inside tmux" : "");
  std::printf("full redraws: help page %zu bytes, main screen after it %zu bytes, "
              "60x20 notice %zu bytes, back to 80x25 %zu bytes\n",
              helpBytes, backFromHelp, tooSmallBytes, resizeBytes);
  std::printf("session: %zu keys, %zu bytes, average %.1f bytes per key, most %zu (%s)\n", session.size(),
              total, static_cast<double>(total) / static_cast<double>(session.size()), most, mostName);
  std::printf("CPU per key in the terminal backend: %.3f ms (%.1f ms over the session)\n",
              cpuSession / static_cast<double>(session.size()), cpuSession);
  std::printf("CPU while idle for 2 s: %.3f ms\n", idleCpu);
  std::printf("exit status: %d\n", exit.status);
  return 0;
}
